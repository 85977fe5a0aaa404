#pragma once
#include "common/Cards/CardDealLayer.h"

#include <vector>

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
