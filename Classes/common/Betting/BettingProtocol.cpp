/*
 * Turns the codes and characters of the betting protocol into values the client can show. The
 * functions keep no state between calls; baccaratResultLights builds on decodeBaccaratLetter and
 * the rest stand alone. Input they do not know gets a defined answer: a general key, false, an
 * empty result or -1.
 */
#include "common/Betting/BettingProtocol.h"

namespace betting {

// The flag changes the key for codes 52 and 55 alone; for the other codes both games share the
// bjl_ texts.
const char* errorTextKey(int code, bool niuniu2)
{
    switch (code) {
    case 52: return niuniu2 ? "niuniu2_nomoney" : "bjl_nomoney";
    case 53: return "bjl_up_common_can_chip";
    case 54: return "bjl_up_area_can_chip";
    case 55: return niuniu2 ? "niuniu2_up_can_chip" : "bjl_up_zxp_can_chip";
    case 56: return "bjl_applying_or_in_banker";
    case 57: return "bjl_nomoney_apply_banker";
    case 58: return "bjl_bankerlist_is_full";
    case 59: return "bjl_chip_paijushu_error";
    case 60: return "bjl_notin_xiazhu";
    case 61: return "bjl_banker_cannot_chip";
    case 62: return "bjl_upspeed_apply_banker";
    case 63: return "bjl_upspeed_apply_playerlist";
    default: return "bjl_other_error";
    }
}

std::string reverseHistory(const std::string& newestFirst, size_t entryLength)
{
    std::string oldestFirst;
    if (entryLength == 0)
        return oldestFirst;
    size_t entries = newestFirst.size() / entryLength;
    oldestFirst.reserve(entries * entryLength);
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. With
    // length 2, "a1b2c" holds two whole entries and gives "b2a1".
    for (size_t i = entries; i-- > 0;)
        oldestFirst.append(newestFirst, i * entryLength, entryLength);
    return oldestFirst;
}

bool decodeBaccaratLetter(char letter, BaccaratOutcome& outcome)
{
    if (letter < 'a' || letter > 'l')
        return false;
    // Four letters per winner: 'g' is index 6, group 1 and pairs 2, a banker win with a banker
    // pair.
    int index = letter - 'a';
    int group = index / 4;
    int pairs = index % 4;
    outcome.winner = group == 0 ? WINNER_PLAYER : group == 1 ? WINNER_BANKER : WINNER_TIE;
    outcome.playerPair = pairs == 1 || pairs == 3;
    outcome.bankerPair = pairs == 2 || pairs == 3;
    return true;
}

BaccaratLights baccaratResultLights(const std::string& code)
{
    BaccaratLights lights;
    BaccaratOutcome outcome;
    if (code.size() < 2 || !decodeBaccaratLetter(code[0], outcome))
        return lights;
    lights.winner = outcome.winner;
    lights.areas.push_back(outcome.winner == WINNER_PLAYER ? 0 : outcome.winner == WINNER_BANKER ? 1 : 2);
    if (outcome.playerPair)
        lights.areas.push_back(5);
    if (outcome.bankerPair)
        lights.areas.push_back(6);
    // The value 3 stands for both sides, but only the winner's area is added: "e3" lights 1, then
    // 4.
    int natural = code[1] - '0';
    if ((natural == 1 || natural == 3) && outcome.winner == WINNER_PLAYER)
        lights.areas.push_back(3);
    if ((natural == 2 || natural == 3) && outcome.winner == WINNER_BANKER)
        lights.areas.push_back(4);
    return lights;
}

int niuniu2EntryValue(char entry)
{
    if (entry >= '0' && entry <= '9')
        return entry - '0';
    if (entry >= 'a' && entry <= 'f')
        return entry - 'a' + 10;
    return -1;
}

} // namespace betting

namespace betting {

const float kStandardChipValues[kChipCount] = {1, 5, 10, 50, 100, 500};

// The exact comparison works because these whole numbers are exact as floats; 50 gives 3, 20 gives
// -1.
int standardChipIndex(float value)
{
    for (int i = 0; i < kChipCount; ++i)
        if (kStandardChipValues[i] == value)
            return i;
    return -1;
}

} // namespace betting
