// The result panels of Zha Jin Hua, show hand and hold'em, headless: every result replaces the rows shown,
// never more than the table's seats, and amounts read as plain decimals.
#include "support/NodeBounds.h"

#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "DZ/DZUIResultLayer.h"
#include "JH/JHUIResultLayer.h"
#include "SH/SHUIResultLayer.h"
#include "common/CocosNet/CCSocketServer.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Gives each test a running scene that finds the real layouts and fonts, and takes the shared
// instances down again so that no test inherits what another has loaded.
class CardTableResultLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        // The harness with its scene goes first, in the reverse order of SetUp, so the nodes are
        // gone before the singletons they were loaded through.
        harness.reset();
        CCSocketServer::destroyInstance();
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    std::unique_ptr<HeadlessHarness> harness;
    // Not owned here: the scene is autoreleased and lives on because the harness runs it, so the
    // pointer is of no use after the harness is reset.
    Scene* scene = nullptr;
};

TEST_F(CardTableResultLayerTest, EachResultReplacesTheRowsAndAmountsArePlainDecimals)
{
    // One row per panel. The creation is wrapped in a function so that each panel is built inside
    // the loop, after the one before it was removed. The id is in column 0 for both, while the
    // amount is in column 2 of three or column 3 of four.
    struct Case {
        const char* table;
        std::function<CardTableResultLayer*()> create;
        int idColumn, amountColumn, columns;
    } cases[] = {{"jinhua", [] { return JHUIResultLayer::create(); }, 0, 2, 3},
                 {"showhand", [] { return SHUIResultLayer::create(); }, 0, 3, 4}};
    for (const Case& c : cases) {
        CardTableResultLayer* result = c.create();
        scene->addChild(result);
        result->setPlayerIds({10001, 20001, 20002});
        // Amounts of a million and more are chosen because a short float format such as %g would
        // turn 1500000 into 1.5e+06.
        result->setAmounts({1500000, -1e6f, 0.5f});
        EXPECT_EQ(result->columnTexts(c.amountColumn), (std::vector<std::string>{"1500000", "-1000000", "0.5"}))
            << c.table;
        result->open();
        // The baseline is taken after the first opening, so whatever opening adds is already in
        // it. From there, one node left over per result would add up to 200.
        const int nodes = nodebounds::countNodes(result);
        for (int hand = 0; hand < 200; ++hand) {
            result->setPlayerIds({10001, 20001, 20002});
            result->setAmounts({1500000, -1e6f, 0.5f});
            result->open();
        }
        EXPECT_EQ(nodebounds::countNodes(result), nodes) << c.table << ": 200 results show one result's rows";
        EXPECT_EQ(result->columnTexts(c.idColumn), (std::vector<std::string>{"10001", "20001", "20002"})) << c.table;

        // A list longer than the table's five seats shows its first five rows in every column.
        result->setPlayerIds(std::vector<int>(50, 7));
        result->setAmounts(std::vector<float>(50, 2.25f));
        for (int column = 0; column < c.columns; ++column)
            EXPECT_EQ(result->columnTexts(column).size(), static_cast<size_t>(CardTableResultLayer::kMaxRows))
                << c.table << " column " << column;
        // 2.25 has an exact float value, so the text can be compared as it is. The last entry is
        // the fifth row, which shows that the cut list is filled to its end.
        EXPECT_EQ(result->columnTexts(c.amountColumn).back(), "2.25");
        result->removeFromParent();
    }
}

// The show-hand and hold'em lists number their rows in the server's order, winner or not, so
// that column is headed as row numbers and not as a placing.
TEST_F(CardTableResultLayerTest, TheRowNumbersAreNotHeadedAsPlacings)
{
    SHUIResultLayer* showhand = SHUIResultLayer::create();
    DZUIResultLayer* holdem = DZUIResultLayer::create();
    // The casts give both panels the same type, without which the braced list would not compile.
    for (Node* layer : {static_cast<Node*>(showhand), static_cast<Node*>(holdem)})
        scene->addChild(layer);
    showhand->setPlayerIds({10001, 20001, 20002});
    showhand->setAmounts({-5, 10, -5});
    // The amount of 10 stands in the second row. A placing would read 1 there, a row number reads
    // 2.
    EXPECT_EQ(showhand->columnTexts(2), (std::vector<std::string>{"1", "2", "3"})) << "the winner's row reads 2";
    for (const auto& heading : {std::make_pair(static_cast<Node*>(showhand), "Label_rank"),
                                std::make_pair(static_cast<Node*>(holdem), "Text_head_rank1")}) {
        auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(heading.first, heading.second));
        // Stops here if the layout has no text node of that name, since the next line follows the
        // pointer.
        ASSERT_NE(text, nullptr) << heading.second;
        EXPECT_EQ(text->getString(), "序号") << heading.second;
    }
}

} // namespace
