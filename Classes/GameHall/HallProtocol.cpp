/*
 * Turns values into request bodies, a login payload and page addresses, and turns JSON replies
 * into plain structs. Nothing is kept between calls; the one fixed sequence is the login, where
 * buildLoginRecord's result goes into buildLoginPayload. The parsers share parseJson and the read
 * helpers, which refuse a missing or wrongly typed member instead of converting it. Failure is
 * told by an empty string, a false result or a reply not marked valid, never by an exception of
 * this code's own.
 */
#include "GameHall/HallProtocol.h"

#include "common/CocosNet/CCMessage.h"
#include "common/MessageCipher.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include "common/ServerValues.h"
#include "base/ccLog.h"

namespace hallprotocol {

const char* const kLoginEndpoint = "data/login.ashx?";
const char* const kDataEndpoint = "data/client_data.ashx?";
// Must stay five characters long: buildLoginRecord and LoginScene write the length 5 into their
// headers as a fixed number.
const char* const kVersionText = "1.0.1";
const char* const kHallTags[5] = {"post_getcoins", "post_getrooms", "post_getnotice", "post_getusernotice",
                                  "post_getActivity"};

namespace {

// The ranges are spelled out so that the result does not depend on the locale, as isalnum would.
bool isPlain(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool parseJson(const std::string& text, rapidjson::Document& document)
{
    // Iterative parsing keeps its stack on the heap, so a deeply nested reply cannot exhaust the
    // call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError();
}

// A JSON number written without fraction or exponent that fits 32 bits.
bool readInt(const rapidjson::Value& object, const char* name, int& out)
{
    auto it = object.FindMember(name);
    // Strict on purpose of the format: 3 is taken, while 3.0, "3" and 2147483648 are refused. The
    // output is written only on success.
    if (it == object.MemberEnd() || !it->value.IsInt())
        return false;
    out = it->value.GetInt();
    return true;
}

// A JSON number written with a decimal point or an exponent.
bool readReal(const rapidjson::Value& object, const char* name, float& out)
{
    auto it = object.FindMember(name);
    // The counterpart of readInt: 5.0 is taken and 5 is refused, so a whole amount must arrive
    // with its decimal point.
    if (it == object.MemberEnd() || !it->value.IsDouble())
        return false;
    out = static_cast<float>(it->value.GetDouble());
    return true;
}

bool readString(const rapidjson::Value& object, const char* name, std::string& out)
{
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return false;
    // Copies by length, so a zero character inside the text does not end it early.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

} // namespace

std::string percentEncode(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes are read as unsigned, because a negative char from UTF-8 text would index outside
    // kHex.
    for (unsigned char c : value) {
        if (isPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The upper four bits give the first digit and the lower four the second: "+" is 43,
            // so 43 >> 4 = 2 and 43 & 15 = 11 give "%2B".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string& toUpperAscii(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The header is a "1" followed by five two-digit lengths, and the fields follow in the same order:
// account, password digest, version, machine digest, guid. An account of 5 bytes, a digest of 32
// and a guid of 36 give "10532053236". The machine digest must have exactly 32 characters, because
// that length is written without being measured.
std::string buildLoginRecord(const std::string& account, const std::string& passwordDigest,
                             const std::string& machineDigest, const std::string& guid)
{
    // Lengths are counted in bytes, so a character outside ASCII uses up more than one of the 33.
    if (account.size() > kMaxAccountLength || guid.size() > kMaxGuidLength)
        return std::string();
    char header[16];
    std::snprintf(header, sizeof header, "1%02d%02d%02d%02d%02d", static_cast<int>(account.size()),
                  static_cast<int>(passwordDigest.size()), 5, 32, static_cast<int>(guid.size()));
    return header + account + passwordDigest + kVersionText + machineDigest + guid;
}

std::string buildLoginPayload(const std::string& record, const std::string& loginKey)
{
    // An empty record is how buildLoginRecord reports a field that does not fit; it is passed on
    // as an empty payload.
    if (record.empty() || loginKey.empty())
        return std::string();
    const std::string cipher = encryptMessage(record, loginKey);
    if (cipher.empty())
        return std::string();
    std::string payload = "vrdjk";
    for (char c : cipher) {
        // In form data a bare "+" is read as a space, which would corrupt the cipher text.
        if (c == '+')
            payload += "%2b";
        else
            payload += c;
    }
    return payload;
}

std::string userInfoBody(const std::string& uid, const std::string& key)
{
    return "action=getuserinfo&uid=" + percentEncode(uid) + "&key=" + percentEncode(key);
}

std::string roomsBody(const std::string& gid, const std::string& uid, const std::string& key)
{
    return "action=getrooms&gid=" + percentEncode(gid) + "&uid=" + percentEncode(uid) + "&key=" + percentEncode(key);
}

std::string userNoticeBody(const std::string& uid) { return "action=getusernotice&uid=" + percentEncode(uid); }

// Only uid and key are encoded; base and page go in as they are. openPage passes a whole page
// address as base with an empty page. The result contains a "?" in either case, which openPage
// relies on when it shortens the address for display.
std::string webPageAddress(const std::string& base, const std::string& page, const std::string& uid,
                           const std::string& key)
{
    std::string address = base + page + "?";
    if (!uid.empty())
        address += "uid=" + percentEncode(uid) + "&key=" + percentEncode(key) + "&";
    return address + "opentype=2";
}

// The reply counts as valid only with a boolean "success" and a string "msg". On success msg is
// the session key, on refusal the text shown to the player. LoginScene treats an invalid reply as
// a failed attempt, not as a refusal.
LoginReply parseLoginReply(const std::string& body)
{
    LoginReply reply;
    rapidjson::Document document;
    if (!parseJson(body, document) || !document.IsObject())
        return reply;
    auto success = document.FindMember("success");
    if (success == document.MemberEnd() || !success->value.IsBool())
        return reply;
    if (!readString(document, "msg", reply.msg))
        return reply;
    reply.success = success->value.GetBool();
    reply.valid = true;
    return reply;
}

bool parseRoomList(const std::string& body, std::vector<HALLRoomInfo>& rooms)
{
    // Cleared before any check, so a false result leaves no rooms of an earlier reply behind.
    rooms.clear();
    if (body.size() < 2)
        return false;
    rapidjson::Document document;
    // The first and last characters are dropped without being looked at: "([...])" becomes
    // "[...]".
    if (!parseJson(body.substr(1, body.size() - 2), document) || !document.IsArray())
        return false;
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsObject())
            continue;
        HALLRoomInfo room;
        int roomType = 0;
        // One missing or wrongly typed member drops this room only; the rest of the list is still
        // read.
        if (!readInt(element, "id", room.id) || !readString(element, "name", room.name) ||
            !readReal(element, "antes", room.antes) || !readReal(element, "limitpoint", room.limitpoint) ||
            !readInt(element, "roomtype", roomType) || !readString(element, "race_time", room.race_time) ||
            !readInt(element, "Port", room.Port) || !readString(element, "IP", room.IP))
            continue;
        // The one optional member: a missing or non-integer status counts as 3.
        if (!readInt(element, "race_status", room.race_status))
            room.race_status = 3;
        if (room.race_time.empty())
            room.race_time = "无";
        if (roomType != 0 || room.id <= 0 || room.id > kMaxRoomId)
            continue;
        if (room.Port < 1 || room.Port > 65535) {
            cocos2d::log("room %d: port %d is not a TCP port; skipped", room.id, room.Port);
            continue;
        }
        // Counts accepted rooms, not elements, so skipped ones do not use up the limit. The result
        // is still true.
        if (rooms.size() >= kMostRooms) {
            cocos2d::log("room list: more than %zu rooms; the rest are not shown", kMostRooms);
            break;
        }
        rooms.push_back(room);
    }
    return true;
}

// The four values arrive as JSON strings, such as "12.5", and are converted here. All are read
// before the first is stored, so on failure info keeps its old contents.
bool parseUserInfo(const std::string& body, UserInfo& info)
{
    rapidjson::Document document;
    if (body.empty() || !parseJson(body, document) || !document.IsObject())
        return false;
    std::string nick, bank, cardCoins, arcadeCoins;
    if (!readString(document, "nick", nick) || !readString(document, "bank", bank) ||
        !readString(document, "qpcoin", cardCoins) || !readString(document, "dwcoin", arcadeCoins))
        return false;
    info.nickname = cocos2d::toInt(nick.c_str());
    info.bank = cocos2d::toFloat(bank.c_str());
    info.cardCoins = cocos2d::toFloat(cardCoins.c_str());
    info.arcadeCoins = cocos2d::toFloat(arcadeCoins.c_str());
    return true;
}

std::string parseUserNotice(const std::string& body)
{
    rapidjson::Document document;
    std::string content;
    if (body.empty() || !parseJson(body, document) || !document.IsObject() || !readString(document, "content", content))
        return std::string();
    return content;
}

// Use this for every reply that goes to the log. A 5000-byte body of another request is cut to its
// start followed by "... (5000 bytes)".
std::string loggableBody(const std::string& tag, const std::string& body)
{
    // A reply may be as long as the client takes; the log keeps its start and its size.
    constexpr size_t kLoggedBytes = 200;
    if (tag != "http_login")
        return body.size() <= kLoggedBytes
                   ? body
                   : cutUtf8(body, kLoggedBytes) + "... (" + std::to_string(body.size()) + " bytes)";
    // Only a refusal is shown: anything else may carry the session key.
    LoginReply reply = parseLoginReply(body);
    // A refusal carries a message for the player and no key, so it is logged whole.
    if (reply.valid && !reply.success)
        return body;
    if (reply.valid)
        return "{\"success\":true,\"msg\":\"***\"}";
    return "(" + std::to_string(body.size()) + " bytes, not shown)";
}

} // namespace hallprotocol
