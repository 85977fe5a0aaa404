// The Niu Niu and San Gong tables' layouts headless: every seat's turned hand with its hand-type
// picture keeps clear of the player's gold, the seats and their stakes, and the seats' tips (grab,
// no grab, offline) leave every name, address and stake readable while they show and fade.
#include "NN/NNGameScene.h"
#include "YE/YEGameScene.h"
#include "2d/Scene.h"
#include "GameHall/PlatformInfo.h"
#include "common/NodeHelpers.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeBounds.h"
#include "2d/Sprite.h"
#include "editor/CSLoader.h"
#include "renderer/MissingArt.h"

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

    // Every seat tip shown at once (as when the grab answers come one after the other) and
    // followed through its fade: a tip stands in the name's place while the name hides, and no
    // tip that still shows covers a name, an address, a stake or the gold.
    template <class Table> void expectTipsLeaveTextsReadable(Table* table, int kind, const std::string& png)
    {
        for (int v = 0; v < 5; ++v) {
            table->getSeatNode(v)->setVisible(true);
            table->getSeatNode(v)->setNickName("玩家名字");
            table->getSeatNode(v)->setAddress("广东深圳");
            table->showSeatBet(v, true);
            table->setSeatBet(v, 12345);
        }
        table->setRoomTitle("演示场", 0.05f);
        table->showMyGold(1000);
        harness->step();
        for (int v = 0; v < 5; ++v)
            table->getSeatNode(v)->showPrompt(kind);
        harness->step();
        for (int frame = 0; frame <= 100; frame += 10) {
            std::vector<nodebounds::Box> texts, tips;
            for (const char* name : {"Label_gold", "Text_gold", "Text_roomname"})
                nodebounds::addBox(texts, name, findNode(table, name));
            for (int v = 0; v < 5; ++v) {
                GrabSeatNode* seat = table->getSeatNode(v);
                Node* name = findNode(seat, "Text_id");
                ASSERT_NE(name, nullptr);
                const bool tipShows = seat->getPrompt()->isVisible() && seat->getPrompt()->getDisplayedOpacity() > 0;
                EXPECT_TRUE(name->isVisible() || tipShows) << "seat " << v << " says nothing at frame " << frame;
                std::string at = " " + std::to_string(v);
                if (name->isVisible())
                    nodebounds::addBox(texts, "name" + at, name);
                nodebounds::addBox(texts, "address" + at, findNode(seat, "Text_address"));
                nodebounds::addBox(texts, "stake" + at, table->betLabel(v));
                nodebounds::addBox(texts, "chip" + at, table->chipIcon(v));
                if (tipShows)
                    nodebounds::addBox(tips, "tip" + at, seat->getPrompt());
            }
            EXPECT_EQ(texts.size() + tips.size(), 23u) << "frame " << frame;
            if (frame == 0) {
                ASSERT_EQ(tips.size(), 5u);
                savePng(png.c_str());
            }
            for (const std::string& overlap : nodebounds::overlapsBetween(tips, texts))
                ADD_FAILURE() << "frame " << frame << ": " << overlap;
            for (const std::string& overlap : nodebounds::overlapsWithin(tips))
                ADD_FAILURE() << "frame " << frame << ": " << overlap;
            harness->steps(10, 0.03f);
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

TEST_F(GrabTableLayoutTest, SeatTipsLeaveEveryNameAddressAndStakeReadable)
{
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        auto* niuniu = NNGameScene::create();
        scene->addChild(niuniu);
        expectTipsLeaveTextsReadable(niuniu, kind, "nn-tips-" + std::to_string(kind) + ".png");
        niuniu->removeFromParent();
        auto* sangong = YEGameScene::create();
        scene->addChild(sangong);
        expectTipsLeaveTextsReadable(sangong, kind, "ye-tips-" + std::to_string(kind) + ".png");
        sangong->removeFromParent();
    }
}

// Every seat's stake (a long one) and the banker mark, wherever it stands, leave every name,
// address and the gold readable, and no stake runs into another seat's chip.
TEST_F(GrabTableLayoutTest, StakesAndTheBankerMarkLeaveNamesReadable)
{
    auto* niuniu = NNGameScene::create();
    scene->addChild(niuniu);
    auto* sangong = YEGameScene::create();
    scene->addChild(sangong);
    auto check = [this](auto* table) {
        table->showMyGold(123456.5f);
        std::vector<nodebounds::Box> texts;
        for (const char* name : {"Label_gold", "Text_gold"})
            nodebounds::addBox(texts, name, findNode(table, name));
        for (int v = 0; v < 5; ++v) {
            GrabSeatNode* seat = table->getSeatNode(v);
            seat->setVisible(true);
            seat->setNickName("玩家名字");
            seat->setAddress("广东深圳");
            table->showSeatBet(v, true);
            table->setSeatBet(v, 123456.5f);
        }
        harness->step();
        for (int v = 0; v < 5; ++v) {
            nodebounds::addBox(texts, "name " + std::to_string(v), findNode(table->getSeatNode(v), "Text_id"));
            nodebounds::addBox(texts, "address " + std::to_string(v), findNode(table->getSeatNode(v), "Text_address"));
        }
        std::vector<nodebounds::Box> stakes;
        for (int v = 0; v < 5; ++v) {
            nodebounds::addBox(stakes, "stake " + std::to_string(v), table->betLabel(v));
            nodebounds::addBox(stakes, "chip " + std::to_string(v), table->chipIcon(v));
        }
        ASSERT_EQ(stakes.size(), 10u);
        for (const std::string& overlap : nodebounds::overlapsBetween(stakes, texts))
            ADD_FAILURE() << overlap;
        for (const std::string& overlap : nodebounds::overlapsWithin(stakes))
            ADD_FAILURE() << overlap;
        for (int v = 0; v < 5; ++v) {
            table->showBankerMark(v, true);
            std::vector<nodebounds::Box> mark;
            nodebounds::addBox(mark, "banker mark at " + std::to_string(v), table->getBankerMark());
            ASSERT_EQ(mark.size(), 1u);
            for (const std::string& overlap : nodebounds::overlapsBetween(mark, texts))
                ADD_FAILURE() << overlap;
        }
    };
    check(niuniu);
    niuniu->setVisible(false);
    check(sangong);
}

// A stake reads as a plain number however large, never in exponent form.
TEST_F(GrabTableLayoutTest, StakesShowPlainDecimals)
{
    auto* table = NNGameScene::create();
    scene->addChild(table);
    const struct {
        float bet;
        const char* text;
    } cases[] = {{3, "3"}, {2.5f, "2.5"}, {1234567, "1234567"}, {2e15f, "0"}};
    for (const auto& c : cases) {
        table->setSeatBet(2, c.bet);
        EXPECT_EQ(table->betLabel(2)->getString(), c.text) << c.bet;
    }
}

// The phase hints and the hand-type effects say their words in their texts: the picture under a
// text draws no caption of its own that would cross it.
TEST_F(GrabTableLayoutTest, HintsAndHandTypeEffectsDrawOnlyTheirOwnWords)
{
    const struct {
        const char* file;
        const char* picture;
        const char* text;
    } cases[] = {
        {"Action/niuniu/nn_ts_fenzuzhong_1.csb", "Sprite_bg", "Text_hint"},
        {"Action/niuniu/nn_ts_dengdaixiazhu.csb", "Sprite_bg", "Text_hint"},
        {"Action/niuniu/nn_ts_kaishipinniu.csb", "Sprite_bg", "Text_hint"},
        {"Action/yeyeye/sg_ts_zhunbeikaipai.csb", "Sprite_bg", "Text_hint"},
        {"Action/niuniu/nn_xg_wuniu.csb", "wuniu", "Text_name"},
        {"Action/niuniu/nn_xg_jinniu.csb", "jinniu", "Text_name"},
        {"Action/yeyeye/sg_xg_zhadan.csb", "zhadan", "Text_name"},
        {"Action/yeyeye/sg_xg_sangong.csb", "sangong", "Text_name"},
    };
    for (const auto& c : cases) {
        Node* node = CSLoader::createNode(c.file);
        ASSERT_NE(node, nullptr) << c.file;
        scene->addChild(node);
        auto* picture = dynamic_cast<Sprite*>(findNode(node, c.picture));
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_EQ(picture->placeholderLettering(), missingart::Lettering::None) << c.file;
        EXPECT_NE(findNode(node, c.text), nullptr) << c.file;
    }
}

} // namespace
