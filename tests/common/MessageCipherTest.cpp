/*
 * Pins the Base64 functions, the XXTEA buffer functions and the message functions that join the
 * two. encryptMessage turns text into 4-byte words, adds a word holding the length, enciphers them
 * and returns Base64; decryptMessage goes the other way and answers "false_false" when the input
 * cannot be a valid message. The tests fix the exact text, its length, the size limit and the
 * treatment of keys, so that both ends of a connection stay compatible.
 */
#include "common/MessageCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Undoes the two escapes in one pass and leaves other percent sequences as they are. The search
// resumes one past the position just handled, so a replacement is not examined again. Only the
// lower-case forms match, and a '%' too near the end simply compares unequal.
std::string unescapeSlashPlus(std::string text)
{
    for (auto pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 1)) {
        if (text.compare(pos, 3, "%2b") == 0)
            text.replace(pos, 3, "+");
        else if (text.compare(pos, 3, "%2f") == 0)
            text.replace(pos, 3, "/");
    }
    return text;
}

TEST(Base64, MatchesPublishedVectors)
{
    const struct { const char* plain; const char* encoded; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        std::string plain = c.plain;
        EXPECT_EQ(base64Encode(reinterpret_cast<const unsigned char*>(plain.data()),
                               static_cast<unsigned>(plain.size())), c.encoded) << plain;
        EXPECT_EQ(base64Decode(c.encoded), plain) << c.encoded;
    }
}

TEST(Base64, EveryByteValueRoundTrips)
{
    unsigned char all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(i);
    // 256 bytes are 85 groups of three and one byte over, so the text ends in a padded group.
    std::string text = base64Encode(all, 256);
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(base64Decode(text), std::string(reinterpret_cast<const char*>(all), 256));
}

TEST(Base64, DecodingStopsAtPaddingOrForeignCharacter)
{
    EXPECT_EQ(base64Decode("Zm9v=Zm9v"), "foo");
    EXPECT_EQ(base64Decode("Zm9v Zm9v"), "foo");
    EXPECT_EQ(base64Decode("Zm9vYg"), "foob");   // unpadded final group of two
    EXPECT_EQ(base64Decode("Zm9vYmE"), "fooba"); // unpadded final group of three
    EXPECT_EQ(base64Decode("Zm9vY"), "foo");     // a lone final character carries no byte
    EXPECT_EQ(base64Decode("\xff\x80Zg=="), "");
}

TEST(Base64, AlphabetMembership)
{
    for (char c : std::string("AZaz09+/"))
        EXPECT_TRUE(isBase64(c)) << c;
    // The last two bytes are negative where char is signed, so the lookup must cope with values
    // below zero.
    for (char c : std::string("=-_ .\n%@\x80\xff"))
        EXPECT_FALSE(isBase64(c)) << static_cast<int>(c);
    // NUL is tested apart because a std::string built from a literal ends at the first NUL.
    EXPECT_FALSE(isBase64('\0'));
}

TEST(MessageCipher, MatchesPublishedVector)
{
    // The text is 39 bytes of UTF-8: ten data words and the length word make 44 bytes, which
    // Base64 writes as 60 characters with one '='.
    const std::string plain = "Hello World! \xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe4\xb8\xad\xe5\x9b\xbd"
                              "\xf0\x9f\x87\xa8\xf0\x9f\x87\xb3\xef\xbc\x81";
    const std::string cipher = "D4t0rVXUDl3bnWdERhqJmFIanfn/6zAxAY9jD6n9MSMQNoD8TOS4rHHcGuE=";
    EXPECT_EQ(encryptMessage(plain, "1234567890"), cipher);
    EXPECT_EQ(decryptMessage(cipher, "1234567890"), plain);
}

TEST(MessageCipher, CipherLengthFollowsWordCount)
{
    // The padding follows from the word count: 12 characters give 3 data words and a length word,
    // 16 bytes, hence 24 characters ending in "=="; one more character adds a word, and 20 bytes
    // end in a single '='.
    const struct { std::string plain; size_t base64Length; const char* tail; } cases[] = {
        {"", 8, "=="},                 // only the length word, left as it is
        {"!^^!1@3&u1$$", 24, "=="},    // 12 characters: 4 words
        {"!^^!1@3&u1&$$", 28, "="},    // 13 characters: 5 words
    };
    for (const auto& c : cases) {
        std::string text = encryptMessage(c.plain, "abcdefg1234");
        EXPECT_EQ(text.size(), c.base64Length) << c.plain;
        EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << c.plain;
        // The character before the tail must not be padding, otherwise "=" would also match a text
        // ending in "==".
        EXPECT_NE(text[text.size() - std::string(c.tail).size() - 1], '=') << c.plain;
        EXPECT_EQ(encryptMessage(c.plain, "abcdefg1234"), text) << "same input, same cipher text";
    }
    // The length word of an empty text is four zero bytes and is not enciphered, so the key has no
    // influence.
    EXPECT_EQ(encryptMessage("", "anything"), "AAAAAA==");
}

TEST(MessageCipher, RoundTripsEveryLengthUpToTheLimit)
{
    std::string plain;
    // 1016 bytes fill 254 words, and with the length word the cipher is 1020 bytes, within the
    // 1023 that decryption accepts. One byte more needs 256 words, or 1024 bytes, and is refused.
    for (int length = 0; length <= 1016; ++length) {
        std::string cipher = encryptMessage(plain, "abcdefg1234");
        if (length == 0)
            EXPECT_EQ(decryptMessage(cipher, "abcdefg1234"), "false_false"); // one word is not valid
        else
            ASSERT_EQ(decryptMessage(cipher, "abcdefg1234"), plain) << length;
        // Appended after the checks, so that plain holds exactly length characters at the top of
        // the loop. The values run from '!' to 'z' and so contain no NUL, which would cut the text
        // short.
        plain += static_cast<char>('!' + length % 90);
    }
}

TEST(MessageCipher, KeyIsPaddedOrCutToSixteenBytes)
{
    const std::string text = "!^^!250@$$";
    EXPECT_EQ(encryptMessage(text, "0123456789abcdefWXYZ"), encryptMessage(text, "0123456789abcdef"));
    // The keys differ only in their sixteenth byte, which shows that it still counts.
    EXPECT_NE(encryptMessage(text, "0123456789abcdef"), encryptMessage(text, "0123456789abcdeX"));
    // Key bytes after a NUL have no effect.
    EXPECT_EQ(encryptMessage(text, std::string("abc\0def", 7)), encryptMessage(text, "abc"));
    EXPECT_EQ(decryptMessage(encryptMessage(text, "0123456789abcdef"), "0123456789abcdefQQQQ"), text);
}

TEST(MessageCipher, DataEndsAtTheFirstNul)
{
    // This cut belongs to the message functions: xxteaEncrypt takes an explicit size and keeps a
    // zero byte inside its data, as the Xxtea test shows.
    EXPECT_EQ(encryptMessage(std::string("ab\0cd", 5), "k"), encryptMessage("ab", "k"));
}

TEST(MessageCipher, InvalidCipherTextsGiveFalseFalse)
{
    const std::string good = encryptMessage("25@1&3,4,5", "abcdefg1234");
    // 1017 is the shortest length whose cipher passes the decoding limit; encryption itself does
    // not refuse it.
    const std::string tooLong = encryptMessage(std::string(1017, 'x'), "abcdefg1234");
    const std::string cases[] = {
        "", "=" + good, "*" + good, "\x80" + good,
        "AAAAAA==",                 // 4 bytes: a single word
        good.substr(0, 8),          // truncated to two words: the length word cannot fit
        tooLong,                    // decodes to more than 1023 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(decryptMessage(c, "abcdefg1234"), "false_false") << c;
}

TEST(MessageCipher, SlashAndPlusEscapesUndoToTheFrame)
{
    // Look for a frame whose cipher text holds both characters, then undo the escapes.
    for (int cmd = 0; cmd < 500; ++cmd) {
        // The number varies the frame until its cipher text happens to contain both characters;
        // the first such frame is tested and ends the loop.
        std::string frame = "!^^!" + std::to_string(cmd) + "@a&b$$";
        std::string cipher = encryptMessage(frame, "abcdefg1234");
        if (cipher.find('+') == std::string::npos || cipher.find('/') == std::string::npos)
            continue;
        std::string escaped;
        for (char c : cipher)
            escaped += c == '+' ? "%2b" : c == '/' ? "%2f" : std::string(1, c);
        EXPECT_EQ(decryptMessage(unescapeSlashPlus(escaped), "abcdefg1234"), frame);
        return;
    }
    FAIL() << "no cipher text with both '+' and '/'";
}

TEST(Xxtea, BuffersCarrySizesAndTerminator)
{
    // The array also holds the literal's NUL, so the key length is passed as 11 and not taken from
    // sizeof.
    const unsigned char key[] = "abcdefg1234";
    const unsigned char data[] = {1, 2, 0, 4, 5};
    unsigned int size = 0;
    unsigned char* cipher = xxteaEncrypt(data, 5, key, 11, &size);
    ASSERT_NE(cipher, nullptr);
    EXPECT_EQ(size, 12u); // two data words and the length word
    unsigned int plainSize = 0;
    unsigned char* plain = xxteaDecrypt(cipher, size, key, 11, &plainSize);
    ASSERT_NE(plain, nullptr);
    // The size comes from the length word, so the three bytes that filled up the second data word
    // are not counted.
    EXPECT_EQ(plainSize, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 5), std::string(reinterpret_cast<const char*>(data), 5));
    // The terminator lies just past the reported size, which lets callers treat the buffer as a C
    // string.
    EXPECT_EQ(plain[5], 0);
    // Both functions hand over a malloc buffer that the caller must release with free.
    std::free(plain);
    cipher[0] ^= 1; // altered: the length word no longer fits (for this input)
    EXPECT_EQ(xxteaDecrypt(cipher, size, key, 11, &plainSize), nullptr);
    // Four bytes are one word, and decryption needs at least a data word and a length word.
    EXPECT_EQ(xxteaDecrypt(cipher, 4, key, 11, &plainSize), nullptr);
    EXPECT_EQ(xxteaDecrypt(nullptr, 0, key, 11, &plainSize), nullptr);
    std::free(cipher);
}

} // namespace
