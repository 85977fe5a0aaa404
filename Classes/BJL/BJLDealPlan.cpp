/*
 * Works out the baccarat deal as steps 0 to 5, skipping missing third cards. With only the banker
 * drawing a third, dealOrder gives 301, 401, 302, 402, 403 and dealDuration gives 5 * 0.55 = 2.75
 * seconds.
 */
#include "BJL/BJLDealPlan.h"

#include "common/Betting/BettingProtocol.h"

namespace bjldeal {

int nextStep(int step, bool playerThird, bool bankerThird)
{
    // Falls through to the banker's check below, so with no third cards step 4 ends the deal.
    if (step == 4 && !playerThird)
        step = 5;
    if ((step == 5 && !bankerThird) || step >= kLastStep || step < 0)
        return -1;
    return step;
}

int targetTag(int step)
{
    return (step % 2 == 0 ? 301 : 401) + step / 2;
}

std::vector<int> dealOrder(bool playerThird, bool bankerThird)
{
    std::vector<int> order;
    for (int step = nextStep(0, playerThird, bankerThird); step >= 0;
         step = nextStep(step + 1, playerThird, bankerThird))
        order.push_back(targetTag(step));
    return order;
}

float dealDuration(bool playerThird, bool bankerThird)
{
    return static_cast<float>((bankerThird ? 3 : 2) + (playerThird ? 3 : 2)) * kCardSeconds;
}

} // namespace bjldeal
