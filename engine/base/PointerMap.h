#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace cocos2d {

// A map from an object's address to a small value, kept in one array (open addressing, linear
// probing): adding or finding an entry allocates nothing per entry, and the entries of ten
// thousand nodes stay within a few hundred kilobytes.
//
// Keys are never null. A pointer returned by find() or get() is valid until the next insertion or
// erasure.
template <class V>
class PointerMap {
public:
    V* find(const void* key)
    {
        size_t i = slotOf(key);
        return i == kNone ? nullptr : &_slots[i].value;
    }
    const V* find(const void* key) const
    {
        size_t i = slotOf(key);
        return i == kNone ? nullptr : &_slots[i].value;
    }

    // The entry of `key`, value-initialised when it is new; `made` tells which.
    V& get(const void* key, bool* made = nullptr)
    {
        if ((_size + 1) * 4 > _slots.size() * 3)
            grow();
        size_t i = home(key);
        while (_slots[i].key && _slots[i].key != key)
            i = (i + 1) & _mask;
        if (made)
            *made = !_slots[i].key;
        if (!_slots[i].key) {
            _slots[i].key = key;
            _slots[i].value = V();
            ++_size;
        }
        return _slots[i].value;
    }

    bool erase(const void* key)
    {
        size_t i = slotOf(key);
        if (i == kNone)
            return false;
        // Shift the following entries of the run back so no probe sequence is broken.
        size_t hole = i;
        for (size_t j = (i + 1) & _mask; _slots[j].key; j = (j + 1) & _mask) {
            size_t want = home(_slots[j].key);
            // Entry j may fill the hole when its home is not inside (hole, j].
            bool between = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
            if (!between) {
                _slots[hole] = std::move(_slots[j]);
                hole = j;
            }
        }
        _slots[hole].key = nullptr;
        _slots[hole].value = V();
        --_size;
        return true;
    }

    void clear()
    {
        _slots.clear();
        _slots.shrink_to_fit();
        _mask = 0;
        _size = 0;
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

private:
    static constexpr size_t kNone = ~size_t(0);
    struct Slot {
        const void* key = nullptr;
        V value{};
    };

    size_t home(const void* key) const
    {
        // Fibonacci hashing spreads aligned addresses over the table.
        uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & _mask;
    }

    size_t slotOf(const void* key) const
    {
        if (_size == 0 || !key)
            return kNone;
        for (size_t i = home(key);; i = (i + 1) & _mask) {
            if (_slots[i].key == key)
                return i;
            if (!_slots[i].key)
                return kNone;
        }
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(_slots);
        size_t capacity = old.empty() ? 16 : old.size() * 2;
        _slots.resize(capacity);
        _mask = capacity - 1;
        for (Slot& slot : old) {
            if (!slot.key)
                continue;
            size_t i = home(slot.key);
            while (_slots[i].key)
                i = (i + 1) & _mask;
            _slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> _slots;
    size_t _mask = 0;
    size_t _size = 0;
};

} // namespace cocos2d
