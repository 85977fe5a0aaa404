/*
 * Checks how a progress timer uncovers its picture, by drawing small trees and probing single
 * pixels. The helper places a solid white square on a black frame, so a lit probe reads white and
 * a hidden one black. The tests cover the radial sweep, clamping with tint, and bar growth.
 */
#include "RenderFixture.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"

using namespace cocos2d;
using namespace colours;

class Progress : public RenderTest {
protected:
    // A white 80 x 80 ring picture under a timer centred at (100, 80).
    ProgressTimer* timer(Node* root)
    {
        // The picture is one solid block that covers x 60 to 140 and y 40 to 120 of the frame, and
        // the probes below lie inside it.
        Sprite* sprite = Sprite::createWithTexture(textureOf(blocks({{white}}, 80)));
        ProgressTimer* t = ProgressTimer::create(sprite);
        t->setPosition(100, 80);
        root->addChild(t);
        return t;
    }
};

TEST_F(Progress, RadialQuarterFillsTheQuadrantItSweeps)
{
    // Probes 20 px from the centre in each quadrant: top-right, bottom-right, bottom-left, top-left.
    const int probes[4][2] = {{120, 100}, {120, 60}, {80, 60}, {80, 100}};
    // The sweep starts at the top and runs clockwise, a quadrant for each 25 percent; reversed, it
    // runs the other way, so 25 lights top-left. The probes sit on the diagonals, far from the
    // quadrant edges.
    struct Case {
        float percent;
        bool reverse;
        bool lit[4];
    } cases[] = {
        {25, false, {true, false, false, false}},
        {25, true, {false, false, false, true}},
        {50, false, {true, true, false, false}},
        {75, true, {false, true, true, true}},
        {100, false, {true, true, true, true}},
        {0, false, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        ProgressTimer* t = timer(root);
        t->setType(ProgressTimer::Type::RADIAL);
        t->setReverseDirection(c.reverse);
        t->setPercentage(c.percent);
        render(root);
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(near(pixel(probes[q][0], probes[q][1]), c.lit[q] ? white : black))
                << c.percent << "% reverse " << c.reverse << " quadrant " << q;
    }
}

TEST_F(Progress, ColourTintsAndPercentageIsClamped)
{
    Node* root = Node::create();
    ProgressTimer* t = timer(root);
    t->setPercentage(250);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-5);
    EXPECT_EQ(t->getPercentage(), 0);
    // The clamp checks left 0 percent, which draws nothing, so the timer is filled again before
    // the colour probe.
    t->setPercentage(100);
    t->setColor(Color3B(90, 255, 0));
    render(root);
    EXPECT_TRUE(near(pixel(100, 100), Color4B(90, 255, 0, 255)));
}

TEST_F(Progress, BarGrowsFromTheMidpointAlongTheChangingAxis)
{
    struct Case {
        Vec2 midpoint, rate;
        bool reverse;
        int litX, darkX; // probe columns at y = 80
    } cases[] = {
        {Vec2(0, 0.5f), Vec2(1, 0), false, 70, 130},  // grows rightwards from the left edge
        {Vec2(1, 0.5f), Vec2(1, 0), false, 130, 70},  // grows leftwards from the right edge
        {Vec2(0, 0.5f), Vec2(1, 0), true, 130, 70},   // reversed: from the other edge
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        ProgressTimer* t = timer(root);
        t->setType(ProgressTimer::Type::BAR);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setReverseDirection(c.reverse);
        // 40 percent of 80 is 32 pixels: from the left edge x 60 to 92 is lit, from the right edge
        // 108 to 140.
        t->setPercentage(40);
        render(root);
        EXPECT_TRUE(near(pixel(c.litX, 80), white)) << c.litX;
        EXPECT_TRUE(near(pixel(c.darkX, 80), black)) << c.darkX;
        EXPECT_TRUE(near(pixel(c.litX, 115), white)) << "full height";
    }
}
