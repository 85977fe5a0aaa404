#pragma once
// Pieces of the five-seat card tables' scenes (hold'em, show hand, Zha Jin Hua) that are the same
// in every one: the waiting animation, the notice strip, the group button copied from the layout,
// the room title and the way back to the hall.
#include "ui/Widget.h"

#include <functional>
#include <string>

namespace cocos2d {
class Node;
namespace ui {
class Button;
}
} // namespace cocos2d
class UINotice;

namespace cardtable {

// "Action/public/ts_fenzuzhong.csb" at the window's centre, its "kaishi" frames 0 to 70 looping.
cocos2d::Node* addWaitingAnimation(cocos2d::Node* parent);
// The scrolling notice strip at (270, 600).
UINotice* addNoticeStrip(cocos2d::Node* parent);
// A copy of the layout's "Button_group" (its tag kept) bound to `onTouch` and added to `parent`
// at z-order 2; the layout's own button is hidden. Without one in the layout a bare button with
// `tag` stands in.
cocos2d::ui::Button* addGroupButton(cocos2d::Node* layoutRoot, cocos2d::Node* parent, int tag,
                                    const cocos2d::ui::Widget::ccWidgetTouchCallback& onTouch);
// "name(抽水:N%)": the rake rounded to a whole percent (0.29 shows 29), the name as valid UTF-8 of
// at most 96 bytes.
std::string roomTitle(const std::string& name, float rakeRate);
// After the game's leave commands: every sound stops, the socket closes and the hall opens
// through the scene switcher.
void returnToHall();

} // namespace cardtable
