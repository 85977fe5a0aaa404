#pragma once
// Encipherment of game messages and of the login record: XXTEA (Corrected Block TEA) over the
// message bytes with an appended length word, carried as standard Base64 text.
#include <string>

// Base64 text of the XXTEA cipher text of `data` (its bytes up to the first NUL) under `key`
// (its bytes up to the first NUL, zero-padded or cut to 16 bytes).
std::string encryptMessage(const std::string& data, const std::string& key);

// The plain text of a Base64 cipher text, or "false_false" when the cipher text is not valid
// (too short, decoding to more than 1023 bytes, or a length word that does not fit).
std::string decryptMessage(const std::string& data, const std::string& key);

// XXTEA with the length word.  Both return a buffer from malloc that the caller releases with
// free(), and store its size in *outLength.  xxteaDecrypt returns nullptr when the length word
// does not fit; its result is followed by one NUL byte that *outLength does not count.
unsigned char* xxteaEncrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                            unsigned int keyLength, unsigned int* outLength);
unsigned char* xxteaDecrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                            unsigned int keyLength, unsigned int* outLength);

// Standard Base64 ("+", "/", "=" padding, no line breaks).
std::string base64Encode(const unsigned char* data, unsigned int length);
// Decodes the leading run of alphabet characters (stopping at "=" or any other character); a final
// group of two or three characters gives one or two bytes.
std::string base64Decode(const std::string& text);
// True for an ASCII letter or digit, "+" or "/".
bool isBase64(char c);
