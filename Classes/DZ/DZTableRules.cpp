/*
 * Works out the deal, the action bar, raises and seat prompts from plain values, keeping no state
 * between calls. Bad input gives an empty list, false or a plan that is not valid, so callers must
 * check before use.
 */
#include "DZ/DZTableRules.h"

#include "DZ/DZProtocol.h"
#include "common/CardTable/CardTableRules.h"

namespace DZ {

std::vector<int> dealTargetSeats(int n, int d)
{
    std::vector<int> seats;
    // Only a checked dealer seat takes part in the sums: no overflow.
    if (n <= 0 || n > kSeats || !cardtable::isSeat(d))
        return seats;
    for (int i = 0; i < 2 * n; ++i)
        seats.push_back((d + i) % n);
    return seats;
}

// Target r * n + k is also the index of the same seat in dealTargetSeats, so both loops must keep
// one order. With n = 3 and d = 1, the second round opens with target 3, seat 1, at 0.6 s, shown
// at 0.9 s.
std::vector<DealFlight> dealPlan(int n, int d)
{
    std::vector<DealFlight> flights;
    if (n <= 0 || n > kSeats || !cardtable::isSeat(d))
        return flights;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < n; ++k) {
            const float t = 0.2f * static_cast<float>(k) + 0.2f * static_cast<float>(n * r);
            flights.push_back({r * n + k, (d + k) % n, r, t, t + 0.3f});
        }
    return flights;
}

int barModeFor(float callAmount, float maxBet)
{
    if (callAmount == maxBet)
        return 2;
    return callAmount != 0 ? 1 : 0;
}

bool raiseStep(float& value, int units, float smallBlind, float maxBet)
{
    const float candidate = value + static_cast<float>(units) * smallBlind;
    // From 10, three units of 2 under a maximum of 15 give 16, so the value stays 10.
    if (candidate > maxBet)
        return false;
    value = candidate;
    return true;
}

bool barButtonImages(int mode, int (&images)[4])
{
    // In mode 2 all-in moves to the middle button and the last two are hidden.
    static const int kModes[3][4] = {{3, 1, 4, 5}, {3, 2, 4, 5}, {3, 5, 0, 0}};
    if (mode < 0 || mode > 2)
        return false;
    for (int i = 0; i < 4; ++i)
        images[i] = kModes[mode][i];
    return true;
}

PromptPlan promptPlan(int c, bool promptVisible)
{
    PromptPlan plan;
    if (c < 0 || c >= PROMPT_COUNT)
        return plan;
    plan.valid = true;
    if (c == PROMPT_ONLINE || c == PROMPT_CLEAR) {
        plan.hidePrompt = true;
        return plan;
    }
    if (c == PROMPT_OFFLINE) {
        plan.stays = true;
        return plan;
    }
    // A fold skips the swap because only the fade path below can set the mask.
    if (promptVisible && c != ACTION_FOLD) {
        plan.swapOnly = true;
        return plan;
    }
    plan.fade = true;
    plan.mask = c == ACTION_FOLD;
    return plan;
}

int secondMarkerTag(int viewSeat)
{
    if (viewSeat == 0)
        return 1610;
    if (viewSeat == 1)
        return 1611;
    return 1614;
}

} // namespace DZ
