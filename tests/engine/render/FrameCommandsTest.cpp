// Where two frames' drawings differ: the areas a frame drawn in part must draw again.
#include "renderer/FrameCommands.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

// The hash is picked by hand: the same number in both frames means the same drawing, a new number
// a changed one.
FrameCommand drawing(uint64_t hash, int x, int y, int w, int h, bool resampled = false)
{
    FrameCommand c;
    c.hash = hash;
    c.bounds = SDL_Rect{x, y, w, h};
    c.resampled = resampled;
    return c;
}

// Compares in order, so the expected lists must name the areas in the order changedFrameAreas
// returns them.
bool sameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SDL_RectEquals(&a[i], &b[i]))
            return false;
    return true;
}

// For failure messages, for example "(10,10 22x20)"; an empty list reads "none".
std::string text(const std::vector<SDL_Rect>& rects)
{
    std::string s;
    for (const SDL_Rect& r : rects)
        s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
             std::to_string(r.h) + ")";
    return s.empty() ? "none" : s;
}

} // namespace

TEST(FrameCommands, ChangedAreasCoverWhatDiffersAndNoMore)
{
    const FrameCommand clear = drawing(1, 0, 0, 320, 200);
    // Spans x 10 to 30 before and 12 to 32 after, so the joined area is 22 wide and still 20 high.
    const FrameCommand a = drawing(2, 10, 10, 20, 20), a2 = drawing(3, 12, 10, 20, 20);
    // Moves by 3 and 1, which joins to 13 x 11 at (200,150).
    const FrameCommand b = drawing(4, 200, 150, 10, 10), b2 = drawing(5, 203, 151, 10, 10);
    // Holds the whole area where a moves but lies clear of b, so it is drawn into the result in
    // one case and left out in the other.
    const FrameCommand stretched = drawing(6, 0, 0, 100, 40, true);
    // Different hashes with empty bounds: a change that covers no pixel must give no area.
    const FrameCommand hidden = drawing(7, 0, 0, 0, 0), hidden2 = drawing(8, 0, 0, 0, 0);
    struct Case {
        const char* what;
        std::vector<FrameCommand> before, now;
        bool wholeResampled;
        std::vector<SDL_Rect> expected;
    };
    // Where b2 is put in before b, b changes its place in the list but not its hash, and must not
    // be reported; matching by index alone would fail here.
    const Case cases[] = {
        {"nothing changed", {clear, a, b}, {clear, a, b}, false, {}},
        {"one drawing moved: where it was and is", {clear, a, b}, {clear, a2, b}, false, {{10, 10, 22, 20}}},
        {"two apart: two areas", {clear, a, b}, {clear, a2, b2}, false, {{10, 10, 22, 20}, {200, 150, 13, 11}}},
        {"one drawing more: only it", {clear, a, b}, {clear, a, b2, b}, false, {{203, 151, 10, 10}}},
        {"one drawing less: only it", {clear, a, b2, b}, {clear, a, b}, false, {{203, 151, 10, 10}}},
        {"a change that shows nowhere", {clear, hidden, a}, {clear, hidden2, a}, false, {}},
        {"a stretched copy it cuts is taken whole", {clear, stretched, a}, {clear, stretched, a2}, true,
         {{0, 0, 100, 40}}},
        {"unless the clip samples the same", {clear, stretched, a}, {clear, stretched, a2}, false, {{10, 10, 22, 20}}},
        {"a stretched copy it misses stays out", {clear, stretched, b}, {clear, stretched, b2}, true,
         {{200, 150, 13, 11}}},
        {"a new clear colour: everything", {clear, a}, {drawing(9, 0, 0, 320, 200), a}, false, {{0, 0, 320, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> got = changedFrameAreas(c.before, c.now, c.wholeResampled);
        EXPECT_TRUE(sameRects(got, c.expected)) << text(got) << " instead of " << text(c.expected);
    }
}

// Many small changes end in a few areas that still hold every one of them.
TEST(FrameCommands, ManyChangesAreJoinedIntoAFewAreasHoldingThemAll)
{
    std::vector<FrameCommand> before, now;
    for (int i = 0; i < 30; ++i) {
        // The hashes 100 to 129 and 200 to 229 never meet, so all 30 drawings count as changed.
        // Each also moves one pixel right: number 9 goes from (33,117) to (34,117).
        before.push_back(drawing(100 + i, (i * 37) % 300, (i * 53) % 180, 8, 8));
        now.push_back(drawing(200 + i, (i * 37) % 300 + 1, (i * 53) % 180, 8, 8));
    }
    const std::vector<SDL_Rect> parts = changedFrameAreas(before, now, false, 4);
    ASSERT_LE(parts.size(), 4u);
    // Old places count as well as new ones, because what a drawing uncovers must be drawn again
    // too.
    for (const auto* list : {&before, &now}) {
        for (const FrameCommand& c : *list) {
            bool held = false;
            for (const SDL_Rect& p : parts) {
                SDL_Rect both;
                // An intersection equal to the bounds means this one area holds the drawing whole;
                // being split between two areas is not enough.
                held = held || (SDL_IntersectRect(&p, &c.bounds, &both) && SDL_RectEquals(&both, &c.bounds));
            }
            EXPECT_TRUE(held) << c.bounds.x << "," << c.bounds.y;
        }
    }
    // No pixel may lie in two areas, though areas may touch along an edge.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j]));
}
