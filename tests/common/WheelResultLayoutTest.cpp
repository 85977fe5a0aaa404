// The wheel boards' result panels once they have come up with the widest amount a round pays:
// the won picture, its rate, its kind, the cup and the amount lie on the panel, apart from one
// another; the close button sits on the panel's corner, which it may overlap.  The amount is
// never written in exponent form.
#include "Animal/UI/AnimalResultLayer.h"
#include "Benz/UI/BenzResultLayer.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/NodeBounds.h"
#include "common/NodeHelpers.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace cocos2d;

namespace {

class WheelResultLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        HeadlessHarness::Options options;
        options.draw = std::getenv("QIX_WHEEL_PNG_DIR") != nullptr;
        harness = std::make_unique<HeadlessHarness>(options);
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        SoundPlayer::destroyInstance();
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    // The named parts of the panel keep apart and on the panel.
    void expectLaidOut(Node* layer, const std::vector<const char*>& parts, const char* png)
    {
        harness->advance(2.0f); // the panel's opening clip has played out
        if (const char* dir = std::getenv("QIX_WHEEL_PNG_DIR")) {
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + png)) << png;
        }
        Node* panel = findNode(layer, "Panel_layout");
        ASSERT_NE(panel, nullptr);
        std::vector<nodebounds::Box> boxes;
        for (const char* name : parts)
            nodebounds::addBox(boxes, name, findNode(panel, name));
        EXPECT_EQ(boxes.size(), parts.size());
        std::string overlaps;
        for (const std::string& line : nodebounds::overlapsWithin(boxes))
            overlaps += line + "\n";
        EXPECT_EQ(overlaps, "");
        const Rect back = nodebounds::ownWorldRect(panel);
        for (const nodebounds::Box& box : boxes)
            EXPECT_TRUE(nodebounds::contains(back, box.rect)) << nodebounds::describe(box) << " leaves the panel";
    }

    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
};

TEST_F(WheelResultLayout, AnimalResultPartsKeepApart)
{
    auto* layer = Animal::AnimalResultLayer::create(nullptr);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->showResult(1, 9999999.0f);
    EXPECT_EQ(layer->getAmount()->getString(), "9999999") << "never in exponent form";
    expectLaidOut(layer, {"Sprite_tubiao", "Sprite_beishu", "Sprite_type", "BitmapFontLabel_money", "Sprite_jiangbei"},
                  "animal-result-layout.png");
}

TEST_F(WheelResultLayout, BenzResultPartsKeepApart)
{
    auto* layer = Benz::BenzResultLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->setResult(1, 9999999.0f);
    layer->showResult();
    EXPECT_EQ(layer->getAmount()->getString(), "9999999") << "never in exponent form";
    expectLaidOut(layer, {"Sprite_tubiao", "Sprite_beishu", "AtlasLabel_money", "Sprite_bei"}, "benz-result-layout.png");
}

} // namespace
