#pragma once
#include <string>

namespace qixpeer {

// The login record the client enciphers into the body of its login request.
struct LoginRecord {
    std::string account;
    std::string passwordDigest;  // upper-case hexadecimal MD5 of the password
    std::string version;
    std::string machineDigest;
    std::string guid;
};

// Reads the body "p=vrdjk<cipher text>" of a login request.
bool decodeLoginBody(const std::string& body, const std::string& loginKey, LoginRecord& out, std::string& error);

// Reads the plain record: "1", five two-digit lengths, then the five fields.
bool parseLoginRecord(const std::string& plain, LoginRecord& out, std::string& error);

std::string md5UpperHex(const std::string& text);

// Undoes %XX escapes; "+" stays "+".
std::string percentDecode(const std::string& text);

// The value of one name=value pair of a form body, percent-decoded; empty when absent.
std::string formValue(const std::string& body, const std::string& name);

} // namespace qixpeer
