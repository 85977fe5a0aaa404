#pragma once
#include "common/Cards/CardDealLayer.h"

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
