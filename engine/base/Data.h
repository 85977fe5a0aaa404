#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

// A block of bytes read from or written to a file; NUL bytes are kept.
class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }

    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }

    void copy(const unsigned char* bytes, size_t size)
    {
        if (bytes && size)
            _bytes.assign(bytes, bytes + size);
        else
            _bytes.clear();
    }
    void clear() { _bytes.clear(); }

    std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }

private:
    std::vector<unsigned char> _bytes;
};

} // namespace cocos2d
