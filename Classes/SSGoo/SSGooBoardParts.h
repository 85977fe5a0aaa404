#pragma once
// What the parts of the fruit machine's board share: its sound effects by name, the ring's bounds
// and the tag of a round's delayed steps.
#include "SSGoo/SSGooDelegate.h"
#include "common/SoundPlayer.h"

#include <string>

namespace SSGoo {
namespace board {

inline void effect(const std::string& name)
{
    SoundPlayer::getInstance()->playEffect(("Sound/SSGoo/effect/" + name + ".mp3").c_str(), false);
}
inline void loopingEffect(const std::string& name)
{
    SoundPlayer::getInstance()->playEffect(("Sound/SSGoo/effect/" + name + ".mp3").c_str(), true);
}

inline bool onRing(int p) { return p >= 0 && p < LAMP_COUNT; }

// The delayed steps of a round (lamp run, lucky hits, the end shown, the double-up counter) carry
// this tag, so that a player's move that ends the round's showing cancels what is still pending.
constexpr int kRoundStepTag = 0x5347;

} // namespace board
} // namespace SSGoo
