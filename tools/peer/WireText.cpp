/*
 * Turns raw bytes from the client into commands, and server texts into raw bytes. Received bytes
 * go into feed, and next hands out the completed texts, one per call. decodeClientFrame then
 * undoes any encipherment, strips the markers and splits the rest into a command and its items.
 * FrameSplitter holds the bytes still waiting between reads; the free functions keep no state.
 */
#include "peer/WireText.h"

#include "common/MessageCipher.h"

#include <cctype>

namespace qixpeer {

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// At most nine digits keep the value at 999999999 or below, which fits a 32-bit int. A sign or a
// space is refused, and cmd is left alone on failure.
bool parseCommand(const std::string& text, int& cmd)
{
    if (text.empty() || text.size() > 9) {
        return false;
    }
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    cmd = value;
    return true;
}

} // namespace

void FrameSplitter::feed(const char* data, size_t length)
{
    buffer.append(data, length);
}

bool FrameSplitter::next(std::string& text)
{
    const size_t end = buffer.find('\0');
    if (end == std::string::npos) {
        return false;
    }
    text.assign(buffer, 0, end);
    buffer.erase(0, end + 1);
    return true;
}

std::vector<std::string> splitText(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool decodeClientFrame(const std::string& wire, const CipherSetting& setting, ClientMessage& out,
                       std::string& error)
{
    if (wire.size() > kMaxClientFrame) {
        error = "frame of " + std::to_string(wire.size()) + " bytes is over the limit";
        return false;
    }
    std::string plain = wire;
    if (setting.mode == '1' || setting.mode == '9') {
        std::string cipher = wire;
        if (setting.mode == '9') {
            // A bare + or / must be refused before unescaping, because afterwards it could not be
            // told from one that came as %2b or %2f.
            if (cipher.find('+') != std::string::npos || cipher.find('/') != std::string::npos) {
                error = "unescaped + or / in an escaped cipher text";
                return false;
            }
            cipher = replaceAll(replaceAll(cipher, "%2b", "+"), "%2f", "/");
        }
        plain = decryptMessage(cipher, setting.socketKey);
        if (plain == "false_false") {
            error = "cipher text does not decipher";
            return false;
        }
    }
    if (plain.size() < 7 || plain.compare(0, 4, "!^^!") != 0 || plain.compare(plain.size() - 2, 2, "$$") != 0) {
        error = "frame markers missing";
        return false;
    }
    // The 6 is the four marker characters in front plus the two behind: "!^^!25@1&0$$" has 12
    // characters, so 6 from position 4 give "25@1&0", command 25 with items 1 and 0.
    const std::string inner = plain.substr(4, plain.size() - 6);
    const size_t at = inner.find('@');
    if (at == std::string::npos) {
        error = "no @ in frame";
        return false;
    }
    int cmd = 0;
    if (!parseCommand(inner.substr(0, at), cmd)) {
        error = "command is not a number";
        return false;
    }
    const std::string body = inner.substr(at + 1);
    if (body.find('@') != std::string::npos) {
        error = "second @ in frame";
        return false;
    }
    out.cmd = cmd;
    out.items.clear();
    // splitText would give one empty piece for an empty body, so that case is left with no items.
    if (!body.empty()) {
        out.items = splitText(body, '&');
    }
    out.plain = plain;
    return true;
}

std::string encodeServerMessage(const std::string& text, const CipherSetting& setting)
{
    std::string wire = setting.mode == '1' ? encryptMessage(text, setting.socketKey) : text;
    // Added after enciphering, so the terminator goes out as it is.
    wire.push_back('\0');
    return wire;
}

} // namespace qixpeer
