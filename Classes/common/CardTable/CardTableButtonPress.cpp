/*
 * Filters a button's touch events down to the finished one, then plays the sound, logs and hands
 * the tag back.
 */
#include "common/CardTable/CardTableButtonPress.h"

#include "base/ccLog.h"
#include "common/SoundPlayer.h"

namespace cardtable {

int releasedButtonTag(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type, const char* clickSound)
{
    if (type != cocos2d::ui::Widget::TouchEventType::ENDED)
        return -1;
    auto* node = dynamic_cast<cocos2d::Node*>(sender);
    if (!node)
        return -1;
    // An untagged node also yields -1, cocos2d's default tag.
    const int tag = node->getTag();
    SoundPlayer::getInstance()->playEffect(clickSound, false, 1.0f);
    cocos2d::log("button %d clicked !!", tag);
    return tag;
}

} // namespace cardtable
