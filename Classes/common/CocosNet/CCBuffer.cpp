/*
 * Stores bytes in one malloc block and tracks a reader, a writer and a marked position in it.
 * Writers end in writeData, which has makeRoom grow the block and then copies at the write
 * position; number readers go through readBigEndian. The three positions stay at or below the
 * content size, and that at or below the block size; getReadableSize subtracts without a check and
 * depends on this. Writing in the middle overwrites, so the content size is tracked apart from the
 * write position.
 */
#include "CCBuffer.h"

#include "base/Macros.h"
#include "base/ccLog.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

CCBuffer::CCBuffer() : CCBuffer(kDefaultCapacity) {}

CCBuffer::CCBuffer(unsigned capacity)
{
    // malloc(0) may return null, so one byte is requested, while the recorded size stays 0 and
    // makeRoom grows from there.
    _p_buffer = static_cast<char*>(std::malloc(capacity ? capacity : 1));
    _u_buffer_size = _p_buffer ? capacity : 0;
}

CCBuffer::CCBuffer(const char* data, unsigned length)
{
    bool valid = data && length > 0;
    CCASSERT(valid, "p_data && u_len > 0");
    // Release builds compile CCASSERT out, so bad arguments must be handled too: they give an
    // empty buffer of the default capacity.
    unsigned capacity = valid ? length : kDefaultCapacity;
    _p_buffer = static_cast<char*>(std::malloc(capacity));
    if (!_p_buffer)
        return;
    _u_buffer_size = capacity;
    if (valid) {
        std::memcpy(_p_buffer, data, length);
        _u_content_size = _u_write_pos = length;
    }
}

CCBuffer::~CCBuffer() { std::free(_p_buffer); }

CCBuffer* CCBuffer::create()
{
    auto* buffer = new CCBuffer();
    buffer->autorelease();
    return buffer;
}

CCBuffer* CCBuffer::create(unsigned capacity)
{
    auto* buffer = new CCBuffer(capacity);
    buffer->autorelease();
    return buffer;
}

CCBuffer* CCBuffer::create(const char* data, unsigned length)
{
    auto* buffer = new CCBuffer(data, length);
    buffer->autorelease();
    return buffer;
}

// The copy starts with its reader at 0 and its writer at the end, wherever this buffer's positions
// are.
CCBuffer* CCBuffer::copy() { return empty() ? nullptr : create(_p_buffer, _u_content_size); }

void CCBuffer::setReaderIndex(unsigned pos)
{
    // A position equal to the content size is allowed and means that nothing is left to read.
    CCASSERT(pos <= _u_content_size, "LXE(u_pos, _u_content_size)");
    if (pos <= _u_content_size)
        _u_read_pos = pos;
}

void CCBuffer::setWriterIndex(unsigned pos)
{
    CCASSERT(pos <= _u_content_size, "LXE(u_pos, _u_content_size)");
    if (pos <= _u_content_size)
        _u_write_pos = pos;
}

// Comparing with the readable size first avoids an overflowing sum: with the reader at 10 of 16,
// skipping 10 stops at 16.
void CCBuffer::skipData(unsigned n) { _u_read_pos = n >= getReadableSize() ? _u_content_size : _u_read_pos + n; }

// Capacity and old bytes stay; clear also zeroes the block.
void CCBuffer::reset() { _u_write_pos = _u_read_pos = _u_mark_pos = _u_content_size = 0; }

void CCBuffer::clear()
{
    reset();
    if (_p_buffer)
        std::memset(_p_buffer, 0, _u_buffer_size);
}

void CCBuffer::moveLeft(unsigned n)
{
    if (empty())
        return;
    CCASSERT(n != 0, "LNE(u_len, 0)");
    if (n == 0)
        return;
    if (n >= _u_content_size) {
        clear();
        return;
    }
    // With 10 bytes and n = 4, bytes 4 to 9 move to 0 to 5 and bytes 6 to 9 become zero. A reader
    // at 7 goes to 3, and a mark at 2 goes to 0 because its byte is gone. The ranges can overlap,
    // hence memmove.
    std::memmove(_p_buffer, _p_buffer + n, _u_content_size - n);
    std::memset(_p_buffer + _u_content_size - n, 0, n);
    auto less = [n](unsigned pos) { return pos > n ? pos - n : 0; };
    _u_write_pos = less(_u_write_pos);
    _u_read_pos = less(_u_read_pos);
    _u_mark_pos = less(_u_mark_pos);
    _u_content_size -= n;
}

// Drops the bytes before the reader, which ends at 0; a mark behind the reader ends at 0 too.
void CCBuffer::discardReadContent()
{
    if (_u_read_pos > 0)
        moveLeft(_u_read_pos);
}

void CCBuffer::moveRight(unsigned n)
{
    if (empty() || n == 0)
        return;
    // Room for n more bytes after the content.
    unsigned savedWrite = _u_write_pos;
    // makeRoom counts from the write position, which may lie before the end of the content, so it
    // is moved there for the call and put back even on failure.
    _u_write_pos = _u_content_size;
    bool room = makeRoom(n);
    _u_write_pos = savedWrite;
    if (!room)
        return;
    std::memmove(_p_buffer + n, _p_buffer, _u_content_size);
    std::memset(_p_buffer, 0, n);
    // The positions move with their bytes, so the n new zero bytes lie in front of a reader that
    // stood at 0.
    _u_write_pos += n;
    _u_read_pos += n;
    _u_mark_pos += n;
    _u_content_size += n;
}

bool CCBuffer::makeRoom(unsigned n)
{
    // The sum is made in 64 bits, since in 32 bits it could wrap round and pass as small.
    uint64_t needed = static_cast<uint64_t>(_u_write_pos) + n;
    if (needed > UINT32_MAX) {
        log("CCBuffer: %u more bytes do not fit", n);
        return false;
    }
    uint64_t capacity = _u_buffer_size ? _u_buffer_size : 1;
    // With 1024 bytes, the writer at 1000 and 100 more to come, 1100 are needed and the capacity
    // becomes 2048.
    while (capacity < needed)
        capacity *= 2;
    if (capacity > UINT32_MAX)
        capacity = UINT32_MAX;
    if (capacity == _u_buffer_size)
        return true;
    // A failed realloc leaves the old block valid, so the member is replaced after the check. If
    // the first allocation failed, the pointer is null and realloc acts as malloc.
    char* grown = static_cast<char*>(std::realloc(_p_buffer, static_cast<size_t>(capacity)));
    if (!grown) {
        log("CCBuffer: out of memory for %u bytes", static_cast<unsigned>(capacity));
        return false;
    }
    _p_buffer = grown;
    _u_buffer_size = static_cast<unsigned>(capacity);
    return true;
}

// The source must not lie inside this buffer, because makeRoom may move the block before the copy.
void CCBuffer::writeData(const char* data, unsigned length)
{
    bool valid = data && length > 0;
    CCASSERT(valid, "LQ(p_data, LD(u_len,0))");
    if (!valid || !makeRoom(length))
        return;
    std::memcpy(_p_buffer + _u_write_pos, data, length);
    _u_write_pos += length;
    // With 8 bytes of content, writing 4 at position 2 leaves the size at 8; writing them at 6
    // makes it 10.
    if (_u_write_pos > _u_content_size)
        _u_content_size = _u_write_pos;
}

void CCBuffer::writeBigEndian(unsigned long long value, unsigned bytes)
{
    char out[8];
    // The highest byte goes first: 0x1234 in two bytes is shifted by 8 for 0x12, then by 0 for
    // 0x34. More than 8 bytes would overrun the array.
    for (unsigned i = 0; i < bytes; ++i)
        out[i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
    writeData(out, bytes);
}

void CCBuffer::writeChar(char value) { writeData(&value, 1); }
void CCBuffer::writeUChar(unsigned char value) { writeBigEndian(value, 1); }
// A negative value travels as its bit pattern: -2 is written as FF FE, and the cast in readShort
// turns it back.
void CCBuffer::writeShort(short value) { writeBigEndian(static_cast<unsigned short>(value), 2); }
void CCBuffer::writeUShort(unsigned short value) { writeBigEndian(value, 2); }
void CCBuffer::writeInt(int value) { writeBigEndian(static_cast<unsigned int>(value), 4); }
void CCBuffer::writeUInt(unsigned int value) { writeBigEndian(value, 4); }
void CCBuffer::writeLongLong(long long value) { writeBigEndian(static_cast<unsigned long long>(value), 8); }
void CCBuffer::writeULongLong(unsigned long long value) { writeBigEndian(value, 8); }

void CCBuffer::writeFloat(float value)
{
    uint32_t bits;
    // memcpy takes over the bit pattern without converting the number, so 1.0f is written as 3F 80
    // 00 00.
    std::memcpy(&bits, &value, sizeof(bits));
    writeBigEndian(bits, 4);
}

void CCBuffer::writeDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    writeBigEndian(bits, 8);
}

// Writes neither a length nor a terminating zero, so the reader has to know the length;
// writeLengthAndString puts it in front.
void CCBuffer::writeString(const char* text)
{
    bool valid = text && *text;
    CCASSERT(valid, "p_data, LD(strlen(p_data), 0)");
    if (valid)
        writeData(text, static_cast<unsigned>(std::strlen(text)));
}

void CCBuffer::writeLengthAndData(const char* data, unsigned length)
{
    writeUInt(length);
    if (length)
        writeData(data, length);
}

void CCBuffer::writeLengthAndString(const char* text)
{
    unsigned length = text ? static_cast<unsigned>(std::strlen(text)) : 0;
    writeUInt(length);
    // An empty or null text is just a length of 0; writeData would assert on zero bytes.
    if (length)
        writeData(text, length);
}

bool CCBuffer::readBigEndian(unsigned bytes, unsigned long long& value)
{
    // Set before the check, so the readers that ignore the result return 0 when too few bytes are
    // left. The reader position does not move in that case.
    value = 0;
    if (!isReadable(bytes))
        return false;
    // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and spoil the
    // higher bytes already collected.
    for (unsigned i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(_p_buffer[_u_read_pos + i]);
    _u_read_pos += bytes;
    return true;
}

char CCBuffer::readChar()
{
    unsigned long long v;
    readBigEndian(1, v);
    return static_cast<char>(v);
}

unsigned char CCBuffer::readUChar()
{
    unsigned long long v;
    readBigEndian(1, v);
    return static_cast<unsigned char>(v);
}

short CCBuffer::readShort() { return static_cast<short>(readUShort()); }

unsigned short CCBuffer::readUShort()
{
    unsigned long long v;
    readBigEndian(2, v);
    return static_cast<unsigned short>(v);
}

int CCBuffer::readInt() { return static_cast<int>(readUInt()); }

unsigned int CCBuffer::readUInt()
{
    unsigned long long v;
    readBigEndian(4, v);
    return static_cast<unsigned int>(v);
}

long long CCBuffer::readLongLong() { return static_cast<long long>(readULongLong()); }

unsigned long long CCBuffer::readULongLong()
{
    unsigned long long v;
    readBigEndian(8, v);
    return v;
}

float CCBuffer::readFloat()
{
    uint32_t bits = readUInt();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double CCBuffer::readDouble()
{
    uint64_t bits = readULongLong();
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void CCBuffer::readData(char* destination, unsigned n)
{
    if (!destination)
        return;
    // Copies what is left when n is larger, and does not tell the caller how much that was.
    unsigned count = n < getReadableSize() ? n : getReadableSize();
    if (count)
        std::memcpy(destination, _p_buffer + _u_read_pos, count);
    _u_read_pos += count;
}

CCBuffer* CCBuffer::readData(unsigned n)
{
    // Unlike the copying overload this is all or nothing, and n = 0 also gives nullptr.
    if (!isReadable(n))
        return nullptr;
    CCBuffer* part = create(_p_buffer + _u_read_pos, n);
    _u_read_pos += n;
    return part;
}

std::string CCBuffer::readString(unsigned n)
{
    CCASSERT(n > 0, "LD(u_len, 0)");
    // A length beyond the content is cut to what is left, which also limits a too large prefix in
    // readLengthAndString.
    unsigned count = n < getReadableSize() ? n : getReadableSize();
    std::string text(_p_buffer + _u_read_pos, count);
    _u_read_pos += count;
    return text;
}

std::string CCBuffer::readLengthAndString()
{
    unsigned length = readUInt();
    // A prefix that cannot be read counts as 0 and gives an empty string.
    return length ? readString(length) : std::string();
}

char* CCBuffer::readWholeData()
{
    if (empty())
        return nullptr;
    char* whole = static_cast<char*>(std::malloc(_u_content_size));
    if (!whole)
        return nullptr;
    // Copies from the start, including bytes already read, and adds no terminating zero; the
    // caller needs length() for the size.
    std::memcpy(whole, _p_buffer, _u_content_size);
    _u_read_pos = _u_content_size;
    return whole;
}

} // namespace cocos2d
