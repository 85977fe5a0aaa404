#pragma once
// A growable byte buffer with separate reader and writer positions and big-endian readers and
// writers of the usual number types, for binary framing.  Reads past the content give 0 (numbers)
// or a short copy; a broken precondition is logged as an assertion and the call does nothing.
#include "base/Ref.h"

#include <string>

namespace cocos2d {

class CCBuffer : public Ref {
public:
    static constexpr unsigned kDefaultCapacity = 1024;

    CCBuffer();
    explicit CCBuffer(unsigned capacity);
    CCBuffer(const char* data, unsigned length);
    ~CCBuffer() override;
    CCBuffer(const CCBuffer&) = delete;
    CCBuffer& operator=(const CCBuffer&) = delete;

    // Autoreleased buffers.
    static CCBuffer* create();
    static CCBuffer* create(unsigned capacity);
    static CCBuffer* create(const char* data, unsigned length);
    CCBuffer* copy(); // of the content; nullptr when it is empty

    char* data() { return _p_buffer; }
    unsigned length() const { return _u_content_size; }
    bool empty() const { return _u_content_size == 0; }
    unsigned getReadableSize() const { return _u_content_size - _u_read_pos; }
    unsigned getReaderIndex() const { return _u_read_pos; }
    unsigned getWriterIndex() const { return _u_write_pos; }
    unsigned getBufferSize() const { return _u_buffer_size; }
    bool isReadable() const { return _u_content_size > 0 && _u_read_pos < _u_content_size; }
    bool isReadable(unsigned n) const { return _u_content_size > 0 && n > 0 && getReadableSize() >= n; }

    void setReaderIndex(unsigned pos);
    void setWriterIndex(unsigned pos);
    void moveReaderIndexToFront() { _u_read_pos = 0; }
    void moveReaderIndexToBack() { _u_read_pos = _u_content_size; }
    void moveWriterIndexToFront() { _u_write_pos = 0; }
    void moveWriterIndexToBack() { _u_write_pos = _u_content_size; }
    void markReaderIndex() { _u_mark_pos = _u_read_pos; }
    void resetReaderIndex() { _u_read_pos = _u_mark_pos; }
    void skipData(unsigned n);
    void reset();
    void clear();
    void moveLeft(unsigned n);
    void discardReadContent();
    void moveRight(unsigned n);

    void writeData(const char* data, unsigned length);
    void writeChar(char value);
    void writeUChar(unsigned char value);
    void writeShort(short value);
    void writeUShort(unsigned short value);
    void writeInt(int value);
    void writeUInt(unsigned int value);
    void writeLongLong(long long value);
    void writeULongLong(unsigned long long value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeString(const char* text);
    void writeLengthAndData(const char* data, unsigned length);
    void writeLengthAndString(const char* text);

    char readChar();
    unsigned char readUChar();
    short readShort();
    unsigned short readUShort();
    int readInt();
    unsigned int readUInt();
    long long readLongLong();
    unsigned long long readULongLong();
    float readFloat();
    double readDouble();
    void readData(char* destination, unsigned n);
    CCBuffer* readData(unsigned n); // autoreleased; nullptr when fewer than n bytes are left
    std::string readString(unsigned n);
    std::string readLengthAndString();
    // The whole content in a new array from malloc (the caller frees it); the reader moves to the
    // end.  nullptr when the content is empty.
    char* readWholeData();

private:
    bool makeRoom(unsigned n);
    void writeBigEndian(unsigned long long value, unsigned bytes);
    bool readBigEndian(unsigned bytes, unsigned long long& value);

    char* _p_buffer = nullptr;
    unsigned int _u_write_pos = 0;
    unsigned int _u_read_pos = 0;
    unsigned int _u_mark_pos = 0;
    unsigned int _u_content_size = 0;
    unsigned int _u_buffer_size = 0;
};

} // namespace cocos2d
