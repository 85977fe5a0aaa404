/*
 * Compares MD5 digests with known answers, and an MD5 object fed in pieces with the one-call md5
 * function. A piecewise digest takes update calls first, then finalize, then hexdigest, and the
 * tests also pin what happens out of that order. The volume serial is checked only for its form
 * and repeatability, since its value depends on the machine.
 */
#include "common/MD5.h"
#include "common/VolumeSerial.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(MD5, RfcTestSuite)
{
    struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the padding boundary, and a NUL inside the text.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5(c.text), c.digest) << c.text.size();
}

TEST(MD5, PiecewiseUpdatesEqualOneUpdateAndFinalizeOnce)
{
    std::string text(1000, '\0');
    // Seven is odd, so the bytes run through the 256 possible values, NUL included, before
    // repeating.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 7);
    MD5 pieces;
    EXPECT_EQ(pieces.hexdigest(), ""); // not finalized yet
    // The comma expression advances at by the old step before the next one is computed: 1, 4, 13,
    // 40, 24, 73. Steps stay within 1 to 97, so pieces fall both below and above MD5's 64-byte
    // block, and min trims the last one.
    for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 97 + 1)
        pieces.update(text.data() + at, static_cast<unsigned>(std::min(step, text.size() - at)));
    pieces.finalize();
    std::string once = pieces.hexdigest();
    EXPECT_EQ(once, md5(text));
    pieces.finalize();
    pieces.update("more", 4); // ignored once finalized
    EXPECT_EQ(pieces.hexdigest(), once);
    std::ostringstream out;
    out << pieces;
    EXPECT_EQ(out.str(), once);
}

TEST(VolumeSerial, DecimalDigitsStablePerMachine)
{
    std::string serial = getVolumeSerial();
    ASSERT_FALSE(serial.empty());
    EXPECT_LE(serial.size(), 10u);
    EXPECT_EQ(serial.find_first_not_of("0123456789"), std::string::npos) << serial;
    // A zero may stand alone but may not lead a longer number.
    EXPECT_TRUE(serial == "0" || serial[0] != '0') << serial;
    EXPECT_EQ(getVolumeSerial(), serial);
}

} // namespace
