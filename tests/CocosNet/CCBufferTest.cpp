/*
 * Checks a byte buffer that appends typed values, raw bytes and strings at a writer index and
 * takes them back from a separate reader index. Reads must therefore follow the order and types of
 * the writes. The tests cover byte order, growth, short reads, moving the content, length-prefixed
 * strings, and calls with bad arguments, which log a message and leave the buffer as it was.
 */
#include "common/CocosNet/CCBuffer.h"

#include "base/AutoreleasePool.h"
#include "base/ccLog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCBuffer;

namespace {

// Passing the length keeps zero bytes in the result. The length counts the whole content,
// including bytes already read.
std::string bytesOf(CCBuffer& b) { return std::string(b.data(), b.length()); }

TEST(CCBuffer, NumbersAreBigEndianAndReadBack)
{
    CCBuffer b(4);
    b.writeInt(1);
    EXPECT_EQ(bytesOf(b), std::string("\0\0\0\1", 4));
    b.writeShort(-2);
    b.writeUShort(0xABCD);
    b.writeChar('x');
    b.writeUChar(200);
    b.writeUInt(UINT_MAX);
    b.writeLongLong(LLONG_MIN);
    b.writeULongLong(0x0102030405060708ull);
    b.writeFloat(-1.5f);
    b.writeDouble(DBL_MAX);
    EXPECT_EQ(b.length(), 4u + 2 + 2 + 1 + 1 + 4 + 8 + 8 + 4 + 8);
    // The eight bytes start at 22 = 4 + 2 + 2 + 1 + 1 + 4 + 8, the sizes written before them;
    // "\10" is octal for 8.
    EXPECT_EQ(bytesOf(b).substr(22, 8), std::string("\1\2\3\4\5\6\7\10", 8));

    EXPECT_EQ(b.readInt(), 1);
    EXPECT_EQ(b.readShort(), -2);
    EXPECT_EQ(b.readUShort(), 0xABCD);
    EXPECT_EQ(b.readChar(), 'x');
    EXPECT_EQ(b.readUChar(), 200);
    EXPECT_EQ(b.readUInt(), UINT_MAX);
    EXPECT_EQ(b.readLongLong(), LLONG_MIN);
    EXPECT_EQ(b.readULongLong(), 0x0102030405060708ull);
    EXPECT_EQ(b.readFloat(), -1.5f);
    EXPECT_EQ(b.readDouble(), DBL_MAX);
    EXPECT_FALSE(b.isReadable());
}

TEST(CCBuffer, GrowsByDoubling)
{
    CCBuffer b(4);
    b.writeData("12345", 5);
    EXPECT_EQ(b.getBufferSize(), 8u);
    b.writeData("6789", 4);
    EXPECT_EQ(b.getBufferSize(), 16u);
    EXPECT_EQ(bytesOf(b), "123456789");
    // Doubling a capacity of 0 would stay at 0, so growth from an empty buffer needs its own
    // check.
    CCBuffer zero(0);
    zero.writeInt(7);
    EXPECT_EQ(zero.readInt(), 7);
}

TEST(CCBuffer, ShortReadsGiveZeroAndMoveNothing)
{
    CCBuffer b;
    b.writeChar(1);
    EXPECT_EQ(b.readShort(), 0);
    EXPECT_EQ(b.getReaderIndex(), 0u);
    EXPECT_EQ(b.readData(2), nullptr);
    char out[4] = {};
    // Unlike the overload above, which gives null when short, this one copies what is left: one
    // byte of the four asked for.
    b.readData(out, 4);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(b.getReaderIndex(), 1u);
    EXPECT_EQ(b.readInt(), 0);
    EXPECT_EQ(b.readString(5), "");
}

TEST(CCBuffer, DiscardAndShift)
{
    CCBuffer b;
    b.writeData("0123456789", 10);
    EXPECT_EQ(b.readUInt(), 0x30313233u);
    b.discardReadContent();
    EXPECT_EQ(bytesOf(b), "456789");
    EXPECT_EQ(b.getReaderIndex(), 0u);
    EXPECT_EQ(b.getWriterIndex(), 6u);
    EXPECT_EQ(b.data()[6], 0) << "freed bytes are zero";

    b.moveRight(2);
    // The literal is split because "\0" followed by "45" would be read as the single octal escape
    // \045.
    EXPECT_EQ(bytesOf(b), std::string("\0\0" "456789", 8));
    EXPECT_EQ(b.getWriterIndex(), 8u);
    EXPECT_EQ(b.getReaderIndex(), 2u);
    b.moveLeft(100);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.getWriterIndex(), 0u);
}

TEST(CCBuffer, PositionsAndStrings)
{
    CCBuffer b;
    b.writeLengthAndString("hello");
    b.writeLengthAndData("ab", 2);
    b.writeString("tail");
    b.markReaderIndex();
    EXPECT_EQ(b.readLengthAndString(), "hello");
    b.resetReaderIndex();
    // 9 = 4 bytes of length prefix + 5 of "hello".
    b.skipData(9);
    EXPECT_EQ(b.readLengthAndString(), "ab");
    EXPECT_EQ(b.readString(100), "tail");
    b.moveReaderIndexToFront();
    b.skipData(1000);
    EXPECT_EQ(b.getReaderIndex(), b.length());

    // Returns the content from its start although the reader is at the end; the caller must free
    // it.
    char* whole = b.readWholeData();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::string(whole + 4, 5), "hello");
    std::free(whole);

    CCBuffer* copied = b.copy();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(bytesOf(*copied), bytesOf(b));
    // Clearing the pool releases the copy, so it must not be used afterwards.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(CCBuffer, BrokenPreconditionsAreLoggedAndIgnored)
{
    std::vector<std::string> lines;
    cocos2d::setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    CCBuffer b;
    b.writeData(nullptr, 3);
    b.writeData("x", 0);
    b.writeString("");
    b.setReaderIndex(5);
    b.setWriterIndex(5);
    b.writeChar('a');
    b.moveLeft(0);
    CCBuffer fromNothing(nullptr, 0);
    // The hook refers to a local vector, so it is removed before that goes out of scope; later
    // calls are not recorded.
    cocos2d::setLogHook(nullptr);
    EXPECT_EQ(b.length(), 1u);
    EXPECT_EQ(b.getReaderIndex(), 0u);
    EXPECT_TRUE(fromNothing.empty());
    // One message per refused call, in call order; writeChar adds none. The texts quote the
    // asserted conditions, so rewording a condition breaks this test.
    const std::vector<std::string> expected = {
        "Assert failed: LQ(p_data, LD(u_len,0))", "Assert failed: LQ(p_data, LD(u_len,0))",
        "Assert failed: p_data, LD(strlen(p_data), 0)", "Assert failed: LXE(u_pos, _u_content_size)",
        "Assert failed: LXE(u_pos, _u_content_size)", "Assert failed: LNE(u_len, 0)",
        "Assert failed: p_data && u_len > 0",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(CCBuffer().copy(), nullptr);
    CCBuffer* part = b.readData(0u);
    EXPECT_EQ(part, nullptr);
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
