// Both tables with everything a round can show at once (every area's own bet and total at the
// widest the backings hold, the recent points, the dealt cards and points, the five Niu Niu hands
// with their marks): the named parts that hold text or cards never cover one another.
#include "BettingSceneFixture.h"
#include "support/DelegateFeed.h"
#include "support/NodeBounds.h"

#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Layout.h"
#include "ui/TextAtlas.h"

#include <functional>

using nodebounds::addBox;
using nodebounds::Box;
using nodebounds::overlapsBetween;
using nodebounds::overlapsWithin;

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// Every own-bet and total label of the table shown with the widest value its backing holds.
void fillAreaLabels(Node* root, int areas)
{
    Node* labels = findNode(root, "layout_chipsin");
    ASSERT_NE(labels, nullptr);
    for (int i = 0; i < areas; ++i)
        for (int tag : {1001 + i, 1008 + i, 2001 + i, 2008 + i}) {
            Node* node = labels->getChildByTag(tag);
            ASSERT_NE(node, nullptr) << tag;
            node->setVisible(true);
            if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
                atlas->setString(tag < 2000 ? "50000" : "100000");
        }
}

// The area names and the labels over the areas, which nothing else may cover.
std::vector<Box> tableLabels(Node* root, int areas)
{
    std::vector<Box> boxes;
    Node* chipArea = findNode(root, "layout_chipArea");
    Node* labels = findNode(root, "layout_chipsin");
    for (int i = 0; i < areas; ++i) {
        Node* area = chipArea ? chipArea->getChildByTag(5001 + i) : nullptr;
        addBox(boxes, "name of area " + std::to_string(i), area ? findNode(area, "Text_name") : nullptr);
        addBox(boxes, "own bet of area " + std::to_string(i), labels->getChildByTag(1008 + i));
        addBox(boxes, "total of area " + std::to_string(i), labels->getChildByTag(2008 + i));
    }
    return boxes;
}

// A game server that takes the table's connection and never answers, so the table shows only
// what the test puts on it (a table left without a server could reach whatever listens on the
// default port).
const char* const kSilentServer = "timeout 60\n[server game]\nport 0\nexpect_timeout 50\nexpect 9999\n";
const char* const kSilentServerTwice = "timeout 60\n[server game]\nport 0\nconnections 2\nexpect_timeout 50\nexpect 9999\n";

template <class Table> Table* openTable(HeadlessHarness& harness, Scene* scene)
{
    harness.runScene(scene);
    auto* table = dynamic_cast<Table*>(scene->getChildren().at(0));
    for (int i = 0; i < 10; ++i)
        harness.step();
    return table;
}

std::vector<Box> areaPanels(Node* root, int areas)
{
    std::vector<Box> boxes;
    Node* chipArea = findNode(root, "layout_chipArea");
    for (int i = 0; i < areas; ++i)
        addBox(boxes, "area " + std::to_string(i), chipArea ? chipArea->getChildByTag(5001 + i) : nullptr);
    return boxes;
}

// Each area's light covers exactly its area, wherever its anchor puts the chips.
void expectLightsOverTheirAreas(Node* root, int areas)
{
    Node* lights = findNode(root, "Layout_flashlight");
    Node* chipArea = findNode(root, "layout_chipArea");
    for (int i = 0; i < areas; ++i) {
        Rect light = nodebounds::ownWorldRect(lights->getChildByTag(3001 + i));
        Rect area = nodebounds::ownWorldRect(chipArea->getChildByTag(5001 + i));
        EXPECT_TRUE(light.equals(area)) << nodebounds::describe({"light " + std::to_string(i), light}) << " "
                                        << nodebounds::describe({"area", area});
    }
}

// The panels that stay on the table, with their backgrounds and everything they hold.
std::vector<Box> tablePanels(Node* bankInfo, Node* history)
{
    std::vector<Box> boxes;
    addBox(boxes, "banker panel", findNode(bankInfo, "BankInfo"));
    addBox(boxes, "history panel", findNode(history, "History"));
    return boxes;
}

TEST_F(BettingSceneTest, BaccaratTableLabelsStripsAndDealtCardsDoNotOverlap)
{
    startPeer(kSilentServer);
    auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
    ASSERT_NE(table, nullptr);
    Node* root = table->getRootNode();
    fillAreaLabels(root, betting::kBaccaratAreas);
    std::vector<int> points = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9};
    table->getBankInfoNode()->setRecentPoints(points, points);
    BJLOutCardNode* cards = table->getOutCardNode();
    cards->setCards({1, 2, 3}, {14, 15, 16}, 6, 5);
    cards->showAllCards();
    cards->setVisible(true);
    harness->step();
    savePng("baccarat-layout.png");

    std::vector<Box> labels = tableLabels(root, betting::kBaccaratAreas);
    EXPECT_EQ(labels.size(), 21u);
    expectLightsOverTheirAreas(root, betting::kBaccaratAreas);
    EXPECT_EQ(joined(overlapsWithin(labels)), "");

    // The recent points belong to the banker panel, which keeps clear of the areas.
    Node* bankInfo = table->getBankInfoNode();
    std::vector<Box> strips;
    addBox(strips, "banker points", findNode(bankInfo, "ListView_zhuang"));
    addBox(strips, "player points", findNode(bankInfo, "ListView_xian"));
    ASSERT_EQ(strips.size(), 2u);
    std::vector<Box> panels = tablePanels(bankInfo, table->getHistoryNode());
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(joined(overlapsBetween(strips, labels)), "");
    EXPECT_EQ(joined(overlapsBetween(panels, areaPanels(root, betting::kBaccaratAreas))), "");
    EXPECT_EQ(joined(overlapsWithin(panels)), "");

    // The dealt hands lie over the table: their cards and texts cover no label and no panel.
    std::vector<Box> dealt;
    for (const char* name : {"Text_xian", "Text_zhuang", "Text_xianpos", "Text_zhuangpos"})
        addBox(dealt, name, findNode(cards, name));
    for (const char* hand : {"Panel_xian", "Panel_zhuang"})
        for (Node* card : findNode(cards, hand)->getChildren())
            addBox(dealt, std::string(hand) + " card " + std::to_string(card->getTag()), card);
    ASSERT_EQ(dealt.size(), 10u);
    EXPECT_EQ(joined(overlapsWithin(dealt)), "");
    EXPECT_EQ(joined(overlapsBetween(dealt, labels)), "");
    std::vector<Box> dealArea;
    addBox(dealArea, "deal panel", findNode(cards, "Panel_bg"));
    EXPECT_EQ(joined(overlapsBetween(dealArea, panels)), "");
}

// Each row of numbers the baccarat panels show (the recent points, the wins counted) has a word
// on its left saying whose they are.
TEST_F(BettingSceneTest, BaccaratNumbersSayWhoseTheyAre)
{
    startPeer(kSilentServer);
    auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
    ASSERT_NE(table, nullptr);
    table->getBankInfoNode()->setRecentPoints({9, 8, 7}, {1, 2, 3});
    table->getHistoryNode()->setHistory("e0a0i0e0");
    harness->step();
    // The visible texts reading exactly `word` in the tree of `panel`.
    const auto words = [](Node* panel, const std::string& word) {
        std::vector<Rect> found;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (!node->isVisible())
                return;
            if (auto* text = dynamic_cast<ui::Text*>(node); text && text->getString() == word)
                found.push_back(nodebounds::ownWorldRect(text));
            for (Node* child : node->getChildren())
                walk(child);
        };
        walk(panel);
        return found;
    };
    struct Row {
        Node* panel;
        const char* numbers;
        const char* word;
    } rows[] = {{table->getBankInfoNode(), "ListView_zhuang", "庄"}, {table->getBankInfoNode(), "ListView_xian", "闲"},
                {table->getHistoryNode(), "Text_zhuangjushu", "庄"}, {table->getHistoryNode(), "Text_xianjushu", "闲"},
                {table->getHistoryNode(), "Text_pingjushu", "和"}};
    for (const Row& row : rows) {
        std::vector<Box> numbers;
        addBox(numbers, row.numbers, findNode(row.panel, row.numbers));
        ASSERT_EQ(numbers.size(), 1u) << row.numbers;
        const Rect& box = numbers[0].rect;
        bool said = false;
        for (const Rect& word : words(row.panel, row.word))
            said = said || (word.getMaxX() <= box.getMinX() && box.getMinX() - word.getMaxX() < 30 &&
                            word.getMidY() > box.getMinY() && word.getMidY() < box.getMaxY());
        EXPECT_TRUE(said) << row.numbers << " has no " << row.word << " on its left";
    }
}

// The banker application's button has no pictures: its face and title show whether it can be
// pressed (a player without the coins the room asks of a banker cannot apply), so a click on it
// is not taken for a click that missed.
template <class Table>
void expectApplyButtonLooksAsItActs(HeadlessHarness& harness, Table* table, const std::string& state, const std::string& newRound)
{
    Node* root = table->getRootNode();
    auto* button = dynamic_cast<ui::Button*>(findNode(root, "Button_shenqingshangzhuang"));
    ASSERT_NE(button, nullptr);
    auto* face = dynamic_cast<ui::Layout*>(button->getChildByName("Panel_face"));
    ASSERT_NE(face, nullptr);
    for (const char* gold : {"500", "5000", "500"}) {
        ASSERT_TRUE(feedMessage(*table->getDelegate(), std::string("1@demo&10001&0&") + gold + "&0&2500"));
        ASSERT_TRUE(feedMessage(*table->getDelegate(), table->getDelegate()->getRoomInfo().getGameState() ? newRound : state));
        harness.step();
        const bool enabled = std::string(gold) == "5000"; // the room asks 1000 of a banker
        EXPECT_EQ(button->isEnabled(), enabled) << gold;
        EXPECT_EQ(face->getBackGroundColorOpacity() == 255, enabled) << gold;
        EXPECT_EQ(button->getTitleColor() == Color3B::WHITE, enabled) << gold;
    }
}

TEST_F(BettingSceneTest, TheApplyBankerButtonLooksAsItActs)
{
    const std::string config = kConfig;
    startPeer(kSilentServerTwice);
    {
        auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
        ASSERT_NE(table, nullptr);
        const std::string areas = "&-9#1000000#0#0&100000,100000,100000,100000,100000,100000,100000";
        expectApplyButtonLooksAsItActs(*harness, table, "5@0&12&3&7731&" + config + areas + "&0,0,0,0,0,0,0&5877&e2a1i3a1",
                                       "12@5&7731&" + config + areas);
    }
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    expectApplyButtonLooksAsItActs(*harness, table, "5@0&12&3&8841&" + config + "&-9#1000000#0#0&0&0,0,0,0&0a53",
                                   "12@5&8841&" + config + "&-9#1000000#0#0&0");
}

TEST_F(BettingSceneTest, NiuniuHandsKeepClearOfTheAreaLabelsAndThePanels)
{
    startPeer(kSilentServer);
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    Node* root = table->getRootNode();
    fillAreaLabels(root, betting::kNiuniu2Areas);
    for (int k = 0; k < 5; ++k) {
        NN2HandCardNode* plain = table->getHandNode(k);
        plain->setVisible(true);
        plain->setResultVisible(true);
        for (int j = 0; j < 5; ++j) {
            plain->setCard(j, 1 + 5 * k + j);
            plain->setCardVisible(j, true);
        }
        table->getTypedHandNode(k)->setNiuType(10);
    }
    // The banker's light and the lights of the areas, as the result shows them.
    for (int tag = 3001; tag <= 3005; ++tag)
        findNode(root, "Layout_flashlight")->getChildByTag(tag)->setVisible(true);
    harness->step();
    savePng("niuniu-layout.png");

    std::vector<Box> labels = tableLabels(root, betting::kNiuniu2Areas);
    EXPECT_EQ(labels.size(), 12u);
    expectLightsOverTheirAreas(root, betting::kNiuniu2Areas);
    EXPECT_EQ(joined(overlapsWithin(labels)), "");
    std::vector<Box> panels = tablePanels(table->getBankInfoNode(), table->getHistoryNode());
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(joined(overlapsBetween(panels, areaPanels(root, betting::kNiuniu2Areas))), "");

    // A hand is shown on one of its two nodes; each form keeps clear of the labels and panels.
    for (bool typed : {false, true}) {
        std::vector<Box> hands;
        for (int k = 0; k < 5; ++k) {
            Node* hand = typed ? static_cast<Node*>(table->getTypedHandNode(k)) : table->getHandNode(k);
            table->getHandNode(k)->setVisible(!typed);
            table->getTypedHandNode(k)->setVisible(typed);
            addBox(hands, (typed ? "typed hand " : "hand ") + std::to_string(k), hand);
        }
        ASSERT_EQ(hands.size(), 5u);
        EXPECT_EQ(joined(overlapsWithin(hands)), "");
        EXPECT_EQ(joined(overlapsBetween(hands, labels)), "");
        EXPECT_EQ(joined(overlapsBetween(hands, panels)), "");
    }
    // The banker's hand lies between the areas and the panels, inside none of them.
    std::vector<Box> banker;
    addBox(banker, "banker hand", table->getTypedHandNode(0));
    EXPECT_EQ(joined(overlapsBetween(banker, areaPanels(root, betting::kNiuniu2Areas))), "");
    // The banker's light marks the banker's hand and leaves the panels' texts alone.
    std::vector<Box> bankerLight;
    addBox(bankerLight, "banker light", findNode(root, "Sprite_banker"));
    EXPECT_EQ(joined(overlapsBetween(bankerLight, panels)), "");
    EXPECT_EQ(joined(overlapsBetween(bankerLight, labels)), "");
}

// Every area heaped with as many chips as it shows (ten of each of the six): no chip covers a
// name, an own bet or a total.
template <class Table> void expectChipsClearOfTheLabels(HeadlessHarness& harness, Table* table, const std::string& snapshot,
                                                        int areas)
{
    ASSERT_TRUE(feedMessage(*table->getDelegate(), snapshot));
    Node* root = table->getRootNode();
    fillAreaLabels(root, areas);
    harness.step();
    EXPECT_EQ(table->chipSpriteCount(), areas * TableChips::kMostSpritesPerArea);
    std::vector<Box> chips;
    int n = 0;
    for (Node* chip : findNode(root, "Node_newchip")->getChildren())
        addBox(chips, "chip " + std::to_string(n++), chip);
    EXPECT_EQ(joined(overlapsBetween(chips, tableLabels(root, areas))), "");
    std::vector<Box> panels = areaPanels(root, areas);
    for (const Box& chip : chips) {
        bool inside = false;
        for (const Box& area : panels)
            inside = inside || nodebounds::contains(area.rect, chip.rect);
        EXPECT_TRUE(inside) << nodebounds::describe(chip) << " lies on no area";
    }
}

TEST_F(BettingSceneTest, TableChipsLeaveTheAreaNamesAndAmountsReadable)
{
    std::string heaps;
    for (int area = 0; area < betting::kBaccaratAreas; ++area)
        heaps += std::string(area ? ";" : "") + "10,10,10,10,10,10";
    startPeer(kSilentServerTwice);
    {
        auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
        ASSERT_NE(table, nullptr);
        expectChipsClearOfTheLabels(*harness, table,
                                    std::string("5@1&15&9&7731&") + kConfig + "&-9#0#0#0&9,9,9,9,9,9,9&0,0,0,0,0,0,0&&&0,0,0,0,0,0,0&" + heaps,
                                    betting::kBaccaratAreas);
        savePng("baccarat-chips.png");
    }
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    expectChipsClearOfTheLabels(*harness, table,
                                std::string("5@1&15&9&8841&") + kConfig + "&-9#0#0#0&0&0,0,0,0&&0,0,0,0&" + heaps,
                                betting::kNiuniu2Areas);
    savePng("niuniu-chips.png");
}

// The chips of each table's live play: the scene's boxes after every step of the sync.
std::vector<Box> chipBoxes(Node* root)
{
    std::vector<Box> chips;
    int n = 0;
    for (Node* chip : findNode(root, "Node_newchip")->getChildren())
        addBox(chips, "chip " + std::to_string(n++), chip);
    return chips;
}

// What a table's server says in a round played live: the round's opening, the bet start, and
// what others bet into `area` (a bet update of one count per chip) or into every area.
struct LiveRound {
    std::string newRound;
    std::string betUpdateHead; // "16@<limits>&0&"
    int areas;
    std::string result;
};

std::string chipCounts(int areas, int onlyArea, int each)
{
    std::string counts;
    for (int area = 0; area < areas; ++area) {
        counts += area ? ";" : "";
        for (int chip = 0; chip < betting::kChipCount; ++chip)
            counts += std::string(chip ? "," : "") + std::to_string(onlyArea < 0 || onlyArea == area ? each : 0);
    }
    return counts;
}

// Three rounds in a row of own bets confirmed one by one and others' bets coming in through the
// sync, heaped on one area then on all, in a room whose largest chips carry values wider than
// their pictures: no chip ever covers a name, an own bet or a total, at any step of the sync.
template <class Table> void expectLiveChipsClearOfTheLabels(HeadlessHarness& harness, Table* table, const LiveRound& round,
                                                            int heapedArea)
{
    Node* root = table->getRootNode();
    const char* const values[betting::kChipCount] = {"10", "50", "100", "500", "100000", "1234567"};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(feedMessage(*table->getDelegate(), round.newRound));
        ASSERT_TRUE(feedMessage(*table->getDelegate(), "15@20"));
        harness.step();
        for (int bet = 0; bet < 24; ++bet) {
            ASSERT_TRUE(feedMessage(*table->getDelegate(),
                                    "14@1&" + std::to_string(heapedArea) + "&" + values[bet % betting::kChipCount]));
            if (bet % 6 == 5) {
                ASSERT_TRUE(feedMessage(*table->getDelegate(), round.betUpdateHead + chipCounts(round.areas, heapedArea, 2)));
            }
            harness.step();
        }
        ASSERT_TRUE(feedMessage(*table->getDelegate(), round.betUpdateHead + chipCounts(round.areas, -1, 3)));
        fillAreaLabels(root, round.areas);
        for (int frame = 0; frame < 40; ++frame) {
            harness.advance(0.05f);
            ASSERT_EQ(joined(overlapsBetween(chipBoxes(root), tableLabels(root, round.areas))), "")
                << "round " << r << ", frame " << frame;
        }
        EXPECT_GE(table->getTableChips().sprites(heapedArea), 40);
        ASSERT_TRUE(feedMessage(*table->getDelegate(), round.result));
        harness.advance(3.0f);
        EXPECT_EQ(joined(overlapsBetween(chipBoxes(root), tableLabels(root, round.areas))), "") << "round " << r << " result";
    }
}

TEST_F(BettingSceneTest, ChipsBetLiveLeaveTheAreaNamesAndAmountsReadable)
{
    std::string config = kConfig;
    config.replace(config.find("1000,5000"), 9, "100000,1234567");
    startPeer(kSilentServerTwice);
    {
        auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
        ASSERT_NE(table, nullptr);
        const std::string areas = "&-9#1000000#0#0&100000,100000,100000,100000,100000,100000,100000";
        ASSERT_TRUE(feedMessage(*table->getDelegate(), "1@demo&10001&0&500000&0"));
        ASSERT_TRUE(feedMessage(*table->getDelegate(), "5@0&12&3&7731&" + config + areas + "&0,0,0,0,0,0,0&5877&e2a1i3a1"));
        const LiveRound round{"12@5&7731&" + config + areas, "16@100000,100000,100000,100000,100000,100000,100000&0&",
                              betting::kBaccaratAreas, "20@15&e0&67&1,18;33,13;0;0;0;0;500000;0"};
        for (int area : {1, 5})
            expectLiveChipsClearOfTheLabels(*harness, table, round, area);
        savePng("baccarat-live-chips.png");
    }
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(feedMessage(*table->getDelegate(), "1@demo&10001&0&500000&0&2500"));
    ASSERT_TRUE(feedMessage(*table->getDelegate(), "5@0&12&3&8841&" + config + "&-9#1000000#0#0&0&0,0,0,0&0a53"));
    const LiveRound round{"12@5&8841&" + config + "&-9#1000000#0#0&0", "16@1200&0&", betting::kNiuniu2Areas,
                          "20@15&0&13,26,39,52,23,10,0,1;1,15,29,43,5,5,0,0;2,16,30,44,20,1,0,0;3,17,31,45,7,0,0,0;"
                          "4,18,32,46,10,2,0,0;0;0;0;0;500000;0"};
    expectLiveChipsClearOfTheLabels(*harness, table, round, 0);
    savePng("niuniu-live-chips.png");
}

// Each tip (a new banker, a reconnection, the bets' start) lies where it covers no area's name,
// own bet or total while it shows and fades.
template <class Table>
void expectTipsClearOfTheLabels(HeadlessHarness& harness, Table* table, int areas, const std::string& reconnectedState,
                                const std::string& newBankerRound)
{
    Node* root = table->getRootNode();
    fillAreaLabels(root, areas);
    const std::vector<Box> labels = tableLabels(root, areas);
    for (const std::string& message : {reconnectedState, std::string("15@20"), newBankerRound}) {
        ASSERT_TRUE(feedMessage(*table->getDelegate(), message));
        fillAreaLabels(root, areas);
        harness.advance(1.0f);
        std::vector<Box> tip;
        addBox(tip, "tip", findNode(root, "Sprite_flag"));
        ASSERT_EQ(tip.size(), 1u) << message.substr(0, 3) << " shows a tip";
        EXPECT_EQ(joined(overlapsBetween(tip, labels)), "") << message.substr(0, 3);
    }
}

TEST_F(BettingSceneTest, TipsLeaveTheAreaNamesAndAmountsReadable)
{
    const std::string config = kConfig;
    startPeer(kSilentServerTwice);
    {
        auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
        ASSERT_NE(table, nullptr);
        const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
        expectTipsClearOfTheLabels(*harness, table, betting::kBaccaratAreas,
                                   "5@1&15&9&7731&" + config + "&-9#0#0#0&" + areas + "&0,0,0,0,0,0,0&&&0,0,0,0,0,0,0&;;;;;;",
                                   "12@5&7731&" + config + "&20001#900000#0#0&" + areas);
        savePng("baccarat-tip.png");
    }
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    expectTipsClearOfTheLabels(*harness, table, betting::kNiuniu2Areas,
                               "5@1&15&9&8841&" + config + "&-9#0#0#0&0&0,0,0,0&&0,0,0,0&;;;",
                               "12@5&8841&" + config + "&20001#900000#0#0&0");
    savePng("niuniu-tip.png");
}

// A snapshot that counts the chips already on the table keeps their sprites (a flood of snapshots
// would make and place every chip again for each); one that counts others lays them afresh.
TEST_F(BettingSceneTest, ASnapshotOfTheChipsShownKeepsTheirSprites)
{
    startPeer(kSilentServerTwice);
    auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
    ASSERT_NE(table, nullptr);
    auto snapshot = [](const char* heap) {
        std::string heaps;
        for (int area = 0; area < betting::kBaccaratAreas; ++area)
            heaps += std::string(area ? ";" : "") + heap;
        return std::string("5@1&15&9&7731&") + kConfig + "&-9#0#0#0&9,9,9,9,9,9,9&0,0,0,0,0,0,0&&&0,0,0,0,0,0,0&" + heaps;
    };
    Node* chips = findNode(table->getRootNode(), "Node_newchip");
    ASSERT_NE(chips, nullptr);
    ASSERT_TRUE(feedMessage(*table->getDelegate(), snapshot("1,2,0,0,0,1")));
    ASSERT_EQ(table->chipSpriteCount(), 4 * betting::kBaccaratAreas);
    chips->getChildren().at(0)->setName("laid before");
    for (int again = 0; again < 50; ++again)
        ASSERT_TRUE(feedMessage(*table->getDelegate(), snapshot("1,2,0,0,0,1")));
    EXPECT_EQ(table->chipSpriteCount(), 4 * betting::kBaccaratAreas);
    EXPECT_NE(chips->getChildByName("laid before"), nullptr) << "the same chips are not laid again";
    ASSERT_TRUE(feedMessage(*table->getDelegate(), snapshot("1,2,0,0,0,2")));
    EXPECT_EQ(table->chipSpriteCount(), 5 * betting::kBaccaratAreas);
    EXPECT_EQ(chips->getChildByName("laid before"), nullptr) << "other chips are laid afresh";
}

// The panel's background is opaque and everything the panel shows lies on it, so the table
// never shows through its texts.
void expectOpaqueBackground(Node* panel, const char* rootName, const char* backgroundName)
{
    Node* root = findNode(panel, rootName);
    auto* background = dynamic_cast<ui::Layout*>(findNode(root, backgroundName));
    ASSERT_NE(background, nullptr) << rootName;
    EXPECT_EQ(static_cast<int>(background->getBackGroundColorOpacity()), 255) << rootName;
    const Rect back = nodebounds::ownWorldRect(background);
    for (const Box& box : nodebounds::visibleBoxes(root))
        EXPECT_TRUE(nodebounds::contains(back, box.rect))
            << rootName << ": " << nodebounds::describe(box) << " outside " << nodebounds::describe({backgroundName, back});
}

TEST_F(BettingSceneTest, PanelsShowTheirTextsOnOpaqueBackgrounds)
{
    const std::vector<std::string> ids = {"10001", "20001"}, texts = {"demo", "robot1"};
    startPeer(kSilentServerTwice);
    {
    auto* table = openTable<BJLGameScene>(*harness, BJLGameScene::createScene());
        ASSERT_NE(table, nullptr);
        table->getBankInfoNode()->setRecentPoints({9, 8, 7}, {1, 2, 3});
        table->getBankInfoNode()->setBankerList(ids, texts);
        table->getPlayerListNode()->setPlayers(ids, texts);
        table->getRoomInfoNode()->setLimits(1000000, 100000, 100000);
        table->getLuziNode()->setHistory("a1b2c3");
        table->getResultLayer()->setResultValues(100000, 500, -100000, 0);
        expectOpaqueBackground(table->getBankInfoNode(), "BankInfo", "Sprite_bg");
        expectOpaqueBackground(table->getHistoryNode(), "History", "Sprite_bg");
        expectOpaqueBackground(table->getPlayerListNode(), "PlayerList", "Sprite_bg");
        expectOpaqueBackground(table->getRoomInfoNode(), "RoomInfo", "Sprite_bg");
        expectOpaqueBackground(table->getLuziNode(), "Luzi", "Sprite_bg");
        expectOpaqueBackground(table->getResultLayer(), "Result", "Panel_frame");
    }
    auto* table = openTable<NN2GameScene>(*harness, NN2GameScene::createScene());
    ASSERT_NE(table, nullptr);
    table->getBankInfoNode()->setBankerList(ids, texts);
    table->getResultLayer()->setResultValues(100000, 500, -100000, 0);
    expectOpaqueBackground(table->getBankInfoNode(), "BankInfo", "Sprite_bg");
    expectOpaqueBackground(table->getHistoryNode(), "History", "Sprite_bg");
    expectOpaqueBackground(table->getResultLayer(), "Result", "Panel_frame");
    table->getPlayerListNode()->setPlayers(ids, texts);
    table->getRoomInfoNode()->setLimits(1000000, 100000, 100000);
    expectOpaqueBackground(table->getPlayerListNode(), "PlayerList", "Sprite_bg");
    expectOpaqueBackground(table->getRoomInfoNode(), "RoomInfo", "Sprite_bg");
}

} // namespace
