#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// A file's bytes mapped read-only into memory. Only the pages that are read become resident, and
// they are the system's page cache, shared with every other program reading the file, rather than a
// private copy.
class MappedFile {
public:
    MappedFile() = default;
    // Empty (data() null) when the file cannot be opened, is empty or cannot be mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return _data; }
    size_t size() const { return _size; }
    bool empty() const { return _data == nullptr; }

private:
    void unmap();

    const unsigned char* _data = nullptr;
    size_t _size = 0;
};

} // namespace cocos2d
