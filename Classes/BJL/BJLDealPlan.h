#pragma once
#include "common/CardDealLayer.h"

#include <vector>

// The order and timing of the baccarat deal: player 1, banker 1, player 2, banker 2, then each
// side's third card when it has one.  Every card flies 0.2 + 0.2 + 0.15 seconds.
namespace bjldeal {

constexpr float kFlightDown = 0.2f;
constexpr float kFlightOut = 0.2f;
constexpr float kFlip = 0.15f;
constexpr float kCardSeconds = kFlightDown + kFlightOut + kFlip;
constexpr int kLastStep = 6;

// The step to deal at `step` (skipping the player's missing third card), or -1 when the deal is
// over and the points are shown.
int nextStep(int step, bool playerThird, bool bankerThird);
// The card sprite a step deals to: 301 + step / 2 for the player on even steps, 401 + step / 2
// for the banker on odd steps.
int targetTag(int step);
// The sprite tags in the order the cards fly.
std::vector<int> dealOrder(bool playerThird, bool bankerThird);
// Seconds the whole deal takes.
float dealDuration(bool playerThird, bool bankerThird);

} // namespace bjldeal

// The timing of the hundred-player Niu Niu deal: card k leaves the deal point at
// (k + 1) x 0.02 + k x 0.1 seconds and lands 0.1 seconds later.
namespace nn2deal {

constexpr CardDealTiming kTiming{0.02f, 0.1f};
inline float leaveTime(int k) { return kTiming.leaveTime(k); }
inline float landTime(int k) { return kTiming.landTime(k); }

// The queue order: card position 0 for hands 4 down to 0, then card position 1, and so on.
struct QueuedCard {
    int hand;
    int card;
};
std::vector<QueuedCard> queueOrder();

} // namespace nn2deal
