#pragma once

#include "GameHall/HALLRoomInfo.h"

#include <string>
#include <vector>

// Requests to the hall's web service and the reading of its replies.  Builders take the values
// of the moment; values placed into bodies and page addresses are percent-encoded unless they are
// plain ASCII letters and digits, so no value can add a parameter.
namespace hallprotocol {

extern const char* const kLoginEndpoint;   // "data/login.ashx?"
extern const char* const kDataEndpoint;    // "data/client_data.ashx?"
extern const char* const kVersionText;     // "1.0.1"
// The hall's own tags, in this order: coins, rooms, notice, user notice, activities.
extern const char* const kHallTags[5];

// The longest account the login record has room for.
constexpr size_t kMaxAccountLength = 33;
// The longest installation identifier the record carries (two decimal digits of length).
constexpr size_t kMaxGuidLength = 36;

// Letters and digits as they are, every other byte as "%XX".
std::string percentEncode(const std::string& value);
// "a" to "z" become "A" to "Z" in place; other bytes stay.  Returns the text.
std::string& toUpperAscii(std::string& text);

// The plain login record; empty when the account or the identifier does not fit.
std::string buildLoginRecord(const std::string& account, const std::string& passwordDigest,
                             const std::string& machineDigest, const std::string& guid);
// "vrdjk" followed by the enciphered record with each "+" written "%2b"; empty when the record
// cannot be built or there is no key.
std::string buildLoginPayload(const std::string& record, const std::string& loginKey);

std::string userInfoBody(const std::string& uid, const std::string& key);
std::string roomsBody(const std::string& gid, const std::string& uid, const std::string& key);
std::string userNoticeBody(const std::string& uid);
// base + page + "?uid=U&key=K&opentype=2"; without a logged-in user the uid and key are left out.
std::string webPageAddress(const std::string& base, const std::string& page, const std::string& uid,
                           const std::string& key);

struct LoginReply {
    bool valid = false;
    bool success = false;
    std::string msg;
};
LoginReply parseLoginReply(const std::string& body);

// Rooms of a room-list body; false when the body (less its two wrapping characters) is not a JSON
// array.  Elements that miss a member, have one of another type, are not of room type 0, have an
// id of 0 or below (or beyond the room tag range) are skipped.
bool parseRoomList(const std::string& body, std::vector<HALLRoomInfo>& rooms);
// The largest room id whose button tag still fits.
constexpr int kMaxRoomId = 1000000000;
// The hall shows a row of room buttons; no game has more rooms than this.
constexpr size_t kMostRooms = 500;

struct UserInfo {
    int nickname = 0;
    float bank = 0;
    float cardCoins = 0;
    float arcadeCoins = 0;
};
bool parseUserInfo(const std::string& body, UserInfo& info);
// The non-empty "content" text of a user announcement, else empty.
std::string parseUserNotice(const std::string& body);

// The reply body as it may be logged: the login reply's message (the session key) is masked.
std::string loggableBody(const std::string& tag, const std::string& body);

} // namespace hallprotocol
