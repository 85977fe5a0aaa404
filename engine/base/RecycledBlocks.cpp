#include "base/RecycledBlocks.h"

#include <atomic>
#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
// The blocks handed out next are asked for this many allocations ahead, and this much of each
// (the constructor writes all of it): a big teardown's blocks are no longer in the cache.
constexpr std::size_t kFetchAhead = 4;
constexpr std::size_t kFetchedBytes = 320;
// Giving back this much at one frame end (a big scene left) also hands the free pages to the
// system: glibc only does so by itself for the top of its heap, and live blocks usually sit above.
constexpr std::size_t kTrimAfterBytes = 1 << 20;
// A stack keeps this much room through frames in which its class saw no release; more goes back.
constexpr std::size_t kKeptRoom = 256;

// Blocks in an array rather than chained through themselves: taking one reads no cold block, and
// the next ones are known in advance.
struct BlockStack {
    void** blocks = nullptr;
    std::size_t count = 0;
    std::size_t room = 0;

    bool push(void* block) noexcept
    {
        if (count == room) {
            const std::size_t wanted = room ? room * 2 : 64;
            void* grown = std::realloc(blocks, wanted * sizeof(void*));
            if (!grown)
                return false;
            blocks = static_cast<void**>(grown);
            room = wanted;
        }
        blocks[count++] = block;
        return true;
    }
    // Frees every block; returns how many there were.
    std::size_t freeAll() noexcept
    {
        const std::size_t freed = count;
        for (std::size_t i = 0; i < count; ++i)
            ::operator delete(blocks[i]);
        count = 0;
        return freed;
    }
    void shrink() noexcept
    {
        if (count == 0 && room > kKeptRoom) {
            std::free(blocks);
            blocks = nullptr;
            room = 0;
        }
    }
};

// Per size class: the blocks freed since the last frame ended (reused first, they are the
// warmest) and those that waited through one frame end already (freed at the next).
struct SizeClass {
    BlockStack fresh;
    BlockStack waiting;
    bool released = false; // since the last frame end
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

// A recycled block of the size's class, or null.
void* reuse(std::size_t size) noexcept
{
    if (!CC_RECYCLING || size == 0 || size > kMaxRecycledSize || !onFrameThread())
        return nullptr;
    const std::size_t index = classIndex(size);
    SizeClass& c = g_classes[index];
    BlockStack& stack = c.fresh.count ? c.fresh : c.waiting;
    if (stack.count == 0)
        return nullptr;
    void* block = stack.blocks[--stack.count];
    if (stack.count >= kFetchAhead) {
        const char* ahead = static_cast<const char*>(stack.blocks[stack.count - kFetchAhead]);
        for (std::size_t offset = 0; offset < classBytes(index) && offset < kFetchedBytes; offset += 64)
            __builtin_prefetch(ahead + offset, 1);
    }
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
    if (!c.fresh.push(block)) {
        ::operator delete(block);
        return;
    }
    c.released = true;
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
    std::size_t freedBytes = 0;
    for (std::size_t i = 0; i < kClasses; ++i) {
        SizeClass& c = g_classes[i];
        const std::size_t freed = c.waiting.freeAll();
        g_heldBlocks -= freed;
        g_heldBytes -= freed * classBytes(i);
        freedBytes += freed * classBytes(i);
        std::swap(c.waiting, c.fresh);
        if (!c.released) {
            c.fresh.shrink();
            c.waiting.shrink();
        }
        c.released = false;
    }
#if defined(__GLIBC__)
    if (freedBytes >= kTrimAfterBytes)
        malloc_trim(0);
#endif
}

bool enabled() noexcept { return CC_RECYCLING; }

std::size_t heldBlocks() noexcept { return g_heldBlocks; }

std::size_t heldBytes() noexcept { return g_heldBytes; }

void releaseAll() noexcept
{
    if (!onFrameThread())
        return;
    for (SizeClass& c : g_classes) {
        c.fresh.freeAll();
        c.waiting.freeAll();
        c.fresh.shrink();
        c.waiting.shrink();
    }
    g_heldBlocks = 0;
    g_heldBytes = 0;
}

} // namespace recycled_blocks
} // namespace cocos2d
