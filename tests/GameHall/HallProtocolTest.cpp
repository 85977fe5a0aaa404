/*
 * Checks the text the hall exchanges with its service as plain strings, with no scene and no
 * connection. On the way out, a login record is built from account, digests and identifier,
 * encrypted into a payload, and read back with the test peer's own decoder, so both ends must
 * agree on the format. On the way in, replies are parsed into structs, with malformed ones mixed
 * among the good. The parsers report a bad reply through a flag, a false result or an empty
 * string, and the cases pin which of these applies. The tests share constants and the room()
 * builder but no changing state.
 */
#include "GameHall/HallProtocol.h"
#include "common/MessageCipher.h"
#include "peer/LoginRecord.h"

#include <gtest/gtest.h>

using namespace hallprotocol;
using qixpeer::decodeLoginBody;
using qixpeer::LoginRecord;
using qixpeer::md5UpperHex;

namespace {

const std::string kKey = "abcdefghij1234";
const std::string kGuid = "0123ABCD-4567-89EF-0123-456789ABCDEF";
// The lengths matter here: a digest is 32 characters and kGuid is 36, and the record's header
// states both numbers.
const std::string kDigest = "0123456789ABCDEF0123456789ABCDEF";

// The header "10432053236" reads as 1, then the two-digit lengths 04, 32, 05, 32 and 36 of the
// fields behind it. For "demo" that makes 11 + 4 + 32 + 5 + 32 + 36 = 120 characters. Both digests
// passed in are the same, so this test does not notice if they swap places.
TEST(HallProtocol, LoginRecordLayout)
{
    const std::string record = buildLoginRecord("demo", kDigest, kDigest, kGuid);
    ASSERT_EQ(record.size(), 120u);
    EXPECT_EQ(record.substr(0, 11), "10432053236");
    EXPECT_EQ(record.substr(11, 4), "demo");
    // The version follows the first digest: 11 of header and 4 of account end at 15, and 32 of
    // digest end at 47.
    EXPECT_EQ(record.substr(15 + 32, 5), "1.0.1");
    EXPECT_EQ(record.substr(record.size() - 36), kGuid);

    // The longest account fits; one more character, or an overlong identifier, is refused.
    EXPECT_EQ(buildLoginRecord(std::string(33, 'a'), kDigest, kDigest, kGuid).size(), 149u);
    // A refused record is an empty string, not a shortened one. With 33 characters the account
    // still gives 11 + 33 + 105 = 149.
    EXPECT_EQ(buildLoginRecord(std::string(34, 'a'), kDigest, kDigest, kGuid), "");
    EXPECT_EQ(buildLoginRecord(std::string(200, 'a'), kDigest, kDigest, kGuid), "");
    EXPECT_EQ(buildLoginRecord("demo", kDigest, kDigest, kGuid + "X"), "");
}

// Sends each record through buildLoginPayload and back through the peer's decodeLoginBody. A '+'
// in a form body would be read as a space, so the cipher's plus signs have to be escaped before
// the payload is posted.
TEST(HallProtocol, PayloadIsReadByTheService)
{
    const std::string record = buildLoginRecord("demo", md5UpperHex("demo123"), kDigest, kGuid);
    int sawPlus = 0;
    // Different accounts give different cipher texts; check the escape on every one.
    for (const char* account : {"demo", "a", "player77", "Zz9", "abcdefghijklmnopqrstuvwxyz0123456"}) {
        const std::string rec = buildLoginRecord(account, md5UpperHex("demo123"), kDigest, kGuid);
        const std::string payload = buildLoginPayload(rec, kKey);
        ASSERT_EQ(payload.compare(0, 5, "vrdjk"), 0);
        EXPECT_EQ(payload.find('+'), std::string::npos);
        // Encrypted a second time to count the plus signs, so the comparison relies on
        // encryptMessage giving the same text for the same record and key.
        const std::string cipher = encryptMessage(rec, kKey);
        size_t plus = 0;
        for (char c : cipher)
            plus += c == '+';
        sawPlus += plus > 0;
        // Five characters of prefix, then the cipher, in which each '+' grows from one character
        // to three. A cipher of 200 characters with 3 plus signs gives 5 + 200 + 6 = 211.
        EXPECT_EQ(payload.size(), 5 + cipher.size() + 2 * plus);
        LoginRecord decoded;
        std::string error;
        ASSERT_TRUE(decodeLoginBody("p=" + payload, kKey, decoded, error)) << error;
        EXPECT_EQ(decoded.account, account);
        EXPECT_EQ(decoded.passwordDigest, md5UpperHex("demo123"));
        EXPECT_EQ(decoded.guid, kGuid);
    }
    // If no account here yields a '+', the checks above pass without testing the escape. After a
    // change to the key or the record layout, other accounts may be needed.
    EXPECT_GT(sawPlus, 0); // the escape was exercised
    // buildLoginRecord answers "" for input it refuses, and that refusal carries through to an
    // empty payload.
    EXPECT_EQ(buildLoginPayload("", kKey), "");
    EXPECT_EQ(buildLoginPayload(record, ""), "");
}

TEST(HallProtocol, EncodingAndUpperCase)
{
    EXPECT_EQ(percentEncode("abcXYZ019"), "abcXYZ019");
    // A space becomes %20 and not '+', while '&', '=' and '#' are escaped so that a value cannot
    // end its field early or add another one.
    EXPECT_EQ(percentEncode("a&key=b#c?d e+/"), "a%26key%3Db%23c%3Fd%20e%2B%2F");
    EXPECT_EQ(percentEncode("\xE6\x97\xA0"), "%E6%97%A0");
    std::string text = "abc-Def\xE6z";
    // The byte above ASCII stays as it is; changing it would break a UTF-8 character.
    EXPECT_EQ(toUpperAscii(text), "ABC-DEF\xE6Z");
    EXPECT_EQ(userInfoBody("demo", "K1"), "action=getuserinfo&uid=demo&key=K1");
    EXPECT_EQ(roomsBody("texas", "demo", "a&b"), "action=getrooms&gid=texas&uid=demo&key=a%26b");
    EXPECT_EQ(userNoticeBody("x y"), "action=getusernotice&uid=x%20y");
    EXPECT_EQ(webPageAddress("http://h/", "bank.aspx", "U", "K"), "http://h/bank.aspx?uid=U&key=K&opentype=2");
    // With an empty account and key both fields are left out, and opentype then follows the '?'
    // directly.
    EXPECT_EQ(webPageAddress("http://h/", "customer.aspx", "", ""), "http://h/customer.aspx?opentype=2");
}

// A reply is valid when success is a real boolean and msg a string. The number 1 does not pass for
// true, and a reply that is not valid must not report success either.
TEST(HallProtocol, LoginReplies)
{
    struct Case {
        const char* body;
        bool valid;
        bool success;
        const char* msg;
    } cases[] = {
        {R"({"success":true,"msg":"KEY1"})", true, true, "KEY1"},
        {R"({"success":false,"msg":"bad password"})", true, false, "bad password"},
        {R"({"success":1,"msg":"KEY1"})", false, false, ""},
        {R"({"success":true,"msg":5})", false, false, ""},
        {R"({"success":true})", false, false, ""},
        {R"(["success"])", false, false, ""},
        {"Couldn't connect to server", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        LoginReply reply = parseLoginReply(c.body);
        EXPECT_EQ(reply.valid, c.valid) << c.body;
        EXPECT_EQ(reply.success, c.success) << c.body;
        if (c.valid) {
            EXPECT_EQ(reply.msg, c.msg) << c.body;
        }
    }
    // The session key never reaches a log line.
    EXPECT_EQ(loggableBody("http_login", R"({"success":true,"msg":"KEY1"})").find("KEY1"), std::string::npos);
    // This reply fails parseLoginReply, yet its key has to stay out of the log too, so hiding it
    // cannot depend on the reply being valid.
    EXPECT_EQ(loggableBody("http_login", R"({"success":1,"msg":"KEY1"})").find("KEY1"), std::string::npos);
    EXPECT_EQ(loggableBody("http_login", R"({"success":false,"msg":"no"})"), R"({"success":false,"msg":"no"})");
    EXPECT_EQ(loggableBody("post_getnotice", "hello"), "hello");
    EXPECT_EQ(loggableBody("post_getnotice", std::string(5000000, 'n')),
              std::string(200, 'n') + "... (5000000 bytes)") << "a huge reply logs its start only";
}

// Builds a complete, acceptable room and puts members, which must start with a comma, before the
// closing brace. Callers edit the result by position: the id member takes 6 characters from index
// 1, with its digit at index 6, so changing the start of this text breaks those edits.
std::string room(const std::string& members)
{
    return "{\"id\":7,\"name\":\"r\",\"antes\":10.0,\"limitpoint\":100.0,\"roomtype\":0,\"race_time\":\"\","
           "\"Port\":9100,\"IP\":\"10.0.0.1\"" +
           members + "}";
}

TEST(HallProtocol, RoomListsStopAtTheirBound)
{
    std::string elements;
    // The ids count up from 1, so the last id kept equals the number of rooms kept, which shows
    // that the front of the list survives. 20000 must stay above kMostRooms, or nothing is cut
    // off.
    for (int i = 1; i <= 20000; ++i)
        elements += (i > 1 ? "," : "") + room("").replace(1, 6, "\"id\":" + std::to_string(i));
    std::vector<HALLRoomInfo> rooms;
    ASSERT_TRUE(parseRoomList("([" + elements + "])", rooms));
    EXPECT_EQ(rooms.size(), kMostRooms);
    EXPECT_EQ(rooms.back().id, static_cast<int>(kMostRooms));
}

TEST(HallProtocol, RoomList)
{
    std::vector<HALLRoomInfo> rooms;
    ASSERT_TRUE(parseRoomList("(" + room("") + ")", rooms) == false); // not an array
    ASSERT_TRUE(parseRoomList("([" + room("") + "])", rooms));
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, 7);
    EXPECT_EQ(rooms[0].Port, 9100);
    EXPECT_EQ(rooms[0].IP, "10.0.0.1");
    EXPECT_FLOAT_EQ(rooms[0].antes, 10.0f);
    // An empty race_time is replaced by this word, and a missing race_status by 3.
    EXPECT_EQ(rooms[0].race_time, "无");
    EXPECT_EQ(rooms[0].race_status, 3);

    // Whatever the first and last characters are, they are taken as the wrapper: "x[]y" leaves
    // "[]", an empty list, while a bare "[]" leaves nothing to parse. The room from the call
    // before is gone, so a parse replaces the list instead of adding to it.
    EXPECT_TRUE(parseRoomList("x[]y", rooms));
    EXPECT_TRUE(rooms.empty());
    EXPECT_FALSE(parseRoomList("[]", rooms));
    EXPECT_FALSE(parseRoomList("", rooms));
    EXPECT_FALSE(parseRoomList("(not json)", rooms));

    // A faulty element is skipped while the parse itself still succeeds, so listed says whether
    // the room survives; raceStatus counts just for listed ones. A race_status of the wrong type
    // falls back to 3 instead of dropping the room. In the roomtype case both copies of the member
    // are set to 1, so it does not matter which one the parser takes.
    struct Case {
        std::string element;
        bool listed;
        int raceStatus;
    } cases[] = {
        {"{\"id\":7,\"name\":\"r\",\"antes\":10,\"limitpoint\":100.0,\"roomtype\":0,\"race_time\":\"\",\"Port\":1,\"IP\":\"a\"}", false, 0},
        {room(",\"race_status\":2"), true, 2},
        {room(",\"race_status\":\"2\""), true, 3},
        {room(",\"roomtype\":1").replace(room("").find("\"roomtype\":0"), 12, "\"roomtype\":1"), false, 0},
        {room("").replace(1, 6, "\"id\":0"), false, 0},
        {room("").replace(1, 6, "\"id\":-4"), false, 0},
        {room("").replace(1, 6, "\"id\":2147483647"), false, 0},
        {room("").replace(1, 6, "\"id\":\"7\""), false, 0},
        {"5", false, 0},
        {"{}", false, 0},
        {room("").replace(room("").find("9100"), 4, "110813"), false, 0}, // not a TCP port
        {room("").replace(room("").find("9100"), 4, "0"), false, 0},
        {room("").replace(room("").find("9100"), 4, "-1"), false, 0},
        {room("").replace(room("").find("9100"), 4, "65535"), true, 3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(parseRoomList("([" + c.element + "])", rooms)) << c.element;
        EXPECT_EQ(rooms.size(), c.listed ? 1u : 0u) << c.element;
        if (c.listed && !rooms.empty()) {
            EXPECT_EQ(rooms[0].race_status, c.raceStatus) << c.element;
        }
    }
    // A bad element does not hide the good ones around it.
    ASSERT_TRUE(parseRoomList("([" + room("") + ",7," + room("").replace(6, 1, "8") + "])", rooms));
    ASSERT_EQ(rooms.size(), 2u);
    // The second room is the first with the digit at index 6 changed from 7 to 8; the bare 7
    // between them is dropped.
    EXPECT_EQ(rooms[1].id, 8);
}

TEST(HallProtocol, UserInfoAndNotice)
{
    UserInfo info;
    ASSERT_TRUE(parseUserInfo(R"({"nick":"12345","bank":"1234.5","qpcoin":"0","dwcoin":"7.25"})", info));
    EXPECT_EQ(info.nickname, 12345);
    EXPECT_FLOAT_EQ(info.bank, 1234.5f);
    EXPECT_FLOAT_EQ(info.arcadeCoins, 7.25f);
    // Text that is not a number does not fail the parse: the nickname becomes 0.
    ASSERT_TRUE(parseUserInfo(R"({"nick":"abc","bank":"x","qpcoin":"0","dwcoin":"0"})", info));
    EXPECT_EQ(info.nickname, 0);
    ASSERT_TRUE(parseUserInfo(R"({"nick":"99999999999","bank":"1","qpcoin":"0","dwcoin":"0"})", info));
    // A number too large for an int is held at the largest int instead of wrapping round.
    EXPECT_EQ(info.nickname, 2147483647);
    // The numbers must arrive as strings, and all four members must be present: the first reply
    // has a bare number for nick, the second lacks dwcoin.
    for (const char* bad : {R"({"nick":12345,"bank":"1","qpcoin":"0","dwcoin":"0"})", R"({"nick":"1","bank":"1","qpcoin":"0"})",
                            "Couldn't connect", ""})
        EXPECT_FALSE(parseUserInfo(bad, info)) << bad;

    EXPECT_EQ(parseUserNotice(R"({"content":"hello"})"), "hello");
    EXPECT_EQ(parseUserNotice(R"({"content":""})"), "");
    // A malformed notice gives the same "" as an empty one, so a caller cannot tell the two apart.
    EXPECT_EQ(parseUserNotice(R"({"content":5})"), "");
    EXPECT_EQ(parseUserNotice("junk"), "");
}

} // namespace
