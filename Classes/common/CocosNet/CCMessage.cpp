#include "CCMessage.h"

#include "CipherSettings.h"
#include "base/ccLog.h"
#include "common/MessageCipher.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace cocos2d {

struct CCMessage::JsonState {
    rapidjson::Document document;
    std::string text;
};

namespace {

const char kFrameStart[] = "!^^!";
const char kFrameEnd[] = "$$";

size_t boundedLength(const char* text, size_t limit) { return text ? strnlen(text, limit) : 0; }

int countPieces(const char* text, size_t length, char separator)
{
    int pieces = 1;
    for (size_t i = 0; i < length; ++i)
        pieces += text[i] == separator;
    return pieces;
}

} // namespace

// Every text is written with its terminator, so an empty first byte is all a slot needs: clearing
// the whole 31 KB would cost more than building the message.
CCMessage::CCMessage()
{
    _text[0] = '\0';
    for (auto& slot : _items)
        slot[0] = '\0';
}

CCMessage::~CCMessage() = default;

bool CCMessage::addItem(const char* text)
{
    if (!text || _itemCount >= kMaxItems)
        return false;
    size_t length = boundedLength(text, kSlotSize);
    if (length > kMaxTextLength)
        return false;
    std::memcpy(_items[_itemCount], text, length);
    _items[_itemCount][length] = '\0';
    ++_itemCount;
    return true;
}

const char* CCMessage::getItem(unsigned index) const
{
    return index < _itemCount ? _items[index] : "";
}

int CCMessage::getDataLength() const { return static_cast<int>(strnlen(_text, kSlotSize - 1)) + 1; }

bool CCMessage::pack() { return pack(netCipherMode(), netCipherKey()); }

bool CCMessage::pack(const std::string& mode, const std::string& key)
{
    if (_cmd == -1)
        return false;
    char frame[kSlotSize];
    int head = std::snprintf(frame, sizeof(frame), "%s%d@", kFrameStart, _cmd);
    size_t length = static_cast<size_t>(head);
    for (unsigned i = 0; i < _itemCount; ++i) {
        size_t itemLength = strnlen(_items[i], kSlotSize);
        size_t needed = itemLength + (i + 1 < _itemCount ? 1 : 0);
        if (length + needed + sizeof(kFrameEnd) - 1 > kMaxTextLength) {
            log("pack: message %d does not fit in %u characters", _cmd, kMaxTextLength);
            return false;
        }
        std::memcpy(frame + length, _items[i], itemLength);
        length += itemLength;
        if (i + 1 < _itemCount)
            frame[length++] = '&';
    }
    if (length + sizeof(kFrameEnd) - 1 > kMaxTextLength) {
        log("pack: message %d does not fit in %u characters", _cmd, kMaxTextLength);
        return false;
    }
    std::memcpy(frame + length, kFrameEnd, sizeof(kFrameEnd)); // with its NUL
    length += sizeof(kFrameEnd) - 1;

    if (mode != "1" && mode != "9") {
        std::memcpy(_text, frame, length + 1);
        return true;
    }
    std::string cipher = encryptMessage(frame, key);
    if (mode == "9") {
        std::string escaped;
        escaped.reserve(cipher.size() + cipher.size() / 4);
        for (char c : cipher) {
            if (c == '+')
                escaped += "%2b";
            else if (c == '/')
                escaped += "%2f";
            else
                escaped += c;
        }
        cipher.swap(escaped);
    }
    if (cipher.size() > kMaxTextLength) {
        log("pack: enciphered message %d does not fit in %u characters", _cmd, kMaxTextLength);
        return false;
    }
    std::memcpy(_text, cipher.c_str(), cipher.size() + 1);
    return true;
}

bool CCMessage::parse(const char* text, char commandSeparator, char itemSeparator)
{
    if (!text)
        return false;
    size_t length = boundedLength(text, kMaxReceivedLength + 1);
    if (length > kMaxReceivedLength) {
        log("message dropped: longer than %u characters", kMaxReceivedLength);
        return false;
    }
    const char* split = static_cast<const char*>(std::memchr(text, commandSeparator, length));
    if (split && std::memchr(split + 1, commandSeparator, length - static_cast<size_t>(split + 1 - text))) {
        log("message dropped: more than one '%c'", commandSeparator);
        return false;
    }
    const char* itemsText = split ? split + 1 : "";
    size_t itemsLength = split ? length - static_cast<size_t>(itemsText - text) : 0;
    if (countPieces(itemsText, itemsLength, itemSeparator) > static_cast<int>(kMaxItems)) {
        log("message dropped: more than %u items", kMaxItems);
        return false;
    }
    char command[kSlotSize];
    size_t commandLength = split ? static_cast<size_t>(split - text) : length;
    std::memcpy(command, text, commandLength);
    command[commandLength] = '\0';
    return setFromText(toInt(command), itemsText, itemSeparator);
}

bool CCMessage::setFromParts(const char* commandText, const char* itemsText, char separator)
{
    return setFromText(toInt(commandText), itemsText, separator);
}

bool CCMessage::setFromText(int command, const char* text, char separator)
{
    _cmd = command;
    // The text may be this message's own wire text or item: take a copy before clearing them.
    char input[kSlotSize];
    size_t length = boundedLength(text, kSlotSize);
    bool fits = length <= kMaxTextLength;
    if (fits) {
        std::memcpy(input, text ? text : "", length);
        input[length] = '\0';
    }
    for (unsigned i = 0; i < _itemCount; ++i)
        _items[i][0] = '\0';
    _text[0] = '\0';
    _itemCount = 0;
    int pieces = fits ? splitText(_items, kMaxItems, input, separator) : -1;
    if (pieces < 0) {
        log("message text dropped: longer than %u characters or more than %u pieces", kMaxTextLength, kMaxItems);
        return false;
    }
    std::memcpy(_text, input, length + 1);
    _itemCount = static_cast<unsigned>(pieces);
    return true;
}

int splitText(char (*slots)[CCMessage::kSlotSize], unsigned slotCount, const char* text, char separator)
{
    size_t length = boundedLength(text, CCMessage::kMaxTextLength + 1);
    if (length > CCMessage::kMaxTextLength)
        return -1;
    int pieces = countPieces(text, length, separator);
    if (pieces > static_cast<int>(slotCount))
        return -1;
    size_t start = 0;
    int piece = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == separator) {
            std::memcpy(slots[piece], text + start, i - start);
            slots[piece][i - start] = '\0';
            ++piece;
            start = i + 1;
        }
    }
    return pieces;
}

int toInt(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated; keep reading the digits
    }
    if (negative)
        return static_cast<int>(-value < INT_MIN ? INT_MIN : -value);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

double toDouble(const char* text)
{
    if (!text)
        return 0.0;
    int savedErrno = errno;
    double value = std::strtod(text, nullptr); // overflow gives +-HUGE_VAL, no undefined behaviour
    errno = savedErrno;
    return value;
}

float toFloat(const char* text)
{
    double value = toDouble(text);
    if (value > FLT_MAX && value <= DBL_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX && value >= -DBL_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

float toBool(const char* text) { return toInt(text) != 0 ? 1.0f : 0.0f; }

int toByte(const char* text) { return toInt(text); }

void writeUInt32BE(char* destination, uint32_t value)
{
    destination[0] = static_cast<char>(value >> 24);
    destination[1] = static_cast<char>(value >> 16);
    destination[2] = static_cast<char>(value >> 8);
    destination[3] = static_cast<char>(value);
}

bool CCMessage::setFromJson(const char* json)
{
    if (!_json)
        _json.reset(new JsonState);
    if (!json)
        return false;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    _json->document.Parse<rapidjson::kParseIterativeFlag>(json);
    if (_json->document.HasParseError()) {
        _json->document.SetNull();
        return false;
    }
    return true;
}

const char* CCMessage::getJsonText()
{
    if (!_json)
        _json.reset(new JsonState);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _json->document.Accept(writer);
    _json->text.assign(buffer.GetString(), buffer.GetSize());
    return _json->text.c_str();
}

int CCMessage::getJsonLength() { return static_cast<int>(std::strlen(getJsonText())); }

int CCMessage::getJsonInt(const char* name)
{
    if (!_json || !name || !_json->document.IsObject())
        return -1;
    auto it = _json->document.FindMember(name);
    return it != _json->document.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : -1;
}

float CCMessage::getJsonFloat(const char* name)
{
    if (!_json || !name || !_json->document.IsObject())
        return -1.0f;
    auto it = _json->document.FindMember(name);
    if (it == _json->document.MemberEnd() || !it->value.IsNumber())
        return -1.0f;
    double value = it->value.GetDouble();
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

const char* CCMessage::getJsonString(const char* name)
{
    if (!_json || !name || !_json->document.IsObject())
        return "";
    auto it = _json->document.FindMember(name);
    return it != _json->document.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

int CCMessage::packJson(const char* app, int cmd, int id, const char* data)
{
    std::string body = std::string("{\"app\":") + (app ? app : "") + ",\"cmd\":" + std::to_string(cmd) +
                       ",\"id\":" + std::to_string(id) + ",\"data\":" + (data ? data : "") + "}";
    if (body.size() + 4 + 1 > sizeof(_text)) {
        log("packJson: %u bytes do not fit", static_cast<unsigned>(body.size()));
        return -1;
    }
    writeUInt32BE(_text, static_cast<uint32_t>(body.size()));
    std::memcpy(_text + 4, body.c_str(), body.size() + 1);
    return static_cast<int>(body.size()) + 4;
}

} // namespace cocos2d
