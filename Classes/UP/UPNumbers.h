#pragma once
// The roulette's number rules: the classes of a number, the numbers an outside area covers, the
// areas a number wins, and the number ring's angles.
#include <vector>

constexpr int UP_NUMBER_COUNT = 37; // 0 to 36

// The classes of one number; all 0 for the number 0.
struct UPNumberClasses {
    int number = 0;
    int size = 0;   // 1 big (19 to 36), 2 small (1 to 18)
    int colour = 0; // 1 red, 2 black
    int parity = 0; // 1 odd, 2 even
    int dozen = 0;  // 1, 2 or 3
    int column = 0; // 1 (mod 3 = 1), 2 (mod 3 = 2), 3 (mod 3 = 0)
};

// False, and `classes` untouched, for a number outside 0 to 36.
bool classifyNumber(int number, UPNumberClasses& classes);

// The areas a number wins, in blinking order: the number, then big or small, colour, odd or even,
// dozen and column; the number 0 wins area 0 alone.  Empty outside 0 to 36.
std::vector<int> winningAreas(int number);

// Whether an area (0 to 48) covers a number; an area 0 to 36 covers its own number only.
bool areaCovers(int area, int number);
// The numbers an area covers, ascending.
std::vector<int> numbersCoveredBy(int area);

// The ring's angle that puts the number under the pointer; a number outside 0 to 36 is logged and
// gets the angle of 0.
float getRotationByResult(int number);

// One spin of the ring from its rotation now to a number: three turns plus the way to the number.
struct UPSpinPlan {
    float current = 0; // the ring's rotation brought to at most 360
    float target = 0;
    float delta = 0;
    float seconds = 0; // delta / 70
};
UPSpinPlan planSpin(float ringRotation, int number);

// The numbers in ring order from the angle of 5 degrees upwards.
extern const int UP_RING_ORDER[UP_NUMBER_COUNT];
extern const float UP_RING_ANGLES[UP_NUMBER_COUNT];
