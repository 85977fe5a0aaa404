#pragma once
// The fish kinds' own tables and the draws and rules that read them.
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <string>
#include <vector>

namespace fishing {

constexpr int kKindCount = 18;   // kinds 0 (a cloud picture) to 17
constexpr int kDrawValues = 20;  // spawn draw values: kinds 1 to 17, 18 line group, 19 fan group
constexpr int kLineGroupDraw = 18;
constexpr int kFanGroupDraw = 19;
// Physics categories: fish and bullets test for each other and push nothing.
constexpr int kFishCategory = 1;
constexpr int kBulletCategory = 16;

extern const int FISH_MULTIPLE[kKindCount];
extern const int FISH_WEIGHT[kDrawValues];
extern const int FISH_FRAME_COUNT[kKindCount];
extern const float FISH_FRAME_DELAY[kKindCount];
extern const int FISH_DIE_FRAME_COUNT[kKindCount];
extern const float FISH_DIE_FRAME_DELAY[kKindCount];

bool isFishKind(int kind); // 1 to 17
int totalFishWeight();     // 1382
// A weighted draw of a spawn value: a fish kind 1 to 17 or a group 18 or 19.
int randomFishKind();
// Whether a robot's bullet catches a fish of this kind (10000 / multiple against a draw 0..10000).
bool robotCatch(int kind);
int fishMultiple(int kind); // 0 outside the table

// Sprite frame names of a kind's swim and death animations, and its death sounds.
std::string firstFrameName(int kind);
std::vector<std::string> swimFrameNames(int kind);
std::vector<std::string> deathFrameNames(int kind); // each run repeated to at least 7 frames
std::vector<std::string> deathSounds(int kind);

// The polygons of a kind's body in the fish's own coordinates; empty for the box kinds.
const std::vector<std::vector<cocos2d::Vec2>>& bodyPolygons(int kind);
// How the body is built: one polygon, several shapes on an empty body, or a box of the sprite.
enum class BodyForm { Box, Polygon, Compound };
BodyForm bodyForm(int kind);
// The bounds of a kind's polygons in the fish's own coordinates (empty for the box kinds).
cocos2d::Rect bodyBounds(int kind);
// The size a kind's placeholder picture is drawn at: the bounds of its polygons, or a box size.
cocos2d::Size placeholderSize(int kind);
// Where the fish's own origin (its body's origin) lies in its placeholder picture: the picture
// covers exactly the polygons' bounds; a box kind's picture is centred.
cocos2d::Vec2 placeholderAnchor(int kind);

} // namespace fishing
