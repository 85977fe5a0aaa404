#pragma once
// What the Zha Jin Hua table computes for its screens: the deal order, the stakes on the bet
// labels, the comparison's price, the raise amounts the panel offers and the picture tables.
#include "common/Cards/CardDealLayer.h"

#include <string>
#include <vector>

namespace jh {

// One pass of the deal: from the banker down through the seat numbers, wrapping from 0 to n - 1.
// A banker outside 0 to n - 1 (-1 after a reset) is taken modulo n, so only seats 0 to n - 1 come.
std::vector<int> dealPass(int playerCount, int bankerSeat);

// A seat's stake: doubled once it has looked.
inline float seatStake(float stake, bool looked) { return looked ? 2 * stake : stake; }
// What a comparison costs the challenger: four stakes when it has looked, else two.
inline float comparePrice(float stake, bool looked) { return looked ? 4 * stake : 2 * stake; }
// A seat's bet label "stake / total", both plain decimals.
std::string betLabel(float stake, float total);

// The amount buttons the stake cap leaves: (maxStake - stake) / baseBet to the nearest integer,
// halves away from zero, at most 3; none for a base stake of 0 or less or a count that is no number.
int raiseButtonCount(float maxStake, float stake, float baseBet);

constexpr int kRaiseButtons = 3;
// The picture stem of amount button i (0 to 2): jia1, jia2, jia3, or jia2, jia4, jia6 once looked.
std::string raiseImageStem(int i, bool looked);

// The hand-type picture of types 0 to 5 and 99; null for any other type.
const char* handTypeImage(int type);

// The deal: a card leaves every 0.12 s after the last one landed and flies 0.051 s.
constexpr CardDealTiming kDealTiming{0.12f, 0.051f};

constexpr int kPromptKinds = 5;
extern const char* const JH_PROMPT_IMAGES[kPromptKinds];

// The comparison on the table: cards fly 0.8 s, the loser is marked at 2.5 s, the animation hides
// at 3.5 s and the table finishes the comparison at 3.67 s.
constexpr float kCompareFlight = 0.8f;
constexpr float kCompareFlash = 1.7f;
constexpr float kCompareLoserShown = 1.0f;
constexpr float kCompareDuration = 3.67f;
constexpr float kLightningFrame = 0.17f;
constexpr int kWinnerLightningFrames = 11;
constexpr int kLoserLightningFrames = 2;
// The group button after the player gives up or loses a comparison.
constexpr float kGroupButtonDelay = 3.0f;
constexpr float kAutoFollowDelay = 2.0f;

} // namespace jh
