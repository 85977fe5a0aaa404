/*
 * Works out the deal order, bet labels, raise counts and picture names from plain numbers; no call
 * changes anything a later one reads.
 */
#include "JH/JHTableRules.h"

#include "common/NodeHelpers.h"
#include "common/ServerValues.h"

#include <cmath>

namespace jh {

const char* const JH_PROMPT_IMAGES[kPromptKinds] = {
    "Jinhua/jinhua_ts_qipai.png", "Jinhua/jinhua_ts_genzhu.png", "Jinhua/jinhua_ts_jiazhu.png",
    "Jinhua/jinhua_ts_kanpai.png", "Jinhua/jinhua_ts_diaoxian.png"};

std::vector<int> dealPass(int playerCount, int bankerSeat)
{
    std::vector<int> seats;
    if (playerCount <= 0)
        return seats;
    // The banker is brought into 0 to n - 1 first, so no sum can leave the int range.
    const int banker = (bankerSeat % playerCount + playerCount) % playerCount;
    // With 4 seats and banker 1, k runs from 4 to 1 and gives 1, 0, 3, 2; k = playerCount lands on
    // the banker itself.
    for (int k = playerCount; k >= 1; --k)
        seats.push_back((banker + k) % playerCount);
    return seats;
}

std::string betLabel(float stake, float total) { return amountText(stake) + " / " + amountText(total); }

int raiseButtonCount(float maxStake, float stake, float baseBet)
{
    // Written as a negated test so that a base bet that is not a number also ends here.
    if (!(baseBet > 0))
        return 0;
    // For example, cap 10, stake 5 and base bet 2 give 2.5 steps, rounded to 3.
    const double steps = std::round((static_cast<double>(maxStake) - stake) / baseBet);
    if (!std::isfinite(steps) || steps <= 0)
        return 0;
    // The limit is tested before the cast, since a huge double would not fit an int.
    return steps >= kRaiseButtons ? kRaiseButtons : static_cast<int>(steps);
}

std::string raiseImageStem(int i, bool looked)
{
    const int step = (i + 1) * (looked ? 2 : 1);
    return formatText("Jinhua/jinhua_btn_jia%d", step);
}

const char* handTypeImage(int type)
{
    static const char* const images[7] = {"Public/gy_ResultType_0.png",  "Public/gy_ResultType_1.png",
                                          "Public/gy_ResultType_4.png",  "Public/gy_ResultType_10.png",
                                          "Public/gy_ResultType_11.png", "Public/gy_ResultType_12.png",
                                          "Public/gy_ResultType_13.png"};
    if (type >= 0 && type <= 5)
        return images[type];
    return type == 99 ? images[6] : nullptr;
}

} // namespace jh
