/*
 * Lists the dealt cards across the hands: {4,0}, {3,0} down to {0,0}, then {4,1}.
 */
#include "NN2/NN2DealPlan.h"
#include "common/Betting/BettingProtocol.h"

namespace nn2deal {

std::vector<QueuedCard> queueOrder()
{
    std::vector<QueuedCard> order;
    for (int card = 0; card < betting::kNiuniu2HandCards; ++card)
        for (int hand = betting::kNiuniu2Hands - 1; hand >= 0; --hand)
            order.push_back({hand, card});
    return order;
}

} // namespace nn2deal
