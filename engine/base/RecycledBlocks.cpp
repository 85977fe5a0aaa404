#include "base/RecycledBlocks.h"

#include <atomic>

namespace cocos2d {
namespace recycled_blocks {

#if defined(__SANITIZE_ADDRESS__)
#define CC_RECYCLING 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_RECYCLING 0
#endif
#endif
#ifndef CC_RECYCLING
#define CC_RECYCLING 1
#endif

namespace {

constexpr std::size_t kGranule = 16;
// Nodes, listeners and timers are a few hundred bytes; bigger objects are not worth keeping.
constexpr std::size_t kMaxRecycledSize = 1024;
constexpr std::size_t kClasses = kMaxRecycledSize / kGranule;
// How much of the next block of a list is asked for ahead (the constructor writes all of it).
constexpr std::size_t kFetchedBytes = 320;

struct FreeBlock {
    FreeBlock* next;
};

// Per size class: the blocks freed since the last frame ended (reused first, they are the
// warmest) and those that waited through one frame end already (freed at the next).
struct SizeClass {
    FreeBlock* fresh;
    FreeBlock* waiting;
};

SizeClass g_classes[kClasses];
std::size_t g_heldBlocks = 0;
std::size_t g_heldBytes = 0;
// The thread that ends the frames; only it recycles. A thread's marker address identifies it.
std::atomic<const void*> g_frameThread{nullptr};
thread_local char t_marker;

inline bool onFrameThread() { return g_frameThread.load(std::memory_order_relaxed) == &t_marker; }

inline std::size_t classIndex(std::size_t size) { return (size - 1) / kGranule; }

inline std::size_t classBytes(std::size_t index) { return (index + 1) * kGranule; }

// Frees a list's blocks; returns how many there were.
std::size_t freeList(FreeBlock* block) noexcept
{
    std::size_t count = 0;
    while (block) {
        FreeBlock* next = block->next;
        ::operator delete(static_cast<void*>(block));
        block = next;
        ++count;
    }
    return count;
}

} // namespace

namespace {

// A recycled block of the size's class, or null.
void* reuse(std::size_t size) noexcept
{
    if (!CC_RECYCLING || size == 0 || size > kMaxRecycledSize || !onFrameThread())
        return nullptr;
    const std::size_t index = classIndex(size);
    SizeClass& c = g_classes[index];
    FreeBlock** list = c.fresh ? &c.fresh : c.waiting ? &c.waiting : nullptr;
    if (!list)
        return nullptr;
    FreeBlock* block = *list;
    *list = block->next;
    // The list is a chain through the blocks themselves: ask for the next one now, so the next
    // allocation does not wait for it (a big teardown's blocks are no longer in the cache).
    if (const char* next = reinterpret_cast<const char*>(*list))
        for (std::size_t offset = 0; offset < classBytes(index) && offset < kFetchedBytes; offset += 64)
            __builtin_prefetch(next + offset, 1);
    --g_heldBlocks;
    g_heldBytes -= classBytes(index);
    return block;
}

// New blocks get their whole class, so they can be recycled whichever thread frees them.
std::size_t newBlockBytes(std::size_t size)
{
    return CC_RECYCLING && size > 0 && size <= kMaxRecycledSize ? classBytes(classIndex(size)) : size;
}

} // namespace

void* allocate(std::size_t size)
{
    if (void* block = reuse(size))
        return block;
    return ::operator new(newBlockBytes(size));
}

void* allocate(std::size_t size, const std::nothrow_t&) noexcept
{
    if (void* block = reuse(size))
        return block;
    return ::operator new(newBlockBytes(size), std::nothrow);
}

void release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!CC_RECYCLING || size == 0 || size > kMaxRecycledSize || !onFrameThread()) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = classIndex(size);
    SizeClass& c = g_classes[index];
    auto* free = static_cast<FreeBlock*>(block);
    free->next = c.fresh;
    c.fresh = free;
    ++g_heldBlocks;
    g_heldBytes += classBytes(index);
}

void endFrame() noexcept
{
    if (!CC_RECYCLING)
        return;
    const void* expected = nullptr;
    if (!g_frameThread.compare_exchange_strong(expected, &t_marker) && expected != &t_marker)
        return;
    for (std::size_t i = 0; i < kClasses; ++i) {
        SizeClass& c = g_classes[i];
        const std::size_t freed = freeList(c.waiting);
        g_heldBlocks -= freed;
        g_heldBytes -= freed * classBytes(i);
        c.waiting = c.fresh;
        c.fresh = nullptr;
    }
}

bool enabled() noexcept { return CC_RECYCLING; }

std::size_t heldBlocks() noexcept { return g_heldBlocks; }

std::size_t heldBytes() noexcept { return g_heldBytes; }

void releaseAll() noexcept
{
    if (!onFrameThread())
        return;
    for (SizeClass& c : g_classes) {
        freeList(c.fresh);
        freeList(c.waiting);
        c.fresh = c.waiting = nullptr;
    }
    g_heldBlocks = 0;
    g_heldBytes = 0;
}

} // namespace recycled_blocks
} // namespace cocos2d
