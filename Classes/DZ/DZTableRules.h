#pragma once
// What the hold'em table's nodes compute from the stored table: the deal order and times, the
// action bar's mode, the raise steps, the prompt rules and the marker slots. Pure functions.
#include <vector>

namespace DZ {

// One card of the deal: the flight to dealing target `target` starts after `delay` seconds and the
// seat's hole card `card` (0 first, 1 second) shows at `revealAt`.
struct DealFlight {
    int target;
    int seat;
    int card;
    float delay;
    float revealAt;
};

// The seats in dealing order from the dealer around the table, first cards then second cards
// (2n targets). Empty when there are no players (or more than five) or the dealer is no seat 0 to 4.
std::vector<int> dealTargetSeats(int playerCount, int dealerSeat);
// The flights of the deal, 0.2 s apart; each hole card shows 0.3 s after its flight's delay.
std::vector<DealFlight> dealPlan(int playerCount, int dealerSeat);

// The bar's mode for a turn: 2 when calling takes all the chips (the call equals the maximum,
// also when both are 0), 1 when there is an amount to call, 0 otherwise.
int barModeFor(float callAmount, float maxBet);
// The raise panel's starting amount: one small blind over the call.
inline float raiseStart(float smallBlind, float callAmount) { return smallBlind + callAmount; }
// Adds `units` small blinds to `value` when the result stays within `maxBet`; a step past it is
// refused whole (false, value unchanged).
bool raiseStep(float& value, int units, float smallBlind, float maxBet);

// The image of each button of the bar (left, middle, right, all-in) in a mode, as indices of the
// button picture table (0: hidden). False for a mode other than 0, 1 or 2.
bool barButtonImages(int mode, int (&images)[4]);

// What a seat's action prompt does with code c while its prompt sprite is or is not visible.
struct PromptPlan {
    bool valid = false;      // c names a prompt (0 to 8); otherwise nothing changes
    bool hidePrompt = false; // 7, 8: the prompt is cleared and the name shows
    bool stays = false;      // 6: the offline prompt stays with the name hidden
    bool swapOnly = false;   // a prompt still fading and c is not a fold: only the picture changes
    bool fade = false;       // the prompt shows at full opacity and fades over 3 s; name hidden 2.5 s
    bool mask = false;       // the fold mask shows (with the fade)
};
PromptPlan promptPlan(int code, bool promptVisible);

// The second marker of a view seat, where a second marker falls on a seat that has one.
int secondMarkerTag(int viewSeat);
inline int firstMarkerTag(int viewSeat) { return 1601 + viewSeat; }

} // namespace DZ
