/*
 * Names a play in three steps: each index becomes a card byte, the rules engine sorts and
 * classifies the cards, and the main value is the highest one held by enough cards for that type.
 * Input refused before classification leaves the zeros of a fresh DDZPlayName.
 */
#include "peer/DDZPlayName.h"

#include "DDZ/DDZGameLogic.h"
#include "peer/WireText.h"

#include <cstdlib>

namespace qixpeer {

namespace {

// The server's card index as a card byte: suit in the high nibble, 1 to 13 for 2 ... A.
bool cardOfIndex(const std::string& text, unsigned char& card)
{
    char* end = nullptr;
    const long index = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || index < 1 || index > 54) {
        return false;
    }
    if (index >= 53) {
        card = index == 53 ? 0x4E : 0x4F;
        return true;
    }
    const int suit = static_cast<int>(index - 1) / 13;
    const int rank = static_cast<int>(index - 1) % 13 + 1;
    // Each suit's indices start with the ace, which moves to the top: index 14 is suit 1, rank 1
    // and gives 0x1D, while index 13 is suit 0, rank 13 and gives 0x0C.
    card = static_cast<unsigned char>(suit << 4 | (rank == 1 ? 13 : rank - 1));
    return true;
}

// Cards per main value of a type: the triple of a plane, the four of a bomb, one otherwise.
int mainGroupSize(int type)
{
    switch (type) {
    case DDZ_TYPE_TRIPLE: case DDZ_TYPE_TRIPLE_ONE: case DDZ_TYPE_TRIPLE_PAIR: case DDZ_TYPE_PLANE:
    case DDZ_TYPE_PLANE_ONE: case DDZ_TYPE_PLANE_TWO: case DDZ_TYPE_PLANE_PAIRS:
        return 3;
    case DDZ_TYPE_FOUR_ONE: case DDZ_TYPE_FOUR_TWO: case DDZ_TYPE_FOUR_PAIR: case DDZ_TYPE_FOUR_TWO_PAIRS:
    case DDZ_TYPE_QUAD_RUN: case DDZ_TYPE_QUAD_RUN_TWO: case DDZ_TYPE_QUAD_RUN_PAIRS: case DDZ_TYPE_BOMB:
        return 4;
    default:
        return 1;
    }
}

} // namespace

DDZPlayName nameDDZPlay(const std::string& indices)
{
    DDZPlayName name;
    const std::vector<std::string> values = splitText(indices, ',');
    if (values.size() > 20) {
        return name;
    }
    unsigned char cards[DDZ_CARD_BUFFER] = {};
    int count = 0;
    for (const std::string& value : values) {
        if (!cardOfIndex(value, cards[count++])) {
            return name;
        }
    }
    DDZGameLogic logic;
    logic.setSortMode(DDZ_SORT_PLAIN);
    logic.sortCardList(cards, nullptr, count, false);
    name.type = logic.getCardType(cards, count);
    if (name.type == DDZ_TYPE_INVALID) {
        return name;
    }
    int perValue[18] = {};
    for (int i = 0; i < count; ++i) {
        ++perValue[logic.getLogicValue(cards[i], false) % 18];
    }
    const int group = mainGroupSize(name.type);
    // Goes from the top down so that attached cards are passed over: for values 5, 5, 5, 9 as a
    // triple with one, 9 occurs once, short of 3, and 5 is the answer.
    for (int value = 17; value >= 3; --value) {
        if (perValue[value] >= group) {
            name.value = value;
            break;
        }
    }
    return name;
}

} // namespace qixpeer
