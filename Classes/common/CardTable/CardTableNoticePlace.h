#pragma once
// Where a five-seat table's notice strip goes: left of the gold label with a clear margin, so a
// notice scrolling out of the strip's right end never runs into "金币".
class UINotice;
namespace cocos2d {
class Node;
}

namespace cardtable {

// The right end of a notice's clip in its own coordinates, and the gap kept before the label.
constexpr float kNoticeClipRight = 575.0f;
constexpr float kNoticeLabelGap = 40.0f;

// Moves the notice left (never right) until its clip ends the gap before `label`'s left edge;
// nothing without a notice or a label.
void placeNoticeBefore(UINotice* notice, const cocos2d::Node* label);

} // namespace cardtable
