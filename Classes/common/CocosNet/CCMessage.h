#pragma once
// One message of the game protocol: a command number and up to 30 text items, with its wire text.
//
// Client to server: "!^^!" + command + "@" + items joined with "&" + "$$", optionally enciphered,
// then a NUL.  Server to client: command + "@" + items joined with "&", then a NUL.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {

class CCMessage {
public:
    static constexpr unsigned kMaxItems = 30;
    static constexpr unsigned kSlotSize = 1024;       // an item or the wire text, with its NUL
    static constexpr unsigned kMaxTextLength = 1023;  // longest item, longest outgoing wire text
    static constexpr unsigned kMaxReceivedLength = 1022;

    CCMessage();
    ~CCMessage();
    CCMessage(const CCMessage&) = delete;
    CCMessage& operator=(const CCMessage&) = delete;

    void setCmd(int cmd) { _cmd = cmd; }
    int getCmd() const { return _cmd; }

    // False, leaving the message unchanged, when 30 items exist or the text is longer than 1023.
    bool addItem(const char* text);
    // The item text; an index at or beyond the item count gives an empty text.
    const char* getItem(unsigned index) const;
    unsigned getItemCount() const { return _itemCount; }

    // Builds the outgoing wire text, enciphered as the user setting "ISENCRYPT" says.  False, with
    // the wire text unchanged, when the command is unset or the frame (plain, or enciphered and
    // escaped) would not fit in 1023 characters.
    bool pack();
    // The same with the encipherment mode given ("0" plain, "1" enciphered, "9" enciphered with
    // "+" and "/" escaped) and the key to use.
    bool pack(const std::string& mode, const std::string& key);

    const char* getData() const { return _text; }
    int getDataLength() const; // the wire text and its terminating NUL

    // Reads a received text: the command before `commandSeparator`, the items after it split at
    // `itemSeparator`.  A text longer than 1022 characters, with more than one command separator
    // or more than 30 items is refused with a log line: false, and the message is left unchanged.
    bool parse(const char* text, char commandSeparator, char itemSeparator);
    bool setFromParts(const char* commandText, const char* itemsText, char separator);
    // Sets the command, keeps the text as the wire text and splits it into items.  A text longer
    // than 1023 characters or of more than 30 pieces is refused with a log line: false, the
    // command is set and the message holds no items.
    bool setFromText(int command, const char* text, char separator);

    void initFlag(int flag) { _flag = flag; }
    virtual int getFlag() { return _flag; }
    virtual void setFlag(int flag) { _flag = flag; }

    // JSON variant (unused by the games).
    bool setFromJson(const char* json);
    const char* getJsonText();
    int getJsonLength();
    int getJsonInt(const char* name);
    float getJsonFloat(const char* name);
    const char* getJsonString(const char* name); // empty when absent or not a string
    // Writes the 4-byte big-endian length L, then {"app":app,"cmd":cmd,"id":id,"data":data} (app
    // and data inserted as they are), then a NUL; returns L + 4, or -1 (text unchanged) when that
    // would not fit.
    int packJson(const char* app, int cmd, int id, const char* data);

private:
    struct JsonState;

    // Copies `text` (`length` characters, its pieces ending at `ends`) in as the wire text and the
    // items; the checks are the caller's.
    void takeItems(const char* text, size_t length, const uint16_t* ends, unsigned pieces);

    int _flag = 0;
    std::unique_ptr<JsonState> _json; // made on first use of the JSON operations
    int _cmd = -1;
    char _text[kSlotSize];
    char _items[kMaxItems][kSlotSize];
    uint16_t _itemLengths[kMaxItems];
    unsigned _itemCount = 0;
};

// Splits `text` at `separator` into `slotCount` slots of 1024 bytes: N separators give N + 1
// pieces.  Returns the number of pieces, or -1 (nothing written) when the text is longer than 1023
// characters, a piece does not fit a slot or there are more pieces than slots.
int splitText(char (*slots)[CCMessage::kSlotSize], unsigned slotCount, const char* text, char separator);

// Item helpers.  Out-of-range values saturate instead of overflowing.
int toInt(const char* text);        // atoi rules: blanks, optional sign, digits; 0 when none
double toDouble(const char* text);  // atof rules
float toFloat(const char* text);    // toDouble narrowed to float
float toBool(const char* text);     // 1.0 when toInt is not 0, else 0.0
int toByte(const char* text);       // toInt; the caller keeps the low 8 bits

void writeUInt32BE(char* destination, uint32_t value);

} // namespace cocos2d
