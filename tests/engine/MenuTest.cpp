/*
 * Drives a menu with simulated touches and checks which item answers, how it looks while pressed,
 * and which touches go on to the node underneath. The fixture puts the menu above a node that
 * claims and counts every touch reaching it, so a count of zero means the menu swallowed the
 * touch. Activations are recorded by the item's callback in a list of senders. Both records last
 * for a whole test, so tests that loop over cases reset what they compare exactly.
 */
#include "2d/Menu.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A scene with a node below that records the touches reaching it, and a menu at (0, 0) holding
// one 64 x 64 item (its pictures are missing files) centred at (100, 100).
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        h.runScene(scene);
        below = Node::create();
        scene->addChild(below, -1);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            // Claims the touch, though the menu, being drawn above, is asked first.
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

        item = MenuItemImage::create("no_such_close_normal.png", "no_such_close_selected.png",
                                     [this](Ref* sender) { senders.push_back(sender); });
        item->setPosition(Vec2(100, 100));
        menu = Menu::create(item, nullptr);
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu, 1);
        h.step();
    }

    HeadlessHarness h;
    Scene* scene = nullptr;
    Node* below = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    std::vector<Ref*> senders;
    int belowTouches = 0;
};

// The item covers 68 to 132 on both axes, so this point lies inside it and off its centre, while
// the next one is well outside.
const Vec2 kOnItem(110, 90);
const Vec2 kBesideItem(300, 300);

} // namespace

TEST_F(MenuTest, MissingPicturesShowPlaceholdersAndSizeTheItem)
{
    auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
    auto* selected = dynamic_cast<Sprite*>(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(normal->isPlaceholder());
    EXPECT_TRUE(selected->isPlaceholder());
    EXPECT_EQ(item->getContentSize(), normal->getContentSize());
    // Centre 100 less half of 64 gives the corner at 68.
    EXPECT_EQ(item->rect(), Rect(68, 68, 64, 64));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

TEST_F(MenuTest, ReleaseOverTheItemActivatesItOnceAndReleaseElsewhereNever)
{
    struct Case {
        const char* what;
        // The first point begins the touch and the last ends it; a path of two points has no
        // moves.
        std::vector<Vec2> path; // began, moves..., ended
        size_t activations;
    };
    // Release outside without moves is the case where only the end point can tell the menu that
    // the touch has left the item. In the drags, x = 200 is past the item's right edge at 132,
    // while (120, 110) is still on it.
    const Case cases[] = {
        {"tap", {kOnItem, kOnItem}, 1},
        {"wobble on the item", {kOnItem, Vec2(120, 110), kOnItem}, 1},
        {"drag off and release outside", {kOnItem, Vec2(200, 100), Vec2(250, 100)}, 0},
        {"drag off and back", {kOnItem, Vec2(200, 100), kOnItem}, 1},
        {"release outside without moves", {kOnItem, kBesideItem}, 0},
        {"begin beside, end on the item", {kBesideItem, kOnItem}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        senders.clear();
        h.touchBegan(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            h.touchMoved(c.path[i]);
        h.touchEnded(c.path.back());
        h.step();
        ASSERT_EQ(senders.size(), c.activations);
        if (c.activations) {
            EXPECT_EQ(senders[0], item);
        }
        EXPECT_FALSE(item->isSelected());
        // The menu has to be waiting again after every path, or the next case would start in the
        // middle of a touch.
        EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    }
}

TEST_F(MenuTest, PressedItemShowsItsSelectedPictureOnlyWhileTheTouchIsOnIt)
{
    h.touchBegan(kOnItem);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    h.touchMoved(kBesideItem);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    h.touchMoved(kOnItem);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // Cancelled while on the item and selected: the normal picture comes back, but unlike a
    // release here it does not activate.
    h.touchCancelled(kOnItem);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(senders.empty());
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedOthersPassThrough)
{
    h.tap(kOnItem);
    EXPECT_EQ(belowTouches, 0);
    h.tap(kBesideItem);
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusTakeNoTouch)
{
    struct Case {
        const char* what;
        bool itemEnabled, itemVisible, menuEnabled, menuVisible;
    };
    const Case cases[] = {
        {"disabled item", false, true, true, true},
        {"hidden item", true, false, true, true},
        {"disabled menu", true, true, false, true},
        {"hidden menu", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four flags are set in each case, so nothing switched off by the case before carries
        // over.
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        belowTouches = 0;
        h.touchBegan(kOnItem);
        EXPECT_FALSE(item->isSelected());
        h.touchEnded(kOnItem);
        // The list is never cleared in this test, so the single sender after the last tap also
        // shows that no case activated the item.
        EXPECT_TRUE(senders.empty());
        EXPECT_EQ(belowTouches, 1);
    }
    // The last case leaves the menu hidden; with everything on again the same tap must work, which
    // shows that the flags alone had stopped it.
    item->setEnabled(true);
    item->setVisible(true);
    menu->setEnabled(true);
    menu->setVisible(true);
    h.tap(kOnItem);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, ItemDisabledWhilePressedIsNotActivated)
{
    h.touchBegan(kOnItem);
    // The touch was claimed while the item was enabled, so being enabled has to be checked again
    // at the release.
    item->setEnabled(false);
    h.touchEnded(kOnItem);
    EXPECT_TRUE(senders.empty());
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    item->setCallback([this](Ref*) {
        senders.push_back(item);
        // Takes the menu out of the scene while its own item is still being activated. Neither is
        // used after this, as the removal may free them.
        menu->removeFromParent();
    });
    h.tap(kOnItem);
    h.step();
    EXPECT_EQ(senders.size(), 1u);
    // Only the recording node is left.
    EXPECT_EQ(scene->getChildrenCount(), 1);
    h.tap(kOnItem);
    // The first tap was swallowed by the menu; the second, at the same point, finds no menu and
    // reaches the node below.
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTest, ItemsFromAnArrayAnswerTopmostFirstAndTheMenuStartsCentred)
{
    std::vector<int> hits;
    Vector<MenuItem*> items;
    for (int i = 0; i < 2; ++i) {
        MenuItem* it = MenuItem::create([&hits, i](Ref*) { hits.push_back(i); });
        it->setContentSize(Size(40, 40));
        items.pushBack(it);
    }
    items.at(1)->setPosition(Vec2(20, 0)); // overlaps the first item's right half
    Menu* array = Menu::createWithArray(items);
    // Half of the 1136 x 640 design size.
    EXPECT_EQ(array->getPosition(), Vec2(568, 320));
    scene->addChild(array, 2);
    h.step();
    // Relative to the menu the first item spans x from -20 to 20 and the second from 0 to 40. So
    // +10 lies on both and goes to the second, and -10 lies on the first alone, which gives the
    // hits 1, 0.
    h.tap(Vec2(568 + 10, 320));  // on both: the later item is drawn on top
    h.tap(Vec2(568 - 10, 320));  // on the first only
    EXPECT_EQ(hits, (std::vector<int>{1, 0}));
}
