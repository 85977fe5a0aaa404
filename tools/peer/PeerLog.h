#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace qixpeer {

// Every line the peer writes goes to stderr and into an in-memory transcript that tests can read.
class PeerLog {
public:
    void write(const std::string& line);
    std::vector<std::string> lines() const;
    void setQuiet(bool quiet);

private:
    mutable std::mutex mutex;
    std::vector<std::string> transcript;
    bool quiet = false;
};

} // namespace qixpeer
