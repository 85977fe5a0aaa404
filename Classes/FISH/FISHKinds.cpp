/*
 * Holds the per-kind tables and answers questions from them: what to spawn, how often robots catch
 * it, which frames and sounds it uses and what body it has. The tables are constant and indexed
 * directly by kind, so a new kind needs an entry at the same position in each. One polygon table
 * supplies the body shapes as well as the placeholder's size and anchor, which keeps picture and
 * body aligned.
 */
#include "FISH/FISHKinds.h"

#include "base/Random.h"

#include <algorithm>
#include <cstdio>

namespace fishing {

const int FISH_MULTIPLE[kKindCount] = {0, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 25, 30, 70};
// Indexed by draw value, not only by kind: the last two entries are the line and fan groups. Value
// 0 has no weight and is not drawn.
const int FISH_WEIGHT[kDrawValues] = {0, 300, 200, 180, 150, 120, 80, 70, 60, 40,
                                      30, 20, 20, 15, 15, 10, 9, 8, 20, 35};
// Death frames are numbered straight after the swim frames, so changing a count here also shifts
// the death frame names. Kind 1 swims on frames 1 to 7 and dies on 8 to 14.
const int FISH_FRAME_COUNT[kKindCount] = {0, 7, 5, 7, 10, 16, 9, 11, 39, 6, 8, 8, 16, 16, 11, 16, 11, 15};
const float FISH_FRAME_DELAY[kKindCount] = {0.0f,  0.14f, 0.14f, 0.14f, 0.14f, 0.1f, 0.23f, 0.14f, 0.2f,
                                            0.14f, 0.14f, 0.14f, 0.14f, 0.1f,  0.14f, 0.2f, 0.2f,  0.2f};
const int FISH_DIE_FRAME_COUNT[kKindCount] = {0, 7, 4, 4, 7, 4, 3, 3, 8, 4, 7, 3, 4, 3, 3, 4, 4, 4};
const float FISH_DIE_FRAME_DELAY[kKindCount] = {0.0f,  0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f,
                                                0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.11f};

namespace {

constexpr int kLeastDeathFrames = 7;

std::string frameName(const char* prefix, int kind, int index)
{
    char name[64];
    // Two separate digits pad the index, so 7 becomes 07; this holds up to 99, and the highest
    // index in the tables is 47, for kind 8.
    std::snprintf(name, sizeof name, "%sFISH_%d_%d%d.png", prefix, kind, index / 10, index % 10);
    return name;
}

using Polygons = std::vector<std::vector<cocos2d::Vec2>>;

// The table is built on first use and lives until the program ends, so callers may keep the
// returned reference. An unknown kind gets a static empty list for the same reason.
const Polygons& polygonTable(int kind)
{
    static const Polygons none;
    // Rows are in kind order, and the empty ones for box kinds must stay to keep the rest in
    // place. Physics polygons must be convex, so complex outlines are split into several pieces.
    static const Polygons table[kKindCount] = {
        {}, {}, {}, {},
        {{{6.5f, -8}, {-13.5f, 0}, {6.5f, 8}, {14.5f, 0}}},
        {{{-12, -19}, {-36, -1}, {-12, 19}, {23, 0}}},
        {{{-27.5f, 15.5f}, {32.5f, 2.5f}, {-27.5f, -15.5f}}},
        {}, {}, {},
        {{{-29, 20}, {19, 28}, {30, 3}, {19, -27}, {-29, -20}}},
        {{{-13, 23.011f}, {49, 1.011f}, {-9, -25.989f}, {-69, 1.011f}}},
        {{{-36.001f, 11.028f}, {-7.001f, 0.028f}, {-56.001f, -5.972f}, {-79.001f, 16.028f}},
         {{19.999f, 25.028f}, {-7.001f, 0.028f}, {-36.001f, 11.028f}},
         {{19.999f, 25.028f}, {80.999f, 11.028f}, {54.999f, -11.972f}, {31.999f, -22.972f}, {-7.001f, 0.028f}},
         {{54.999f, -11.972f}, {80.999f, 11.028f}, {80.999f, -4.972f}}},
        {{{-111.914f, -2}, {-86.914f, 15}, {-81.914f, -6}, {-118.914f, -32}},
         {{-86.914f, 15}, {-111.914f, -2}, {-142.914f, 29}},
         {{32.086f, -15}, {55.086f, -12}, {26.086f, -45}},
         {{55.086f, -12}, {32.086f, -15}, {-81.914f, -6}, {-86.914f, 15}, {36.086f, 29}, {141.086f, 11}}},
        {{{-12, -10}, {-11, 13}, {65, 19}, {64, -13}, {29, -53}},
         {{65, 19}, {-11, 13}, {27, 52}},
         {{-11, 13}, {-12, -10}, {-68, 2}}},
        {{{42, 33}, {90, 23}, {89, -23}, {43, -36}, {-87, 1}}, {{89, -23}, {90, 23}, {124, 56}, {124, -61}}},
        {{{42, 33}, {90, 23}, {89, -23}, {43, -36}, {-87, 1}}, {{89, -23}, {90, 23}, {124, 56}, {124, -61}}},
        {{{36, -34.992f}, {63, -36.992f}, {50, -61.992f}},
         {{72, 33.008f}, {36, -34.992f}, {38, 34.008f}, {54, 55.008f}},
         {{38, 34.008f}, {36, -34.992f}, {-106, -5.992f}},
         {{148, 8.008f}, {146, -10.992f}, {63, -36.992f}, {36, -34.992f}, {72, 33.008f}}},
    };
    return kind >= 0 && kind < kKindCount ? table[kind] : none;
}

} // namespace

bool isFishKind(int kind) { return kind >= 1 && kind < kKindCount; }

int totalFishWeight()
{
    int total = 0;
    for (int weight : FISH_WEIGHT)
        total += weight;
    return total;
}

int randomFishKind()
{
    // The draw walks down the weights: 310 passes kind 1, leaving 10, which is below 200 and gives
    // kind 2. The upper end 1382 is included and lies past the last weight, so it ends at the
    // final return as kind 1.
    int a = cocos2d::random(0, totalFishWeight());
    for (int value = 0; value < kDrawValues; ++value) {
        if (a < FISH_WEIGHT[value])
            return value;
        a -= FISH_WEIGHT[value];
    }
    return 1;
}

int fishMultiple(int kind) { return kind >= 0 && kind < kKindCount ? FISH_MULTIPLE[kind] : 0; }

// The chance falls as the multiple rises, so robots get back about one shot's worth on average:
// kind 10 gives 1000 in 10001, kind 17 only 142. A multiple of 0 gives no chance at all.
bool robotCatch(int kind)
{
    int multiple = fishMultiple(kind);
    int chance = multiple > 0 ? 10000 / multiple : 0;
    return cocos2d::random(0, 10000) < chance;
}

std::string firstFrameName(int kind)
{
    char name[32];
    std::snprintf(name, sizeof name, "FISH_%d_01.png", kind);
    return name;
}

std::vector<std::string> swimFrameNames(int kind)
{
    std::vector<std::string> names;
    int count = kind >= 0 && kind < kKindCount ? FISH_FRAME_COUNT[kind] : 0;
    for (int i = 1; i <= count; ++i)
        names.push_back(frameName("", kind, i));
    return names;
}

std::vector<std::string> deathFrameNames(int kind)
{
    std::vector<std::string> names;
    if (!isFishKind(kind) || FISH_DIE_FRAME_COUNT[kind] <= 0)
        return names; // no death frames: no run to repeat
    int first = FISH_FRAME_COUNT[kind] + 1;
    int last = FISH_FRAME_COUNT[kind] + FISH_DIE_FRAME_COUNT[kind];
    // Whole runs are appended until there are at least 7 names, so the total can go over: kind 6
    // has frames 10 to 12 and gets three runs, 9 names. An empty run would loop forever, hence the
    // check above.
    while (static_cast<int>(names.size()) < kLeastDeathFrames)
        for (int j = first; j <= last; ++j)
            names.push_back(frameName("images/", kind, j));
    return names;
}

// Kinds 7 to 13 get two sounds, 1 to 6 only the dying one, 16 and 17 only the hit one; the rest
// return an empty list.
std::vector<std::string> deathSounds(int kind)
{
    char name[64];
    std::vector<std::string> sounds;
    if (kind >= 1 && kind <= 13) {
        std::snprintf(name, sizeof name, "Sound/fishing/Effect/FishDying%02d.mp3", kind);
        sounds.push_back(name);
    }
    if ((kind >= 7 && kind <= 13) || kind == 16 || kind == 17) {
        std::snprintf(name, sizeof name, "Sound/fishing/Effect/FISHHitFish%02d.mp3", kind);
        sounds.push_back(name);
    }
    return sounds;
}

const std::vector<std::vector<cocos2d::Vec2>>& bodyPolygons(int kind) { return polygonTable(kind); }

// Must agree with the polygon table: Polygon kinds have exactly one polygon there, Compound kinds
// several, and Box kinds none.
BodyForm bodyForm(int kind)
{
    if (kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 11)
        return BodyForm::Polygon;
    if (kind >= 12 && kind <= 17)
        return BodyForm::Compound;
    return BodyForm::Box;
}

cocos2d::Rect bodyBounds(int kind)
{
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first point seeds the bounds, so the origin is not counted as a corner of the body.
    // Without polygons the result is an empty rectangle.
    bool first = true;
    for (const auto& polygon : bodyPolygons(kind))
        for (const cocos2d::Vec2& p : polygon) {
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

cocos2d::Size placeholderSize(int kind)
{
    // The box kinds' pictures: small fish growing with the kind, the cloud wide and flat.
    switch (kind) {
    case 0: return {120.0f, 60.0f};
    case 1: return {36.0f, 22.0f};
    case 2: return {40.0f, 26.0f};
    case 3: return {48.0f, 28.0f};
    case 7: return {70.0f, 40.0f};
    case 8: return {80.0f, 46.0f};
    case 9: return {90.0f, 50.0f};
    default: break;
    }
    // Polygon kinds take their bounds, such as 28 x 16 for kind 4. An unknown kind has no bounds
    // and gets the fixed size below.
    cocos2d::Rect bounds = bodyBounds(kind);
    if (bounds.size.width <= 0.0f || bounds.size.height <= 0.0f)
        return {64.0f, 40.0f};
    return bounds.size;
}

cocos2d::Vec2 placeholderAnchor(int kind)
{
    cocos2d::Rect bounds = bodyBounds(kind);
    if (bodyForm(kind) == BodyForm::Box || bounds.size.width <= 0.0f || bounds.size.height <= 0.0f)
        return {0.5f, 0.5f};
    // Turns the origin's distance from the lower left corner into a fraction of the picture. Kind
    // 4 spans x -13.5 to 14.5, so its anchor x is 13.5 / 28, about 0.48.
    return {-bounds.origin.x / bounds.size.width, -bounds.origin.y / bounds.size.height};
}

} // namespace fishing
