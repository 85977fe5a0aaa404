#pragma once
// The Animal game's fixed tables: the animals round the wheel, the pictures and the sounds.
#include <string>

namespace Animal {

constexpr int kFrames = 28;

// The animal (1..9) shown at each of the 28 frames round the wheel.
extern const int FRAME_ANIMALS[kFrames];
// The frames a result may stop on (results 1..9, three each).
extern const int RESULT_FRAMES[10][3];

// The hover outline image files of areas 1..11 (index 0 unused).
extern const char* const ANIMAL_HOVER_IMAGES[12];

// Result-panel pictures by result 0..13; empty entries hide the sprite.
extern const char* const ANIMAL_RESULT_IMAGES[14];
extern const char* const ANIMAL_RATE_IMAGES[14];
extern const char* const ANIMAL_KIND_IMAGES[3];
// The result panel's pictures of a result: empty for a result outside 0..13.
std::string resultImage(int result);
std::string rateImage(int result);
// 0 birds (at most 4), 1 beasts (5..8), 2 neither.
int resultKind(int result);
std::string kindImage(int result);

// The stop animation of animal 1..9: frames format % 1 .. format % last.
extern const char* const ANIMAL_ANIMATIONS[10];
extern const int ANIMAL_ANIMATION_FRAMES[10];

// The history picture of a value ("_01" ordinary, "_02" the highlighted newest); empty for
// values without a picture.
std::string historyImage(int value, bool newest);

} // namespace Animal
