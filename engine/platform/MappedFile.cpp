/*
 * Maps a whole regular file on construction and passes the mapping on by move, so that one object
 * at a time owns it and unmaps it.
 */
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace cocos2d {

MappedFile::MappedFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    // mmap() refuses a length of zero, so an empty file is left unmapped, as are directories and
    // devices.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            _data = static_cast<const unsigned char*>(mapped);
            _size = static_cast<size_t>(st.st_size);
        }
    }
    // The mapping outlives the descriptor.
    ::close(fd);
}

MappedFile::~MappedFile() { unmap(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        // The mapping held so far must go before its address is overwritten, or nothing could
        // unmap it later.
        unmap();
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

void MappedFile::unmap()
{
    // munmap() needs the length as well, so _data and _size have to change together.
    if (_data)
        ::munmap(const_cast<unsigned char*>(_data), _size);
    _data = nullptr;
    _size = 0;
}

} // namespace cocos2d
