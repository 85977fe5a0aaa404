/*
 * Gives SDL a read-only stream over a file, with small reads served from cached blocks.
 * openPreadStream() hangs a State on the SDL_RWops and sets the callbacks, which get it back
 * through stateOf(). Seeking only moves State::position; streamRead() cuts a request to whole
 * items inside the file, and State::read() takes them from blocks or, when large, straight from
 * the file. Closing the stream frees the State and its descriptor.
 */
#include "platform/PreadStream.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace cocos2d {

namespace {

constexpr Sint64 kBlockBytes = kPreadStreamBlockBytes;
// Reads of this size or more are not worth keeping: a font library reads its tables once.
constexpr size_t kDirectReadBytes = 16 * 1024;

// `length` is below kBlockBytes only for a block cut short by the end of the file. `lastUse` is
// the value of State::uses at the latest access, so the smallest marks the block left alone
// longest.
struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    size_t length = 0;
    unsigned long long lastUse = 0;
};

struct State {
    int fd = -1;
    Sint64 size = 0;
    Sint64 position = 0;
    std::unordered_map<Sint64, Block> blocks; // by block number
    unsigned long long uses = 0;
    // Points into `blocks`. An unordered_map keeps its elements in place when it grows, so only
    // erasing that block makes the pointer invalid.
    Block* last = nullptr; // the block read last, and its number
    Sint64 lastNumber = -1;

    // Bytes [offset, offset + length) of the file; false when the file gives fewer.
    bool readAt(Sint64 offset, unsigned char* out, size_t length)
    {
        size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pread(fd, out + done, length - done, offset + static_cast<Sint64>(done));
            // A signal that interrupts the call is no failure, so the read is repeated. A result
            // of zero means the file ended early, for instance because it was shortened after
            // opening.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Returns the block, loading it if needed, or null when it cannot be read. The pointer holds
    // only until a later call evicts that block.
    const Block* block(Sint64 number)
    {
        // A font library reads a glyph a few bytes at a time: most reads are in the block before.
        if (last && lastNumber == number) {
            last->lastUse = ++uses;
            return last;
        }
        auto it = blocks.find(number);
        if (it == blocks.end()) {
            if (blocks.size() >= static_cast<size_t>(kPreadStreamBlocks)) {
                auto oldest = std::min_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
                    return a.second.lastUse < b.second.lastUse;
                });
                // With room for a single block the oldest is also the last used, and `last` must
                // not point to an erased element.
                if (&oldest->second == last)
                    last = nullptr;
                blocks.erase(oldest);
            }
            Block fresh;
            const Sint64 start = number * kBlockBytes;
            // The final block stops at the end of the file: were blocks 4096 bytes, block 2 of a
            // 10000-byte file would start at 8192 and hold 1808.
            fresh.length = static_cast<size_t>(std::min(kBlockBytes, size - start));
            fresh.bytes.reset(new unsigned char[fresh.length]);
            // A block that could not be read is not stored, so the next request for it tries the
            // file again.
            if (!readAt(start, fresh.bytes.get(), fresh.length))
                return nullptr;
            it = blocks.emplace(number, std::move(fresh)).first;
        }
        it->second.lastUse = ++uses;
        last = &it->second;
        lastNumber = number;
        return last;
    }

    // The wanted bytes must lie inside the file, which streamRead() ensures; past the end,
    // `b->length - from` would wrap around.
    size_t read(unsigned char* out, size_t wanted)
    {
        // A large read is all or nothing, while the loop below returns what it copied before a
        // block failed.
        if (wanted >= kDirectReadBytes)
            return readAt(position, out, wanted) ? wanted : 0;
        size_t done = 0;
        while (done < wanted) {
            const Sint64 at = position + static_cast<Sint64>(done);
            const Block* b = block(at / kBlockBytes);
            if (!b)
                break;
            const size_t from = static_cast<size_t>(at % kBlockBytes);
            // A read may cross blocks: were they 4096 bytes, 100 bytes at position 4090 would take
            // 6 from block 0 and 94 from block 1.
            const size_t n = std::min(wanted - done, b->length - from);
            std::memcpy(out + done, b->bytes.get() + from, n);
            done += n;
        }
        return done;
    }
};

State& stateOf(SDL_RWops* rw) { return *static_cast<State*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* rw) { return stateOf(rw).size; }

Sint64 SDLCALL streamSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    State& s = stateOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = s.position;
    else if (whence == RW_SEEK_END)
        base = s.size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin");
    // Tested before adding, so the new position can neither be negative nor overflow. One past the
    // end is accepted, and reads there return 0.
    if (offset < -base || offset > INT64_MAX - base)
        return SDL_SetError("seek out of range");
    s.position = base + offset;
    return s.position;
}

size_t SDLCALL streamRead(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    State& s = stateOf(rw);
    if (size == 0 || count == 0 || s.position >= s.size)
        return 0;
    // Whole items only, and no further than the end of the file.
    const size_t items = std::min(count, static_cast<size_t>((s.size - s.position) / static_cast<Sint64>(size)));
    const size_t done = s.read(static_cast<unsigned char*>(out), items * size);
    s.position += static_cast<Sint64>(done);
    return done / size;
}

size_t SDLCALL streamWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("read-only stream");
    return 0;
}

int SDLCALL streamClose(SDL_RWops* rw)
{
    if (!rw)
        return 0;
    // The State is reached through `rw`, so it is fetched and deleted before `rw` is freed. Both
    // go even when close() reports an error.
    State* s = &stateOf(rw);
    const int result = ::close(s->fd);
    delete s;
    SDL_FreeRW(rw);
    return result == 0 ? 0 : -1;
}

} // namespace

SDL_RWops* openPreadStream(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SDL_SetError("%s", std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    SDL_RWops* rw = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        rw = SDL_AllocRW();
    else
        SDL_SetError("not a file");
    // No State owns the descriptor yet, so it has to be closed here.
    if (!rw) {
        ::close(fd);
        return nullptr;
    }
    auto* state = new State;
    state->fd = fd;
    state->size = static_cast<Sint64>(st.st_size);
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = state;
    return rw;
}

} // namespace cocos2d
