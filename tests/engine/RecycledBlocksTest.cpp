#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/RecycledBlocks.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace cocos2d;

namespace {

class RecycledBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!recycled_blocks::enabled())
            GTEST_SKIP() << "sanitizer build: blocks go straight back to malloc";
        h.runScene(Scene::create());
        h.step(); // the frames run on this thread, which makes it the recycling one
        recycled_blocks::releaseAll();
    }
    void TearDown() override { recycled_blocks::releaseAll(); }

    // A node nobody else holds: its memory is released when the pointer goes.
    Node* newNode()
    {
        Node* n = Node::create();
        n->retain();
        h.step(); // drains the autorelease pool
        return n;
    }
    HeadlessHarness h;
};

} // namespace

TEST_F(RecycledBlocksTest, NextNodeReusesTheMemoryOfTheLastOneDestroyed)
{
    Node* first = newNode();
    void* memory = first;
    first->release();
    EXPECT_EQ(recycled_blocks::heldBlocks(), 1u);
    Node* second = Node::create();
    EXPECT_EQ(static_cast<void*>(second), memory);
    EXPECT_EQ(recycled_blocks::heldBlocks(), 0u);
}

TEST_F(RecycledBlocksTest, UnusedBlocksGoBackToMallocAfterTwoFrameEnds)
{
    Node* n = newNode();
    n->release();
    EXPECT_EQ(recycled_blocks::heldBlocks(), 1u);
    EXPECT_GE(recycled_blocks::heldBytes(), sizeof(Node));
    h.step();
    EXPECT_EQ(recycled_blocks::heldBlocks(), 1u) << "kept through the first frame end";
    h.step();
    EXPECT_EQ(recycled_blocks::heldBlocks(), 0u);
    EXPECT_EQ(recycled_blocks::heldBytes(), 0u);
}

TEST_F(RecycledBlocksTest, OtherThreadsFreeAndAllocateThroughMalloc)
{
    Node* n = newNode();
    std::thread([n] { n->release(); }).join();
    EXPECT_EQ(recycled_blocks::heldBlocks(), 0u);
    // A block made on another thread may be recycled by this one.
    void* block = nullptr;
    std::thread([&block] { block = recycled_blocks::allocate(100); }).join();
    recycled_blocks::release(block, 100);
    EXPECT_EQ(recycled_blocks::heldBlocks(), 1u);
    EXPECT_EQ(recycled_blocks::allocate(97), block) << "same size class";
    recycled_blocks::release(block, 100);
}
