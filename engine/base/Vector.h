/*
 * Keeps an ordered list of pointers in a std::vector and ties each slot to one reference on its
 * object, so an object stored twice is retained twice. Adding retains before the pointer is
 * stored. Removing takes the pointer out of _data before releasing it, because the last release
 * runs a destructor that may call back into this same vector, which must by then no longer hold
 * the dying object. Lookups compare pointers and scan linearly, and bad indices or null objects
 * are ignored rather than reported.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <sys/types.h>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

// A sequence of engine objects that holds one reference to each element it contains.
template <class T>
class Vector {
    static_assert(std::is_pointer<T>::value, "Vector holds pointers to Ref objects");
    using Object = typename std::remove_pointer<T>::type;
    // A class that is only forward-declared fails this check, so its full definition must be
    // visible wherever the vector is instantiated.
    static_assert(std::is_convertible<T, Ref*>::value, "Vector elements must derive from Ref");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    // Sets capacity, not size: Vector(8) is still empty. Zero and negative values are ignored by
    // reserve().
    explicit Vector(ssize_t capacity) { reserve(capacity); }
    Vector(std::initializer_list<T> list)
    {
        for (T object : list)
            pushBack(object);
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references move along with the pointers, so nothing is retained; the source must end up
    // empty or its destructor would release them a second time.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other)
    {
        if (this != &other) {
            // The new elements are retained before the old ones are released, so an object held by
            // both vectors never drops to zero in between.
            std::vector<T> old;
            old.swap(_data);
            _data = other._data;
            retainAll();
            for (T object : old)
                object->release();
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other) {
            std::vector<T> old;
            old.swap(_data);
            // After the first swap _data is empty, and that is what the source receives here. Its
            // references now belong to this vector without any change to the counts.
            _data.swap(other._data);
            for (T object : old)
                object->release();
        }
        return *this;
    }

    // Assigning another pointer through a mutable iterator bypasses retain and release; use
    // replace() to change an element. Reordering through iterators leaves the counts correct.
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }
    reverse_iterator rbegin() { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    const_reverse_iterator rend() const { return _data.rend(); }
    const_reverse_iterator crbegin() const { return _data.crbegin(); }
    const_reverse_iterator crend() const { return _data.crend(); }

    void reserve(ssize_t n) { if (n > 0) _data.reserve(static_cast<size_t>(n)); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ssize_t max_size() const { return static_cast<ssize_t>(_data.max_size()); }

    // -1 when absent.
    ssize_t getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }

    // Out-of-range indices give nullptr.
    T at(ssize_t index) const
    {
        return index >= 0 && index < size() ? _data[static_cast<size_t>(index)] : nullptr;
    }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    bool contains(T object) const { return find(object) != _data.end(); }

    // Compares the pointers in order, not the contents of the objects.
    bool equals(const Vector& other) const { return _data == other._data; }
    bool operator==(const Vector& other) const { return equals(other); }

    void pushBack(T object)
    {
        if (!object)
            return;
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other)
    {
        // The copy allows a vector to be appended to itself: [a, b] becomes [a, b, a, b].
        // Iterating other._data directly would then break once push_back reallocates it.
        std::vector<T> copy = other._data;
        for (T object : copy)
            pushBack(object);
    }
    void insert(ssize_t index, T object)
    {
        // An index equal to size() is accepted and appends.
        if (!object || index < 0 || index > size())
            return;
        object->retain();
        _data.insert(_data.begin() + index, object);
    }
    void popBack()
    {
        if (_data.empty())
            return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence, or every occurrence when removeAll is set.
    void eraseObject(T object, bool removeAll = false)
    {
        if (!object)
            return;
        // Releases wait until the scan is over, since a destructor that changes this vector would
        // invalidate the iterator. One entry is collected per removed slot, so the releases match
        // the retains.
        std::vector<T> removed;
        for (auto it = _data.begin(); it != _data.end();) {
            if (*it == object) {
                removed.push_back(*it);
                it = _data.erase(it);
                if (!removeAll)
                    break;
            } else {
                ++it;
            }
        }
        for (T r : removed)
            r->release();
    }
    iterator erase(iterator position)
    {
        if (position == _data.end())
            return position;
        T object = *position;
        // The position is kept as an index because release() may run code that reallocates _data;
        // the returned iterator is rebuilt from it afterwards.
        ssize_t index = position - _data.begin();
        _data.erase(position);
        object->release();
        return _data.begin() + index;
    }
    iterator erase(iterator first, iterator last)
    {
        std::vector<T> removed(first, last);
        ssize_t index = first - _data.begin();
        _data.erase(first, last);
        for (T r : removed)
            r->release();
        return _data.begin() + index;
    }
    iterator erase(ssize_t index)
    {
        if (index < 0 || index >= size())
            return _data.end();
        return erase(_data.begin() + index);
    }
    void clear()
    {
        clearEach([](T) {});
    }
    // Empties the vector in order, calling f on each element just before releasing it: one pass
    // over the elements where a loop and then clear() would make two. The elements are asked for
    // some turns ahead, as the cache cannot foresee the objects behind an array of pointers.
    template <class F>
    void clearEach(F&& f)
    {
        constexpr size_t kFetchAhead = 8;
        std::vector<T> old;
        // From here on the vector reads as empty, also to f and to the destructors. Whatever they
        // add goes into the fresh _data and is not visited by this pass.
        old.swap(_data);
        const size_t count = old.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kFetchAhead < count) {
                // Releasing the last reference reads the whole object (its destructor).
                const char* ahead = reinterpret_cast<const char*>(old[i + kFetchAhead]);
                // Touches an object at 64-byte steps, five at the most: 200 bytes give offsets 0,
                // 64, 128 and 192. The first eight elements are never fetched ahead, and the bound
                // on i keeps the index inside old.
                for (size_t offset = 0; offset < sizeof(Object) && offset < 320; offset += 64)
                    __builtin_prefetch(ahead + offset);
            }
            f(old[i]);
            old[i]->release();
        }
    }
    void swap(T a, T b)
    {
        auto ia = find(a);
        auto ib = find(b);
        // Both objects must be present, otherwise the order stays as it is. A swap leaves the
        // reference counts alone.
        if (ia != _data.end() && ib != _data.end())
            std::iter_swap(ia, ib);
    }
    void swap(ssize_t a, ssize_t b)
    {
        if (a >= 0 && b >= 0 && a < size() && b < size())
            std::swap(_data[static_cast<size_t>(a)], _data[static_cast<size_t>(b)]);
    }
    void replace(ssize_t index, T object)
    {
        if (!object || index < 0 || index >= size())
            return;
        // Retaining first matters when the new object is the one already in the slot: releasing
        // first could destroy it.
        object->retain();
        T old = _data[static_cast<size_t>(index)];
        _data[static_cast<size_t>(index)] = object;
        old->release();
    }
    void reverse() { std::reverse(_data.begin(), _data.end()); }
    void shrinkToFit() { _data.shrink_to_fit(); }

private:
    // Gives freshly copied raw pointers their references. Call it exactly once after such a copy,
    // as a second call would leave references that nobody releases.
    void retainAll()
    {
        for (T object : _data)
            object->retain();
    }

    std::vector<T> _data;
};

} // namespace cocos2d
