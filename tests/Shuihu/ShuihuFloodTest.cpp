// Floods of the slot's part messages arriving in one write, so one frame hands them all on: the
// parts they name are made once a frame, not once a message, and a result still meets the layer
// of the part named before it.
#include "ShuihuSceneFixture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

const char* kGrid = "8,8,8,8,1,5,5,5,2,3,7,2,7,1,6";

struct Flood {
    const char* name;
    std::vector<std::string> messages;
    int layersMade;
    int part;
    bool spinning; // the slot shown at the end is spinning
};

void PrintTo(const Flood& flood, std::ostream* out) { *out << flood.name; }

std::vector<std::string> times(int count, std::vector<std::string> messages)
{
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i)
        all.insert(all.end(), messages.begin(), messages.end());
    return all;
}

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::string kSpin = std::string("10@") + kGrid + "&0&5000&0";

const Flood kFloods[] = {
    {"switches to the slot shown", times(40, {"7@main&5000"}), 1, ShuihuGameScene::kSlot, false},
    {"switches back and forth", times(20, {"7@bibei&5000", "7@main&5000"}), 1, ShuihuGameScene::kSlot, false},
    {"bonus starts", times(40, {"12@1"}), 1, ShuihuGameScene::kBonusRing, false},
    {"switches, then a spin result", times(20, {"7@bibei&5000"}) + std::vector<std::string>{"7@main&5000", kSpin}, 1,
     ShuihuGameScene::kSlot, true},
    {"a spin result between two switches", {"7@main&5000", kSpin, "7@main&5000"}, 2, ShuihuGameScene::kSlot, false},
    // Neither a double-up still to be made (it sent no bet) nor a slot (it reads the records) is
    // made for a dice result or a room state.
    {"a dice result and a room state between switches",
     {"7@bibei&5000", "20@5,6&2&100&5100", "7@main&5100", "5@801&Shuihu one&1", "7@bibei&5100"}, 1,
     ShuihuGameScene::kDoubleUp, false},
};

} // namespace

class ShuihuFloodTest : public ShuihuSceneFixture, public ::testing::WithParamInterface<Flood> {};

TEST_P(ShuihuFloodTest, PartsAreMadeOnceAFrameAndResultsMeetTheirPart)
{
    const Flood& flood = GetParam();
    std::string batch;
    for (const std::string& message : flood.messages)
        batch += message + "\\0";
    // The ranking button's request is answered with the flood.
    startPeer("expect 30\nraw " + batch + "\n");
    enterSlot();
    const int before = game()->getLayersMade();
    tapTag(UIShuihuNode::kRank);
    const int last = static_cast<int>(std::count(flood.messages.begin(), flood.messages.end(), flood.messages.back()));
    ASSERT_TRUE(waitForServer([&] { return receivedCount(flood.messages.back()) == last; }));
    harness->step();
    EXPECT_EQ(game()->getLayersMade() - before, flood.layersMade);
    EXPECT_EQ(game()->getCurrentPart(), flood.part);
    const bool shown = flood.part == ShuihuGameScene::kSlot      ? slot() != nullptr
                       : flood.part == ShuihuGameScene::kDoubleUp ? game()->getDoubleUpLayer() != nullptr
                                                                  : game()->getBonusLayer() != nullptr;
    EXPECT_TRUE(shown);
    if (slot()) {
        EXPECT_EQ(slot()->getState() == ShuihuLayer::kSpinning, flood.spinning);
    }
    finishPeer();
}

INSTANTIATE_TEST_SUITE_P(Floods, ShuihuFloodTest, ::testing::ValuesIn(kFloods),
                         [](const ::testing::TestParamInfo<Flood>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
