#include "ActionTestSupport.h"
#include "base/ccLog.h"
#include <functional>
#include <string>
#include <vector>

namespace actiontest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A chain of links, each a move or a delay followed by a callback that runs the next link, the
// way games step a car, a lamp run or a counter.  Returns the frames from the one that started
// the chain to the one in which the last link's callback ran.
class Chain {
public:
    Chain(Node* node, std::vector<float> durations, bool moves)
        : _node(node), _durations(std::move(durations)), _moves(moves)
    {
    }
    void runNext()
    {
        if (_next == _durations.size()) {
            _done = true;
            return;
        }
        const float u = _durations[_next++];
        FiniteTimeAction* link = _moves ? static_cast<FiniteTimeAction*>(MoveBy::create(u, Vec2(1.0f, 0.0f)))
                                        : static_cast<FiniteTimeAction*>(DelayTime::create(u));
        _node->runAction(Sequence::create(link, CallFunc::create([this] { runNext(); }), nullptr));
    }
    bool done() const { return _done; }

private:
    Node* _node;
    std::vector<float> _durations;
    bool _moves;
    size_t _next = 0;
    bool _done = false;
};

int framesOfChain(ActionManager* manager, Node* node, const std::vector<float>& durations, bool moves)
{
    Chain chain(node, durations, moves);
    // Started from a callback inside the update of frame 0, as every link after the first is.
    node->runAction(CallFunc::create([&chain] { chain.runNext(); }));
    manager->update(kFrame);
    int frames = 0;
    while (!chain.done() && frames < 100000) {
        manager->update(kFrame);
        ++frames;
    }
    return frames;
}

class RunningNodeTest : public ActionTest {
protected:
    Node* runningNode()
    {
        Node* n = node();
        n->onEnter(); // counts as running, so its actions are not held back
        return n;
    }
    void TearDown() override
    {
        for (Node* n : _entered)
            n->onExit();
        ActionTest::TearDown();
    }
    std::vector<Node*> _entered;
};

// A link of u seconds lasts u rounded up to whole frames: no frame is lost between the end of one
// link and the start of the next.
TEST_F(RunningNodeTest, ChainLinksLastTheirDurationRoundedUpToFrames)
{
    struct Case {
        int links;
        float seconds;
        bool moves;
        int frames;
    };
    const Case cases[] = {
        {100, 0.03f, true, 200},
        {100, 0.01f, false, 100},
        {1, 0.2f, true, 12},
        {3, 0.0f, false, 0}, // zero-length links all run in the frame that starts them
    };
    for (const Case& c : cases) {
        Node* n = runningNode();
        EXPECT_EQ(framesOfChain(manager(), n, std::vector<float>(static_cast<size_t>(c.links), c.seconds), c.moves),
                  c.frames)
            << c.links << " links of " << c.seconds << " s";
        if (c.moves) {
            EXPECT_EQ(n->getPositionX(), static_cast<float>(c.links));
        }
    }
}

// The car run of the Benz board: 99 cell moves, speeding up over 12 from 0.2 s to 0.03 s a cell
// and slowing down over the last 12; the scene shows the result 7.05 s after the start and the
// car must have stopped well before.
TEST_F(RunningNodeTest, CarRunWithRampsEndsBeforeTheResultDeadline)
{
    const int total = 99, ramp = 12;
    const float slow = 0.2f, fast = 0.03f, d = (slow - fast) / ramp;
    std::vector<float> moves;
    for (int done = 0; done < total; ++done) {
        if (done < ramp)
            moves.push_back(slow - static_cast<float>(done) * d);
        else if (total - done < ramp)
            moves.push_back(static_cast<float>(done - total + ramp) * d + fast);
        else
            moves.push_back(fast);
    }
    const float deadline = static_cast<float>(total - 2 * ramp) * fast + slow * 2.0f * ramp;
    ASSERT_NEAR(deadline, 7.05f, 1e-4f);

    Node* car = runningNode();
    Chain chain(car, moves, true);
    chain.runNext(); // the first move starts from the result message, before a frame
    int frames = 0;
    while (!chain.done() && frames < 1000) {
        manager()->update(kFrame);
        ++frames;
    }
    EXPECT_TRUE(chain.done());
    EXPECT_LT(frames * kFrame, deadline - 1.0f) << frames << " frames";
    EXPECT_GT(frames, 300); // the moves themselves still take their time (about 5.5 s)
    EXPECT_EQ(car->getPositionX(), static_cast<float>(total));
}

// A chain that keeps starting actions that end at once would hold the frame for ever; it is cut
// at a bound per frame, carries on in the next frame, and says so once.
TEST_F(RunningNodeTest, RunawayZeroLengthChainIsCutPerFrameAndLoggedOnce)
{
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    Node* n = runningNode();
    bool keepGoing = true;
    size_t calls = 0;
    std::function<void()> restart = [&] {
        ++calls;
        if (keepGoing)
            n->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { restart(); }), nullptr));
    };
    n->runAction(CallFunc::create([&] { restart(); }));
    const size_t bound = ActionManager::kMaxStartsPerUpdate;

    manager()->update(kFrame);
    EXPECT_EQ(calls, 1 + bound);
    manager()->update(kFrame);
    EXPECT_EQ(calls, 2 * (1 + bound)); // the one left waiting runs first, then the next bound
    manager()->update(kFrame);
    setLogHook({});
    size_t cutLines = 0;
    for (const std::string& line : lines)
        cutLines += line.find("started within one frame") != std::string::npos;
    EXPECT_EQ(cutLines, 1u);

    keepGoing = false;
    manager()->update(kFrame);
    const size_t stopped = calls;
    manager()->update(kFrame);
    EXPECT_EQ(calls, stopped);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
}

// Actions a callback starts on other nodes, paused ones included, follow the same rules: a running
// node's new action steps at once, a paused node's waits for its resume.
TEST_F(RunningNodeTest, ActionsStartedInTheUpdateOnPausedNodesWait)
{
    Node* trigger = runningNode();
    Node* running = runningNode();
    Node* paused = node(); // not running: its actions wait
    run(CallFunc::create([&] {
            running->runAction(MoveBy::create(0.0f, Vec2(1.0f, 0.0f)));
            paused->runAction(MoveBy::create(0.0f, Vec2(1.0f, 0.0f)));
        }),
        trigger);
    manager()->update(kFrame);
    EXPECT_EQ(running->getPositionX(), 1.0f);
    EXPECT_EQ(paused->getPositionX(), 0.0f);
    paused->onEnter();
    manager()->update(kFrame);
    EXPECT_EQ(paused->getPositionX(), 1.0f);
    paused->onExit();
}

} // namespace
} // namespace actiontest
