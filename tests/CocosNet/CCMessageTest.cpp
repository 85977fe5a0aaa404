/*
 * Checks how a message is built, turned into wire text and read back. A command and items go in
 * through setCmd and addItem, pack writes the frame that getData returns, and parse, setFromText
 * and setFromParts fill a message from text. The helpers that read single items as numbers and the
 * JSON form of a message are tested too. The earlier tests hand pack a mode and a key; the last
 * one needs a settings fixture, because pack without arguments finds both by itself.
 */
#include "common/CocosNet/CCMessage.h"
#include "common/MessageCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

const char kKey[] = "abcdefg1234";

// Stops at getItemCount, because getItem also answers for unused positions, with an empty text
// that would look like a real item.
std::vector<std::string> itemsOf(const CCMessage& m)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < m.getItemCount(); ++i)
        items.push_back(m.getItem(i));
    return items;
}

// The separator goes before each number but the first, so joined(3, '&') gives "0&1&2": three
// items, two separators.
std::string joined(unsigned count, char separator)
{
    std::string text;
    for (unsigned i = 0; i < count; ++i)
        text += (i ? std::string(1, separator) : std::string()) + std::to_string(i);
    return text;
}

TEST(CCMessage, NewMessageIsEmpty)
{
    CCMessage m;
    EXPECT_EQ(m.getCmd(), -1);
    EXPECT_EQ(m.getItemCount(), 0u);
    EXPECT_STREQ(m.getItem(0), "");
    EXPECT_STREQ(m.getItem(29), "");
    EXPECT_STREQ(m.getItem(1000), "");
    EXPECT_STREQ(m.getData(), "");
    // The length counts the terminating zero, so even an empty text has length 1.
    EXPECT_EQ(m.getDataLength(), 1);
    EXPECT_EQ(m.getFlag(), 0);
}

TEST(CCMessage, PacksPlainFrames)
{
    // A frame cannot tell "no items" from "one empty item": command 250 without items and command
    // -5 with an empty one both end in "@$$". Negative commands other than the unset value -1 are
    // packed like the rest.
    const struct { int cmd; std::vector<std::string> items; const char* frame; } cases[] = {
        {250, {}, "!^^!250@$$"},
        {7, {"a", "", "c"}, "!^^!7@a&&c$$"},
        {1, {"3", "u1", "k"}, "!^^!1@3&u1&k$$"},
        {-5, {""}, "!^^!-5@$$"},
        {0, {"x"}, "!^^!0@x$$"},
        {INT_MIN, {"x"}, "!^^!-2147483648@x$$"},
        {INT_MAX, {"x"}, "!^^!2147483647@x$$"},
    };
    for (const auto& c : cases) {
        CCMessage m;
        m.setCmd(c.cmd);
        for (const auto& item : c.items)
            ASSERT_TRUE(m.addItem(item.c_str()));
        ASSERT_TRUE(m.pack("0", kKey));
        EXPECT_STREQ(m.getData(), c.frame);
        // "!^^!250@$$" has 10 characters, so the length must be 11 with the terminating zero.
        EXPECT_EQ(m.getDataLength(), static_cast<int>(std::string(c.frame).size()) + 1);
    }
}

// An item holds at most 1023 characters and a message at most 30 items. A refused item takes no
// slot: after the two refusals at the start, the next item still becomes number 0.
TEST(CCMessage, AddItemRefusesTheThirtyFirstAndOverlongItems)
{
    CCMessage m;
    EXPECT_FALSE(m.addItem(std::string(1024, 'x').c_str()));
    EXPECT_FALSE(m.addItem(nullptr));
    EXPECT_TRUE(m.addItem(std::string(1023, 'x').c_str()));
    // Starts at 1 because the long item already fills slot 0; 29 more make 30.
    for (int i = 1; i < 30; ++i)
        ASSERT_TRUE(m.addItem("i"));
    EXPECT_FALSE(m.addItem("one too many"));
    EXPECT_EQ(m.getItemCount(), 30u);
    EXPECT_EQ(std::string(m.getItem(0)).size(), 1023u);
    EXPECT_STREQ(m.getItem(29), "i");
}

TEST(CCMessage, PackRefusesUnsetCommandAndFramesThatDoNotFit)
{
    CCMessage m;
    // A command of -1 means that none was set, and pack then leaves the wire text as it was, here
    // empty.
    EXPECT_FALSE(m.pack("0", kKey));
    EXPECT_STREQ(m.getData(), "");

    // "!^^!1@" + item + "$$": an item of 1015 characters makes 1023, the longest frame.
    const struct { const char* mode; size_t longestItem; } cases[] = {
        {"0", 1015},
        {"1", 752}, // 760-character frame: 191 words, 764 bytes, 1020 Base64 characters
    };
    for (const auto& c : cases) {
        CCMessage ok;
        ok.setCmd(1);
        ok.addItem(std::string(c.longestItem, 'x').c_str());
        ASSERT_TRUE(ok.pack(c.mode, kKey)) << c.mode;
        EXPECT_LE(std::string(ok.getData()).size(), 1023u);

        // Packs once with success first, so that there is an earlier text to lose. The second item
        // then makes the frame nine characters longer than the longest that fits: "previous" and
        // one separator.
        CCMessage tooLong;
        tooLong.setCmd(1);
        tooLong.addItem("previous");
        ASSERT_TRUE(tooLong.pack(c.mode, kKey));
        const std::string before = tooLong.getData();
        tooLong.addItem(std::string(c.longestItem, 'x').c_str());
        EXPECT_FALSE(tooLong.pack(c.mode, kKey)) << c.mode;
        EXPECT_EQ(tooLong.getData(), before) << "a refused pack keeps the earlier wire text";
    }

    // The escapes of mode "9" can push a frame that fits enciphered past the limit.
    CCMessage escaped;
    escaped.setCmd(1);
    escaped.addItem(std::string(752, 'x').c_str());
    ASSERT_TRUE(escaped.pack("1", kKey));
    const std::string cipher = escaped.getData();
    // The check below needs two escapes. An escape replaces one character with three, so two of
    // them turn the 1020 Base64 characters into 1024, one more than the limit of 1023.
    ASSERT_GE(std::count(cipher.begin(), cipher.end(), '+') + std::count(cipher.begin(), cipher.end(), '/'), 2);
    EXPECT_FALSE(escaped.pack("9", kKey));
    EXPECT_EQ(escaped.getData(), cipher);

    // The largest content that addItem accepts, 30 items of 1023 characters, is about thirty times
    // what a frame holds. pack has to notice this before it writes past its buffer.
    CCMessage full;
    full.setCmd(3);
    for (int i = 0; i < 30; ++i)
        full.addItem(std::string(1023, 'y').c_str());
    EXPECT_FALSE(full.pack("0", kKey));
    EXPECT_STREQ(full.getData(), "");
}

TEST(CCMessage, EnciphermentModes)
{
    const std::string frame = "!^^!24@1,2,3&hello$$";
    // Find items whose cipher text has both "+" and "/", so that mode "9" has work to do.
    CCMessage m;
    std::string plain;
    // The cipher text depends on the whole frame, so changing the command is enough to get another
    // one. If no command below 1000 gives both characters, the command stays -1 and the assertion
    // after the loop stops the test.
    for (int cmd = 0; cmd < 1000; ++cmd) {
        plain = "!^^!" + std::to_string(cmd) + "@1,2,3&hello$$";
        std::string c = encryptMessage(plain, kKey);
        if (c.find('+') != std::string::npos && c.find('/') != std::string::npos) {
            m.setCmd(cmd);
            break;
        }
    }
    ASSERT_NE(m.getCmd(), -1);
    // These items must match the text used in the search, or pack would build another frame than
    // plain.
    m.addItem("1,2,3");
    m.addItem("hello");

    ASSERT_TRUE(m.pack("1", kKey));
    std::string one = m.getData();
    EXPECT_EQ(one.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(one.size() % 4, 0u);
    EXPECT_EQ(decryptMessage(one, kKey), plain);

    ASSERT_TRUE(m.pack("9", kKey));
    std::string nine = m.getData();
    EXPECT_EQ(nine.find_first_of("+/"), std::string::npos);
    // Undoes the escapes in one pass from left to right. The extra step of 2 and the loop's own
    // step together skip the three characters of an escape. Only the lower-case forms are known
    // here, so "%2B" would stay and fail the comparison.
    std::string unescaped;
    for (size_t i = 0; i < nine.size(); ++i) {
        if (nine.compare(i, 3, "%2b") == 0) { unescaped += '+'; i += 2; }
        else if (nine.compare(i, 3, "%2f") == 0) { unescaped += '/'; i += 2; }
        else unescaped += nine[i];
    }
    EXPECT_EQ(unescaped, one);

    // The mode is compared as a whole text: "10" begins with "1" but is still sent plain, as are
    // an empty and an unknown mode.
    for (const char* mode : {"0", "2", "", "10"}) {
        ASSERT_TRUE(m.pack(mode, kKey));
        EXPECT_EQ(m.getData(), plain) << "mode '" << mode << "' sends plain";
    }
}

TEST(CCMessage, ParsesReceivedTexts)
{
    // The first separator ends the command and the second one splits the rest; n separators in the
    // rest give n + 1 items, so "7@&&" has three empty ones. Commas, semicolons and "#" stay
    // inside their item. A text without "@" gives command 0 and one empty item, and its own
    // characters are not kept as an item.
    const struct { const char* text; int cmd; std::vector<std::string> items; } cases[] = {
        {"10@1#2;3#4&x", 10, {"1#2;3#4", "x"}},
        {"25@1&3,4,5", 25, {"1", "3,4,5"}},
        {"5@a&", 5, {"a", ""}},
        {"250@", 250, {""}},
        {"false_false", 0, {""}},
        {"", 0, {""}},
        {"@x", 0, {"x"}},
        {"7@&&", 7, {"", "", ""}},
    };
    for (const auto& c : cases) {
        CCMessage m;
        EXPECT_TRUE(m.parse(c.text, '@', '&')) << c.text;
        EXPECT_EQ(m.getCmd(), c.cmd) << c.text;
        EXPECT_EQ(itemsOf(m), c.items) << c.text;
    }
}

TEST(CCMessage, ParseDropsTextsBeyondTheLimits)
{
    // A received text may have 1022 characters at most, one fewer than a packed frame. A second
    // "@" and a 31st item also cause a refusal, even when the items are empty.
    const struct { std::string text; bool accepted; } cases[] = {
        {"1@" + std::string(1020, 'a'), true},   // 1022 characters
        {"1@" + std::string(1021, 'a'), false},  // 1023 characters
        {"1@" + std::string(9000, 'a'), false},
        {"1@2@3", false},
        {"1@" + joined(30, '&'), true},
        {"1@" + joined(31, '&'), false},
        {"1@" + std::string(30, '&'), false},     // 31 empty items
    };
    for (const auto& c : cases) {
        CCMessage m;
        // The failure note shows just the first 40 characters, since one of the texts has more
        // than 9000.
        EXPECT_EQ(m.parse(c.text.c_str(), '@', '&'), c.accepted) << c.text.substr(0, 40);
        if (!c.accepted) {
            EXPECT_EQ(m.getCmd(), -1);
            EXPECT_EQ(m.getItemCount(), 0u);
        }
    }
    CCMessage m;
    EXPECT_FALSE(m.parse(nullptr, '@', '&'));
}

TEST(CCMessage, SetFromTextSplitsItems)
{
    // No command is looked for here: the caller gives it, and the whole text is split. An empty
    // text still counts as one empty item, and a separator at the end adds another.
    const struct { const char* text; char separator; std::vector<std::string> items; } cases[] = {
        {"1#2;3#4", ';', {"1#2", "3#4"}},
        {"", ',', {""}},
        {"a,", ',', {"a", ""}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b", ',', {"a", "b"}},
    };
    for (const auto& c : cases) {
        CCMessage m;
        EXPECT_TRUE(m.setFromText(-1, c.text, c.separator));
        EXPECT_EQ(m.getCmd(), -1);
        EXPECT_EQ(itemsOf(m), c.items) << c.text;
        EXPECT_STREQ(m.getData(), c.text);
    }

    // A refused text leaves no partial result: none of the first 30 items may remain when the 31st
    // is found.
    CCMessage tooMany;
    EXPECT_FALSE(tooMany.setFromText(-1, joined(31, ';').c_str(), ';'));
    EXPECT_EQ(tooMany.getItemCount(), 0u);
    CCMessage tooLong;
    EXPECT_FALSE(tooLong.setFromText(-1, std::string(1024, 'z').c_str(), ';'));
    EXPECT_STREQ(tooLong.getItem(0), "");

    CCMessage parts;
    // The command comes as text and is converted, while the items come already cut off from it.
    EXPECT_TRUE(parts.setFromParts("12", "a&b", '&'));
    EXPECT_EQ(parts.getCmd(), 12);
    EXPECT_EQ(itemsOf(parts), (std::vector<std::string>{"a", "b"}));
}

TEST(CCMessage, ReusedMessageKeepsNoStaleText)
{
    CCMessage m;
    ASSERT_TRUE(m.setFromText(-1, "longer-item,b,c", ','));
    // The input lies in the message that is being filled. Clearing or overwriting the slots before
    // the text has been read would lose the "b".
    ASSERT_TRUE(m.setFromText(-1, m.getItem(1), ',')); // its own item as input
    EXPECT_EQ(itemsOf(m), (std::vector<std::string>{"b"}));
    ASSERT_TRUE(m.setFromText(-1, "x", ','));
    EXPECT_STREQ(m.getItem(0), "x");
    // Slot 1 held an item of the first text. It has to read as empty once a shorter list replaces
    // that one.
    EXPECT_STREQ(m.getItem(1), "");

    // Its own wire text or item as the received text.
    ASSERT_TRUE(m.setFromText(-1, "12@a&bc", ','));
    ASSERT_TRUE(m.parse(m.getData(), '@', '&'));
    EXPECT_EQ(m.getCmd(), 12);
    EXPECT_EQ(itemsOf(m), (std::vector<std::string>{"a", "bc"}));
    // After parse the data holds the item part alone, without the command and its separator. As
    // the input was this same data, the text has moved within its own storage.
    EXPECT_STREQ(m.getData(), "a&bc");
    // Splitting at the comma makes "3@y&z" item 1, which is itself a complete text for parse.
    ASSERT_TRUE(m.setFromText(-1, "x,3@y&z", ','));
    ASSERT_TRUE(m.parse(m.getItem(1), '@', '&'));
    EXPECT_EQ(m.getCmd(), 3);
    EXPECT_EQ(itemsOf(m), (std::vector<std::string>{"y", "z"}));
}

TEST(CCMessage, SplitTextNeverWritesBeyondItsSlots)
{
    // The array has exactly the two slots that splitText is told of, so a third item has nowhere
    // to go: the call must return -1 instead of a count.
    char slots[2][CCMessage::kSlotSize] = {};
    EXPECT_EQ(splitText(slots, 2, "a&b", '&'), 2);
    EXPECT_STREQ(slots[1], "b");
    EXPECT_EQ(splitText(slots, 2, "a&b&c", '&'), -1);
    EXPECT_STREQ(slots[1], "b");
}

TEST(ItemHelpers, ToIntFollowsAtoiAndSaturates)
{
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is not a digit, so "3.9" gives 3. Beyond the range of int the result stays at the nearest
    // limit, where atoi itself promises nothing.
    const struct { const char* text; int value; } cases[] = {
        {"42", 42}, {" \t\n-17x", -17}, {"+8", 8}, {"", 0}, {"abc", 0}, {"-", 0}, {"3.9", 3},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt(c.text), c.value) << c.text;
    EXPECT_EQ(toInt(nullptr), 0);
}

TEST(ItemHelpers, DecimalsReadAsStrtodReadsThem)
{
    // Plain decimals take a quicker path than strtod; the value must be the same to the bit.
    std::vector<std::string> texts = {"0", "-0", "0.05", "0.29", "-12.5", "1000", "  7.25", "+3", ".5", "5.",
                                      "-.75", "1.2.3", "999999999999999", "0.000000000000001", "123456.789012345",
                                      "1234567890123456", "0.1234567890123456", "1e5", "1E", "0x1A", "5p3", "--5",
                                      "inf", "nan", ".", "-", "12#34", "3,4", "\t8", "0.1", "0.7", "9007199254740993"};
    // A fixed start value gives the same texts in each run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned whole = (seed >> 8) % 100000000u;
        seed = seed * 1103515245u + 12345u;
        const unsigned part = (seed >> 8) % 10000u;
        texts.push_back((i % 3 == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(part));
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = toDouble(text.c_str());
        // Compares bytes because == would not do: it takes -0 and 0 as equal, and a NaN as
        // different from itself.
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text << ": " << got << " against " << expected;
    }
}

TEST(ItemHelpers, FloatsBoolsAndBytes)
{
    EXPECT_DOUBLE_EQ(toDouble("12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(toDouble("x"), 0.0);
    EXPECT_TRUE(std::isinf(toDouble("1e999")));
    EXPECT_FLOAT_EQ(toFloat(" 0.25"), 0.25f);
    EXPECT_EQ(toFloat("1e300"), FLT_MAX);
    EXPECT_EQ(toFloat("-1e300"), -FLT_MAX);
    EXPECT_EQ(toFloat(nullptr), 0.0f);

    for (const char* text : {"0", "", "abc"})
        EXPECT_EQ(toBool(text), 0.0f) << text;
    for (const char* text : {"1", "-3", "2x"})
        EXPECT_EQ(toBool(text), 1.0f) << text;
    // 300 is 256 + 44, so the low eight bits are 44. The mask makes the comparison independent of
    // whether the byte type is signed.
    EXPECT_EQ(toByte("300") & 0xFF, 44);
}

TEST(CCMessage, JsonVariant)
{
    CCMessage m;
    EXPECT_TRUE(m.setFromJson("{\"a\": 3, \"f\": 1.5, \"s\": \"hi\", \"big\": 1e300}"));
    EXPECT_EQ(m.getJsonInt("a"), 3);
    // A value of another type is answered like a missing one: -1 for numbers, an empty text for
    // strings. A stored -1 can therefore not be told from a missing value.
    EXPECT_EQ(m.getJsonInt("s"), -1);
    EXPECT_EQ(m.getJsonInt("none"), -1);
    EXPECT_FLOAT_EQ(m.getJsonFloat("f"), 1.5f);
    EXPECT_EQ(m.getJsonFloat("s"), -1.0f);
    EXPECT_EQ(m.getJsonFloat("big"), FLT_MAX);
    EXPECT_STREQ(m.getJsonString("s"), "hi");
    EXPECT_STREQ(m.getJsonString("a"), "");
    // The text is written anew from the parsed values: the spaces are gone and the members keep
    // their order.
    EXPECT_STREQ(m.getJsonText(), "{\"a\":3,\"f\":1.5,\"s\":\"hi\",\"big\":1e300}");
    // Unlike getDataLength, this length leaves out the terminating zero.
    EXPECT_EQ(m.getJsonLength(), static_cast<int>(std::string(m.getJsonText()).size()));

    EXPECT_FALSE(m.setFromJson("{broken"));
    EXPECT_FALSE(m.setFromJson(std::string(200000, '[').c_str())); // deep nesting, no crash
    // A text that fails to parse also discards the earlier document, so "a" is no longer found.
    EXPECT_EQ(m.getJsonInt("a"), -1);

    const std::string body = "{\"app\":\"g\",\"cmd\":5,\"id\":9,\"data\":[1]}";
    // The first and last arguments go into the body as they are, so the caller supplies the quotes
    // and brackets. The body has 37 characters, and with the 4 bytes in front of it the result is
    // 41.
    ASSERT_EQ(m.packJson("\"g\"", 5, 9, "[1]"), static_cast<int>(body.size()) + 4);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m.getData());
    EXPECT_EQ(bytes[0], 0);
    // The four bytes hold the length of the body, 37, with the low byte last.
    EXPECT_EQ(bytes[3], body.size());
    EXPECT_EQ(std::string(m.getData() + 4), body);
    EXPECT_EQ(m.packJson("x", 1, 1, std::string(1100, 'd').c_str()), -1);
}

} // namespace

#include "NetSettingsFixture.h"

namespace {

class CCMessageSettingsTest : public NetSettingsFixture {};

// pack without arguments must give what the stored mode asks for, with the key that the fixture
// also returns.
TEST_F(CCMessageSettingsTest, PackFollowsTheStoredModeAndTheDeploymentKey)
{
    ASSERT_FALSE(key().empty());
    const std::string frame = "!^^!250@$$";
    const struct { const char* mode; bool enciphered; } cases[] = {{"0", false}, {"1", true}, {"9", true}, {"7", false}};
    for (const auto& c : cases) {
        setMode(c.mode);
        CCMessage m;
        m.setCmd(250);
        ASSERT_TRUE(m.pack());
        std::string wire = m.getData();
        if (!c.enciphered) {
            EXPECT_EQ(wire, frame) << c.mode;
            continue;
        }
        // Base64 has no "%", so each "%2b" or "%2f" found is an escape. In mode "1" there are none
        // and both loops end at once.
        for (std::string::size_type p; (p = wire.find("%2b")) != std::string::npos;)
            wire.replace(p, 3, "+");
        for (std::string::size_type p; (p = wire.find("%2f")) != std::string::npos;)
            wire.replace(p, 3, "/");
        EXPECT_EQ(decryptMessage(wire, key()), frame) << c.mode;
    }
}

} // namespace
