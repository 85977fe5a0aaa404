#pragma once
// What the show-hand table computes for its screens: the deal orders, the action panel's mode and
// the raise panel's start amount of a turn, the raise steps, the frame pictures and the prompts.
#include <vector>

namespace sh {

// The first deal: from the seat r down through the seat numbers, wrapping (r from 0 to n, both
// included; n deals like 0).
std::vector<int> firstDealOrder(int playerCount, int randomValue);
// A next card: from the start seat up through the seat numbers, wrapping; a start seat outside
// 0 to n - 1 is taken modulo n.
std::vector<int> nextDealOrder(int playerCount, int startSeat);

// The action panel's mode and the raise panel's start amount for the player's turn; `keep` when the
// mode stays as it was (five cards and a call above the maximum).
struct TurnChoice {
    int mode = 0;
    float raiseStart = 0;
    bool keepMode = false;
    bool none = false; // more than five cards: nothing happens
};
TurnChoice turnChoice(int cardCount, float callAmount, float baseBet, float maxBet);

// Button pictures of the action panel by mode: entries of the button stems for left, mid, right, add.
constexpr int kModes = 8;
constexpr int kPanelButtons = 4;
int modeButton(int mode, int button);
extern const char* const SH_BUTTON_IMAGES[9];

// The winner's frame for a hand of 2 to 5 cards; null for any other count.
const char* frameImage(int cardCount);

constexpr int kPromptKinds = 11;
extern const char* const SH_PROMPT_IMAGES[kPromptKinds];
// The action sounds of kinds 0 to 6; null for any other.
const char* actionSound(int kind);

constexpr float kGroupButtonDelay = 2.0f;
constexpr float kSwapSeconds = 0.3f;

} // namespace sh
