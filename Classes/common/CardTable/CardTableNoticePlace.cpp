/*
 * Shifts the notice strip left when its clip would come too near the label.
 */
#include "common/CardTable/CardTableNoticePlace.h"

#include "common/PublicUI/UINotice.h"

#include <algorithm>

using namespace cocos2d;

namespace cardtable {

void placeNoticeBefore(UINotice* notice, const Node* label)
{
    if (!notice || !label || !notice->getParent())
        return;
    // Both edges in the notice's parent's space.
    const float labelLeft = notice->getParent()->convertToNodeSpace(label->convertToWorldSpace(Vec2::ZERO)).x;
    // With the label's edge at 800 the limit is 800 - 40 - 575 = 185, so a notice at 270 moves to
    // 185; with 1000 it stays.
    const float right = labelLeft - kNoticeLabelGap - kNoticeClipRight;
    notice->setPositionX(std::min(notice->getPositionX(), right));
}

} // namespace cardtable
