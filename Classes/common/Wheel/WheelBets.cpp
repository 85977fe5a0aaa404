/*
 * Turns room figures and refusal codes into the values, text keys and labels the betting games
 * show.
 */
#include "common/Wheel/WheelBets.h"

#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"

#include <cmath>

namespace wheel {

void readChipValues(const std::string& item, float (&chips)[kChipCount])
{
    auto values = splitItemList(item, ',');
    // Runs over all chips rather than over the list, so every slot is written whatever the list's
    // length.
    for (int k = 0; k < kChipCount; ++k)
        chips[k] = static_cast<float>(cocos2d::toInt(itemListPiece(values, static_cast<size_t>(k)).c_str()));
}

float resultSeconds(float roomValue)
{
    // For example 2.5 stays 2.5, while 0 and -1 both give 3.
    return roomValue > 0 ? roomValue : 3.0f;
}

const char* betRefusalKey(int code)
{
    switch (code) {
    case 1: return "USER_NOT_MONEY";
    case 2: return "Benz_up_person_can_chip";
    case 3: return "Benz_up_common_can_chip";
    default: return "";
    }
}

std::string roomRateLabel(const std::string& roomName, float rate)
{
    return roomName + "(抽水:" + std::to_string(wholePercent(rate)) + "%)";
}

} // namespace wheel
