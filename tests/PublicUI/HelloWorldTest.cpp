/*
 * Runs the HelloWorld scene by itself and checks its result effect, its close item and the fish it
 * can add. The scene holds one layer, from which the tests reach everything else by node name,
 * type or tag. The effect needs many steps to play to its end before its final values can be read,
 * and the close item is tapped last because it ends the program.
 */
#include "PublicUIFixture.h"

#include "2d/Menu.h"
#include "base/Director.h"
#include "common/PublicUI/HelloWorld.h"
#include "FISH/FISHFishes.h"

using namespace cocos2d;

class HelloWorldTest : public PublicUITest {};

TEST_F(HelloWorldTest, PlaysTheResultEffectOnceAndClosesTheProgram)
{
    Scene* test = HelloWorld::createScene();
    harness->runScene(test);
    harness->step();
    ASSERT_EQ(test->getChildrenCount(), 1);
    Node* layer = test->getChildren().at(0);
    Node* effect = HeadlessHarness::find(layer, "js_dezhousuoha");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), Vec2(568, 320));
    EXPECT_EQ(effect->getContentSize(), Size(720, 440));
    EXPECT_FALSE(HeadlessHarness::find(effect, "DZResultNode/ResultKuang")->isVisible());

    // The start clip ends at frame 42 and holds there.
    harness->steps(80);
    // 80 steps go past the clip's end, so these are the values it holds, not ones read in passing.
    EXPECT_FLOAT_EQ(HeadlessHarness::find(effect, "Text_title")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(HeadlessHarness::find(effect, "Sprite_guang")->getRotation(), 180.0f);
    EXPECT_EQ(HeadlessHarness::find(effect, "Text_title")->getOpacity(), 255);

    // The close item, in a menu at (0, 0), sits at the bottom right and ends the program.
    Menu* menu = nullptr;
    for (Node* child : layer->getChildren())
        if ((menu = dynamic_cast<Menu*>(child)))
            break;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Vec2::ZERO);
    EXPECT_EQ(menu->getLocalZOrder(), 1);
    ASSERT_EQ(menu->getChildrenCount(), 1);
    auto* close = dynamic_cast<MenuItemImage*>(menu->getChildren().at(0));
    ASSERT_NE(close, nullptr);
    const Size item = close->getContentSize();
    // Half the item's size in from the corner: an item 40 by 40 would be centred at (1116, 20).
    EXPECT_EQ(close->getPosition(), Vec2(1136 - item.width / 2, item.height / 2));
    harness->touchBegan(centreOf(close));
    harness->touchEnded(Vec2(568, 320));
    // The end may be just requested or already carried out, so either flag counts; here both must
    // be unset.
    EXPECT_FALSE(Director::getInstance()->isEndRequested() || Director::getInstance()->hasEnded());
    tap(close);
    EXPECT_TRUE(Director::getInstance()->isEndRequested() || Director::getInstance()->hasEnded());
}

TEST_F(HelloWorldTest, AddsAFishOfTheGivenKind)
{
    Scene* test = HelloWorld::createScene();
    harness->runScene(test);
    harness->step();
    auto* layer = dynamic_cast<HelloWorld*>(test->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    layer->addFish(12);
    auto* fish = dynamic_cast<FISHFishes*>(layer->getChildByTag(HelloWorld::kFishTag));
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getKind(), 12);
    EXPECT_EQ(fish->getId(), 0);
    harness->steps(30); // swims its frames in a scene without physics
}
