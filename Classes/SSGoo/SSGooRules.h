#pragma once
// The fruit machine's arithmetic, kept apart from the board: the ring of 24 lamps and its fruits,
// the lamp run's steps and delays, the idle chase, the weighted fruit draw, the double-up counter,
// the stake buttons, the collect and the multiplier title.
#include <string>

namespace SSGoo {

struct LampFruit {
    int fruit;          // index into FRUIT_IMAGES
    bool triple;        // marked "x3" in the history
    const char* sound;  // effect name, or null
};
extern const LampFruit LAMP_FRUITS[24];
extern const char* const FRUIT_IMAGES[10];

// The forward distance on the ring of 24 from one lamp to another, 0 to 23 (modulo 24, so any
// position gives a bounded distance).
int ringDistance(int from, int to);
// The next lamp going forward.
inline int nextLamp(int p) { return p >= 23 ? 0 : p + 1; }

// Steps of the main run: the distance (24 when the lamps coincide) plus four rounds.
int runSteps(int from, int to);
// The delay after step `step` (0 first) of a run of `total` steps.
float runDelay(int step, int total);
// How long a lamp lit with a following delay `delay` takes to fade: 5 d, at most 1.5 s.
float trailFade(float delay);
// The idle chase lights these three lamps at an index: index, index + 8, index + 16 (mod 24).
void idleLamps(int index, int (&lamps)[3]);

// The weighted fruit draw for a drawn value 0 to 105: the first index whose weight exceeds what
// is left of x; -1 for 105, which the caller replaces by a draw of 0 to 7.
int weightedFruit(int x);

// The double-up counter: steps for the server's number (number + 65), and the delay after a step
// (0.03 s while 10 or more steps are left, then 0.05 to 0.45 s).
inline int counterSteps(int number) { return number + 65; }
float counterDelay(int step, int total);
// What the counter shows after `steps` steps from 0 (1 to 13 over and over).
inline int counterShown(int steps) { return steps <= 0 ? 0 : (steps - 1) % 13 + 1; }
inline bool counterNumberValid(int number) { return number >= 1 && number <= 13; }

// Doubling the stake up to the cap: the new stake and the chips it takes from gold.
struct StakeChange {
    float stake;
    int goldChange; // negative: taken from gold
};
StakeChange doubleStake(float stake, float cap);
// Halving (only above 1): the new stake and the chips given back.
StakeChange halveStake(float stake);
// The collect's chips per tick for a win.
int collectStep(float win);

// A chip figure cut to an int: the fraction dropped, saturating at the int range, NaN as 0.
int cutToInt(double value);

// The multiplier title: the text's one "%d" replaced by the number; a text without exactly one
// integer conversion (or with another conversion) is shown as it stands.
std::string multiplierTitle(const std::string& format, int multiplier, bool* usedAsIs = nullptr);

} // namespace SSGoo
