// A baccarat table, headless, against a server that sends what a hostile or broken one would in
// one session: counts of billions, floods of warnings, results and lists, numbers that are not
// finite, text that is not UTF-8. Afterwards the table must still answer an ordinary message,
// with a bounded scene.
#include "BettingSceneFixture.h"

#include "BJL/BJLGameScene.h"

namespace {

// Counts the node itself plus its whole subtree by recursion, so a node without children gives 1.
// The node must not be null, since its children are read at once.
int countNodes(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

// Writes one script line per round, each ending in its own newline: with 300 rounds the warnings
// run from "warning number 0" to "warning number 299". Zero rounds give an empty text.
std::string repeated(const std::string& line, int times, const std::function<std::string(int)>& vary)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line + vary(i) + "\n";
    return out;
}

TEST_F(BettingSceneTest, AHostileSessionLeavesTheTableBoundedAndAnswering)
{
    const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    // Six chip counts, each the largest 32-bit signed int, so adding even two of them no longer
    // fits an int.
    const std::string heap = "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647";
    std::string heaps;
    // The semicolon goes in front of every heap but the first, so seven areas get six separators
    // and no empty eighth entry.
    for (int area = 0; area < 7; ++area)
        heaps += (area ? ";" : "") + heap;
    std::string players;
    for (int i = 0; i < 40; ++i)
        players += std::to_string(300000 + i) + ",name;";
    // The order of the script carries the test: the ordinary message is the last one sent, so
    // seeing it on the table means the flood in front of it did not stop the table. The bytes ff
    // and fe can never occur in valid UTF-8.
    startPeer(std::string("timeout 90\n[server game]\nport 0\nexpect_timeout 60\n") +
              "expect 1@701&demo\n"
              "send 1@demo&10001&0&5000&0\n"
              // A result-state snapshot whose every area holds billions of chips.
              "send 5@0&20&3&7731&" + kConfig + "&-9#1e308#nan#-inf&" + areas + "&0,0,0,0,0,0,0&58&e0&" +
              areas + "&" + heaps + "&1,17;34,13;nan;inf;-inf;1e308;-1e308;nan\n" +
              "send 16@" + areas + "&0&" + heaps + "\n" +
              repeated("send 254@warning number ", 300, [](int i) { return std::to_string(i); }) +
              "send 254@broken \xff\xfe text\n" +
              repeated("send 20@15&b3&85&1,17,5;34,13;nan;inf;-inf;1e308;-1e308;", 200,
                       [](int i) { return std::to_string(i); }) +
              "send 93@1&1,first\n" +
              repeated("send 94@1&" + players, 100, [](int) { return std::string(); }) +
              "send 254@the ordinary message\n"
              "wait 60000\n");
    Scene* scene = BJLGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* table = dynamic_cast<BJLGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(table, nullptr);

    // Gives an empty text when no top warning is there, so the check at the end fails with a
    // message and does not follow a null pointer.
    const auto warningText = [table] {
        Node* top = table->getChildByTag(UIWarning::kTopTag);
        auto* text = top ? dynamic_cast<ui::Text*>(HeadlessHarness::find(top, "UIWarning/Text_context")) : nullptr;
        return text ? text->getString() : std::string();
    };
    bool answered = false;
    int frames = 0, mostNodes = 0;
    // Runs until the message shows or 60 seconds of real time are over. The steady clock keeps
    // that limit even if the system time is changed meanwhile.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !answered && std::chrono::steady_clock::now() < until; ++frames) {
        harness->step();
        // The peak is taken after every frame, because nodes that are made and removed again
        // during the flood would not show in a count at the end.
        mostNodes = std::max(mostNodes, countNodes(scene));
        // Looks through all warnings shown and not just the top one, as the message may stand in
        // any of them. Once found, the answer stays true.
        for (Node* child : table->getChildren())
            if (auto* warning = dynamic_cast<UIWarning*>(child))
                if (auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(warning, "UIWarning/Text_context")))
                    answered |= text->getString() == "the ordinary message";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered) << "the ordinary message after the flood is still shown";
    EXPECT_LT(mostNodes, 3000) << "no message may make nodes without bound";
    int warnings = 0;
    for (Node* child : table->getChildren())
        warnings += dynamic_cast<UIWarning*>(child) != nullptr;
    EXPECT_LE(warnings, UIWarning::kMostShown);
    // The snapshot claimed billions of chips for each area, so a sprite for each chip would break
    // this limit at once.
    for (int area = 0; area < 7; ++area)
        EXPECT_LE(table->getTableChips().sprites(area), TableChips::kMostSpritesPerArea) << area;
    EXPECT_LE(table->getDelegate()->getRoomInfo().playerListIds.size(), betting::kMostListedPlayers);
    EXPECT_NE(warningText(), "");
    RecordProperty("frames", frames);
    RecordProperty("most_nodes", mostNodes);
}

} // namespace
