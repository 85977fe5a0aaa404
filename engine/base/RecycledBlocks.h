#pragma once

#include <cstddef>
#include <new>

namespace cocos2d {

// Keeps the memory of recently destroyed small engine objects (nodes, event listeners, timers) for
// the next ones of the same size class, on the thread that runs the frames. A scene that is torn
// down and built again (a fish school, a wall of lamps, the next round's table) then reuses memory
// that is still in the cache instead of giving it back to the system and faulting it in again.
//
// Nothing is kept for long: at the end of each frame the blocks that already waited through the
// previous frame go back to malloc, so an idle client holds no more than it did without this.
// Blocks come from malloc one by one, so any thread may free them; other threads (and sanitizer
// builds, which must see every use after free) simply pass through to malloc and free.
namespace recycled_blocks {

void* allocate(std::size_t size);
void* allocate(std::size_t size, const std::nothrow_t&) noexcept;
// A size of 0 means unknown: the block goes straight back to malloc.
void release(void* block, std::size_t size) noexcept;
// Called once per frame by the thread that runs the frames (which makes it the recycling thread).
void endFrame() noexcept;
// False in sanitizer builds, where every block goes straight back to malloc.
bool enabled() noexcept;
// Blocks held now, and their bytes (for tests and benchmarks).
std::size_t heldBlocks() noexcept;
std::size_t heldBytes() noexcept;
// Gives every held block back to malloc.
void releaseAll() noexcept;

} // namespace recycled_blocks

// Gives a class recycled storage; put it in a public section. The size given to operator delete is
// the dynamic type's when the destructor is virtual, so subclasses share it. Over-aligned types
// bypass it.
#define CC_RECYCLED_STORAGE                                                                               \
    static void* operator new(std::size_t size) { return ::cocos2d::recycled_blocks::allocate(size); }    \
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept                           \
    {                                                                                                     \
        return ::cocos2d::recycled_blocks::allocate(size, std::nothrow);                                  \
    }                                                                                                     \
    static void operator delete(void* block, std::size_t size) noexcept                                  \
    {                                                                                                     \
        ::cocos2d::recycled_blocks::release(block, size);                                                 \
    }                                                                                                     \
    static void operator delete(void* block, const std::nothrow_t&) noexcept                             \
    {                                                                                                     \
        ::cocos2d::recycled_blocks::release(block, 0);                                                    \
    }                                                                                                     \
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); } \
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept               \
    {                                                                                                     \
        ::operator delete(block, align);                                                                  \
    }                                                                                                     \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                        \
    static void operator delete(void*, void*) noexcept {}

} // namespace cocos2d
