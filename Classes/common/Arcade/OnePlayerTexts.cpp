/*
 * Maps refusal codes and server statuses to text-table keys and returns the texts found there.
 */
#include "common/Arcade/OnePlayerTexts.h"

#include "common/TextTable.h"

std::string betRefusalText(int code)
{
    static const char* const kKeys[] = {"bjl_up_area_can_chip", "bjl_up_common_can_chip", "USER_NOT_MONEY"};
    if (code < 1 || code > 3)
        return std::string();
    // Codes start at 1 and the array at 0, so code 3 reads kKeys[2].
    return TextTable::getInstance()->getString(kKeys[code - 1]);
}

std::string serverErrorText(int status, int lastCode)
{
    // Compared before negating, so even the lowest int has its text.
    int code = status <= -1 && status >= -lastCode && status >= -9 ? -status : 9;
    // With lastCode 6, status -4 reads "SSGoo_Wrong_4", while -7, 0 and 5 read "SSGoo_Wrong_9".
    return TextTable::getInstance()->getString("SSGoo_Wrong_" + std::to_string(code));
}

std::string noBetText() { return TextTable::getInstance()->getString("SSGoo_Wrong_PLEASE_BET"); }
