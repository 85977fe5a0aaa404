#pragma once
#include <string>

// Keeps a remembered password out of the settings file in clear text.  The password is enciphered
// (authenticated secret-key encryption) under a random key made for this user on first use and
// kept in its own file, readable only by the user, in the writable path.  Copying the settings
// file alone therefore does not give the password away.

// The key file's name inside the writable path.
extern const char* const kPasswordKeyFile;

// The protected form of `password`: a marker followed by Base64 of the nonce and the ciphertext.
// Empty (logged) when no key can be made or read.
std::string protectPassword(const std::string& password);

// True when `stored` carries the marker of the protected form.
bool isProtectedPassword(const std::string& stored);

// The password inside a protected value; false (logged) when it cannot be opened, for example
// because the key file was lost or the value was altered.
bool unprotectPassword(const std::string& stored, std::string& password);
