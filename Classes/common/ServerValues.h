#pragma once
#include <cstddef>
#include <string>

// Bounding what a server sends before it becomes an int, a node count or a label.  Each function
// that changes a value logs one line naming `what`, so a hostile or broken server shows in the log.

// A server number as an int: NaN gives 0, values beyond the int range give its nearest limit, and
// a fraction is cut towards zero.
int serverInt(double value, const char* what);
long long serverInt64(double value, const char* what);

// A rate a server sends (0.05 for 5 %) as a whole percent: rate x 100 without the noise of single
// precision (0.03, 0.29 and 0.53 are just below 3, 29 and 53 as floats), then cut towards zero
// (0.057 gives 5); saturated like serverInt.
int wholePercent(float rate);

// a + b without overflow: the sum saturates at the int limits.
int saturatingAdd(int a, int b);
long long saturatingAdd64(long long a, long long b);

// A count from a server clamped into 0..limit (negative counts give 0).
int boundedCount(long long count, int limit, const char* what);

// The text with every invalid UTF-8 sequence (stray continuation bytes, overlong forms, surrogates,
// code points past U+10FFFF, cut sequences) replaced by U+FFFD, so the rest of it still shows.
std::string validUtf8(const std::string& text);

// Text the server wrote in the system's code page, as UTF-8.  This platform's code page is UTF-8,
// so the conversion is a validation: every invalid sequence becomes U+FFFD, as on the labels.
std::string ansiToUtf8(const std::string& text);

// The longest prefix of at most `maxBytes` bytes that does not split a UTF-8 character.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);

// An amount as shown to the player: plain decimal (never exponent form), at most two decimals
// with trailing zeros dropped; NaN, infinities and magnitudes of 10^15 or more show as "0".
std::string amountText(double value);
// The same with always two decimals ("12.50"), for balances.
std::string fixedAmountText(double value);
