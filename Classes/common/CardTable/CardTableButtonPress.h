#pragma once
// The start every card-table panel gives a button touch: only a finished touch of a node counts,
// with the panel's click sound and one log line naming the button's tag.
#include "ui/Widget.h"

namespace cardtable {

// The tag of the button released, after its click sound; -1 (no sound) for any other touch.
int releasedButtonTag(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type, const char* clickSound);

} // namespace cardtable
