// The Niu Niu and San Gong tables' layouts headless: every seat's turned hand with its hand-type
// picture keeps clear of the player's gold, the seats and their stakes.
#include "NN/NNGameScene.h"
#include "YE/YEGameScene.h"
#include "2d/Scene.h"
#include "GameHall/PlatformInfo.h"
#include "common/NodeHelpers.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class GrabTableLayoutTest : public HeadlessTableFixture {
protected:
    GrabTableLayoutTest() : HeadlessTableFixture("QIX_GRAB_PNG_DIR") {}
    void SetUp() override
    {
        HeadlessTableFixture::SetUp();
        // Nothing listens on port 1 of the loopback address: no message comes to the table.
        PlatformInfo::getInstance()->setIp("127.0.0.1");
        PlatformInfo::getInstance()->setPort(1);
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }

    // Each seat's hand (with its type picture) against the gold, every seat and every stake.
    template <class Table, class HandOf> void expectHandsClear(Table* table, HandOf handOf)
    {
        std::vector<nodebounds::Box> parts;
        for (const char* name : {"Label_gold", "Text_gold"})
            nodebounds::addBox(parts, name, findNode(table, name));
        for (int v = 0; v < 5; ++v) {
            nodebounds::addBox(parts, "seat " + std::to_string(v), table->getSeatNode(v));
            for (int tag : {1101 + v, 1201 + v}) {
                Node* stake = findByTag(table, tag);
                ASSERT_NE(stake, nullptr) << tag;
                stake->setVisible(true);
                nodebounds::addBox(parts, stake->getName(), stake);
            }
        }
        ASSERT_EQ(parts.size(), 17u);
        for (int v = 0; v < 5; ++v) {
            std::vector<nodebounds::Box> hand;
            nodebounds::addBox(hand, "hand " + std::to_string(v), handOf(v));
            ASSERT_EQ(hand.size(), 1u);
            for (const std::string& overlap : nodebounds::overlapsBetween(hand, parts))
                ADD_FAILURE() << overlap;
        }
    }

    Scene* scene = nullptr;
};

TEST_F(GrabTableLayoutTest, NiuNiuHandsAndTheirTypesKeepClearOfTheGoldSeatsAndStakes)
{
    auto* table = NNGameScene::create();
    scene->addChild(table);
    for (int v = 0; v < 5; ++v) {
        table->getSeatNode(v)->setVisible(true);
        table->getSeatNode(v)->setNickName("玩家");
        NNHandCardNode2* hand = table->getNiuHandNode(v);
        hand->setVisible(true);
        hand->setCardsVisible(true);
        hand->showNiuType(v == 1 ? 11 : 7); // the golden picture is wider, the others taller
    }
    harness->advance(2.0f, 1.0f / 30);
    expectHandsClear(table, [table](int v) { return table->getNiuHandNode(v); });
    savePng("nn-hands-layout.png");
}

TEST_F(GrabTableLayoutTest, SanGongHandsAndTheirTypesKeepClearOfTheGoldSeatsAndStakes)
{
    auto* table = YEGameScene::create();
    scene->addChild(table);
    for (int v = 0; v < 5; ++v) {
        table->getSeatNode(v)->setVisible(true);
        table->getSeatNode(v)->setNickName("玩家");
        YEHandCardNode* hand = table->getHandNode(v);
        hand->setVisible(true);
        hand->setCardsVisible(true);
        hand->setHandType(v == 1 ? 12 : 9); // points, and a bomb
    }
    harness->advance(2.0f, 1.0f / 30);
    expectHandsClear(table, [table](int v) { return table->getHandNode(v); });
    savePng("ye-hands-layout.png");
}

} // namespace
