#pragma once
// What the card tables' seat nodes (hold'em, Zha Jin Hua, show hand) show alike after an action:
// the prompt that fades while the name is hidden, and the chip thrown to the bet spot.
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace cardtable {

// The tag of a seat's flying pieces (chips, thrown cards): they belong to the action that threw
// them, and a seat cleared for the next hand takes them away (removeFlying).
constexpr int kFlyingTag = 0xF1E;
// The name of a seat's chip flying to its bet spot: the seat's next bet takes its place, so a
// flood of bets moves one chip a seat, not one for every message.
constexpr const char* kFlyingChipName = "flyingChip";

// The prompt at full opacity fades out over 3 s and hides; the name hides for 2.5 s meanwhile.
void fadePrompt(cocos2d::Node* prompt, cocos2d::Node* name);
// "Public/chip03.png" at scale 0.4 added to `seat` at `from`, flying to `to` (both in the seat's
// space) in 0.2 s, then removed; it takes the place of the seat's chip still in flight.
void flyChip(cocos2d::Node* seat, const cocos2d::Vec2& from, const cocos2d::Vec2& to);
// The seat's chip still in flight (kFlyingChipName) goes at once.
void removeFlyingChip(cocos2d::Node* seat);
// Every piece still flying from `seat` goes at once.
void removeFlying(cocos2d::Node* seat);

} // namespace cardtable
