#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qixpeer {

// The peer's own reading and writing of the game protocol's wire text, kept apart from the
// client's message classes so that a fault in the client's framing shows up against it.

// The encipherment setting the client runs with: '0' plain, '1' enciphered both ways,
// '9' client to server enciphered with "+" and "/" escaped, server to client plain.
// Any other value behaves as plain, as in the client.
struct CipherSetting {
    char mode = '0';
    std::string socketKey;
};

struct ClientMessage {
    int cmd = -1;
    std::vector<std::string> items;
    std::string plain;  // the plain frame text, markers included
};

// The largest frame the client may send, its terminating NUL not counted.
constexpr size_t kMaxClientFrame = 1023;

// Cuts a byte stream into NUL-terminated texts, joining texts split across reads.
class FrameSplitter {
public:
    void feed(const char* data, size_t length);
    // Takes the next complete text (without its NUL); false when none is complete yet.
    bool next(std::string& text);
    size_t pendingBytes() const { return buffer.size(); }

private:
    std::string buffer;
};

// Splits at every separator: N separators give N + 1 pieces.
std::vector<std::string> splitText(const std::string& text, char separator);

// Reads one text the client sent (its NUL already removed) under the setting.
bool decodeClientFrame(const std::string& wire, const CipherSetting& setting, ClientMessage& out,
                       std::string& error);

// The bytes to write for one server message given as its plain text ("25@1&0&..."), NUL included.
std::string encodeServerMessage(const std::string& text, const CipherSetting& setting);

} // namespace qixpeer
