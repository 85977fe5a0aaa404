#pragma once
#include <string>

namespace qixpeer {

// How a Dou Di Zhu table names a play it passes on: the type code of the client's rules engine and
// the logic value (3 to 17) of its main card. The play is given as the server's card indices
// ("13,12,11"); a pass ("-1"), no cards or an index outside 1 to 54 give type 0 and value 0.
struct DDZPlayName {
    int type = 0;
    int value = 0;
};

DDZPlayName nameDDZPlay(const std::string& indices);

} // namespace qixpeer
