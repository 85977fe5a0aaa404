/*
 * Keeps a command number and its text items in fixed slots, joins them into a framed outgoing text
 * and cuts received text back into them. Outgoing, addItem gathers the items and pack writes the
 * frame, through encryptMessage when the mode asks for it. Incoming, parse and setFromText check
 * the whole text before takeItems stores it. Both directions and packJson write the same _text, so
 * a successful call replaces what was there. The JSON document is separate state that touches
 * neither command nor items.
 */
#include "CCMessage.h"

#include "CipherSettings.h"
#include "base/ccLog.h"
#include "common/MessageCipher.h"

#include <cerrno>
#include <cstdint>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace cocos2d {

// Defined here so that the header needs no rapidjson, which is also why the destructor is in this
// file. `text` keeps the last serialised form, so the pointer getJsonText returns outlives that
// call.
struct CCMessage::JsonState {
    rapidjson::Document document;
    std::string text;
};

namespace {

const char kFrameStart[] = "!^^!";
const char kFrameEnd[] = "$$";

// A result equal to `limit` means at least that many characters, so callers pass their maximum
// plus one to notice a text that is too long without reading it to its end.
size_t boundedLength(const char* text, size_t limit) { return text ? strnlen(text, limit) : 0; }

// Finds where each piece of `text` ends, in one pass.  Returns the number of pieces; only the
// first kMaxItems ends are written, so a count beyond that means the text does not fit.
unsigned findPieceEnds(const char* text, size_t length, char separator, uint16_t* ends)
{
    // For "a&&b" the ends are 1, 2 and 4 and the result is 3: an empty piece counts, and the last
    // one ends at `length`. An empty text is thus one empty piece.
    unsigned pieces = 0;
    const char* at = text;
    const char* stop = text + length;
    while (const char* found = static_cast<const char*>(std::memchr(at, separator, static_cast<size_t>(stop - at)))) {
        if (pieces < CCMessage::kMaxItems)
            ends[pieces] = static_cast<uint16_t>(found - text);
        ++pieces;
        at = found + 1;
    }
    if (pieces < CCMessage::kMaxItems)
        ends[pieces] = static_cast<uint16_t>(length);
    return pieces + 1;
}

// atoi rules over at most `limit` characters: blanks, optional sign, digits, saturating.
int readInt(const char* p, size_t limit)
{
    size_t i = 0;
    while (i < limit && (p[i] == ' ' || (p[i] >= '\t' && p[i] <= '\r')))
        ++i;
    bool negative = i < limit && p[i] == '-';
    if (i < limit && (p[i] == '-' || p[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < limit && p[i] >= '0' && p[i] <= '9'; ++i) {
        // The cap is INT_MAX + 1 because that is the magnitude of INT_MIN. "2147483650" is held at
        // 2147483648 and gives 2147483647, "-2147483650" gives -2147483648, and a further digit
        // cannot overflow the 64-bit value.
        value = value * 10 + (p[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated; keep reading the digits
    }
    if (negative)
        return static_cast<int>(-value < INT_MIN ? INT_MIN : -value);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// Writes the decimal form of `value`; returns the number of characters (at most 11).
size_t writeDecimal(char* destination, int value)
{
    char digits[12];
    size_t count = 0;
    // Negating as unsigned keeps INT_MIN defined: its magnitude 2147483648 does not fit in int.
    // Digits come out last first, so -305 is collected as 5, 0, 3 and written backwards after the
    // sign; no NUL is added.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    size_t length = 0;
    if (value < 0)
        destination[length++] = '-';
    while (count)
        destination[length++] = digits[--count];
    return length;
}

} // namespace

// Every text is written with its terminator and an item beyond the count reads as empty, so no
// slot needs clearing: clearing 31 KB would cost more than building the message.
CCMessage::CCMessage() { _text[0] = '\0'; }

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
    _itemLengths[_itemCount] = static_cast<uint16_t>(length);
    ++_itemCount;
    return true;
}

const char* CCMessage::getItem(unsigned index) const
{
    return index < _itemCount ? _items[index] : "";
}

// Counts up to the first NUL, so it suits pack's text but not packJson's, which starts with a zero
// length byte; for that one use packJson's return value.
int CCMessage::getDataLength() const { return static_cast<int>(strnlen(_text, kSlotSize - 1)) + 1; }

bool CCMessage::pack() { return pack(netCipherMode(), netCipherKey()); }

bool CCMessage::pack(const std::string& mode, const std::string& key)
{
    if (_cmd == -1)
        return false;
    char head[sizeof(kFrameStart) + 12];
    std::memcpy(head, kFrameStart, sizeof(kFrameStart) - 1);
    size_t headLength = sizeof(kFrameStart) - 1;
    headLength += writeDecimal(head + headLength, _cmd);
    head[headLength++] = '@';
    // The length is known before a byte is written, which keeps _text intact on failure. Command 5
    // with items "a" and "bc" gives "!^^!5@a&bc$$": 6 for the head, 1 separator, 2 for the end and
    // 3 of item text, 12 in all.
    size_t length = headLength + (_itemCount ? _itemCount - 1 : 0) + sizeof(kFrameEnd) - 1;
    for (unsigned i = 0; i < _itemCount; ++i)
        length += _itemLengths[i];
    if (length > kMaxTextLength) {
        log("pack: message %d does not fit in %u characters", _cmd, kMaxTextLength);
        return false;
    }

    bool plain = mode != "1" && mode != "9";
    // An enciphered frame is built apart from _text, because its final size is known only after
    // encipherment and a refusal must leave _text as it was.
    char cipherInput[kSlotSize];
    char* frame = plain ? _text : cipherInput;
    std::memcpy(frame, head, headLength);
    size_t at = headLength;
    for (unsigned i = 0; i < _itemCount; ++i) {
        if (i)
            frame[at++] = '&';
        std::memcpy(frame + at, _items[i], _itemLengths[i]);
        at += _itemLengths[i];
    }
    std::memcpy(frame + at, kFrameEnd, sizeof(kFrameEnd)); // with its NUL
    if (plain)
        return true;

    std::string cipher = encryptMessage(frame, key);
    if (mode == "9") {
        std::string escaped;
        escaped.reserve(cipher.size() + cipher.size() / 4);
        // An escaped character grows from one to three, so "a+b/" (4) becomes "a%2bb%2f" (8);
        // hence the size check comes after this loop.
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

void CCMessage::takeItems(const char* text, size_t length, const uint16_t* ends, unsigned pieces)
{
    // `text` may lie inside this message's own wire text or items: move it into the wire text
    // first, then cut the items from there.
    std::memmove(_text, text, length);
    _text[length] = '\0';
    // A piece starts one past the previous separator: with "a&&b" and ends 1, 2, 4 the starts are
    // 0, 2, 3 and the lengths 1, 0, 1.
    size_t start = 0;
    for (unsigned i = 0; i < pieces; ++i) {
        size_t pieceLength = ends[i] - start;
        std::memcpy(_items[i], _text + start, pieceLength);
        _items[i][pieceLength] = '\0';
        _itemLengths[i] = static_cast<uint16_t>(pieceLength);
        start = ends[i] + 1u;
    }
    _itemCount = pieces;
}

// For "12@a&b" the command is 12, the items are "a" and "b", and _text ends up holding "a&b"
// without the command. A text with no command separator, such as "7", gives command 7 and one
// empty item.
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
    uint16_t ends[kMaxItems];
    unsigned pieces = findPieceEnds(itemsText, itemsLength, itemSeparator, ends);
    if (pieces > kMaxItems) {
        log("message dropped: more than %u items", kMaxItems);
        return false;
    }
    // Members change only from here on, after the last refusal. The command must be read before
    // takeItems, which may overwrite it when `text` lies in _text.
    _cmd = readInt(text, split ? static_cast<size_t>(split - text) : length);
    takeItems(itemsText, itemsLength, ends, pieces);
    return true;
}

bool CCMessage::setFromParts(const char* commandText, const char* itemsText, char separator)
{
    return setFromText(toInt(commandText), itemsText, separator);
}

bool CCMessage::setFromText(int command, const char* text, char separator)
{
    _cmd = command;
    if (!text)
        text = "";
    size_t length = strnlen(text, kSlotSize);
    uint16_t ends[kMaxItems];
    // findPieceEnds gives at least 1, so 0 can stand for a text that is too long.
    unsigned pieces = length <= kMaxTextLength ? findPieceEnds(text, length, separator, ends) : 0;
    if (pieces == 0 || pieces > kMaxItems) {
        _text[0] = '\0';
        _itemCount = 0;
        log("message text dropped: longer than %u characters or more than %u pieces", kMaxTextLength, kMaxItems);
        return false;
    }
    takeItems(text, length, ends, pieces);
    return true;
}

int splitText(char (*slots)[CCMessage::kSlotSize], unsigned slotCount, const char* text, char separator)
{
    size_t length = boundedLength(text, CCMessage::kMaxTextLength + 1);
    if (length > CCMessage::kMaxTextLength)
        return -1;
    unsigned pieces = 1;
    // Counting first lets a text with too many pieces be refused before a slot is written.
    for (size_t i = 0; i < length; ++i)
        pieces += text[i] == separator;
    if (pieces > slotCount)
        return -1;
    size_t start = 0;
    unsigned piece = 0;
    for (size_t i = 0; i <= length; ++i) {
        // The step at i == length closes the last piece, which has no separator after it.
        if (i == length || text[i] == separator) {
            std::memcpy(slots[piece], text + start, i - start);
            slots[piece][i - start] = '\0';
            ++piece;
            start = i + 1;
        }
    }
    return static_cast<int>(pieces);
}

int toInt(const char* text) { return text ? readInt(text, SIZE_MAX) : 0; }

namespace {

// A plain decimal ("-12.5", "0.05", "1000") of at most 15 digits: its digits m and k decimals
// are exact doubles, so m / 10^k is the correctly rounded value strtod gives.  Anything else
// (exponents, hex, inf, nan, longer numbers, no digits) is strtod's: false.
bool readPlainDecimal(const char* p, double& value)
{
    static const double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Reading stops at the first other character, as in strtod, so "12.5abc" gives 12.5. An
    // exponent or hex prefix would change the value, so those texts are left to strtod.
    if (count == 0 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return false;
    // "-12.5" arrives here as digits 125 and decimals 1: 125 / 10 is 12.5, then the sign is
    // applied. The digit limit also keeps `decimals` within the 16 powers.
    value = static_cast<double>(digits) / kPowers[decimals];
    if (negative)
        value = -value;
    return true;
}

} // namespace

double toDouble(const char* text)
{
    if (!text)
        return 0.0;
    // The amounts of every message are plain decimals; strtod costs several times more.
    double plain = 0;
    if (readPlainDecimal(text, plain))
        return plain;
    int savedErrno = errno;
    double value = std::strtod(text, nullptr); // overflow gives +-HUGE_VAL, no undefined behaviour
    errno = savedErrno;
    return value;
}

float toFloat(const char* text)
{
    // "1e39" is beyond float but finite as a double and becomes FLT_MAX, whereas "1e400" is
    // already infinite as a double and stays infinite.
    double value = toDouble(text);
    if (value > FLT_MAX && value <= DBL_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX && value >= -DBL_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

// A fraction is ignored: "0.5" reads as 0 and gives 0.0.
float toBool(const char* text) { return toInt(text) != 0 ? 1.0f : 0.0f; }

int toByte(const char* text) { return toInt(text); }

void writeUInt32BE(char* destination, uint32_t value)
{
    destination[0] = static_cast<char>(value >> 24);
    destination[1] = static_cast<char>(value >> 16);
    destination[2] = static_cast<char>(value >> 8);
    destination[3] = static_cast<char>(value);
}

// A null `json` leaves an earlier document in place, while a parse error replaces it with null,
// after which the getters give their defaults.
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

// The pointer holds until the next call of this method or getJsonLength, since both rewrite the
// same string. With nothing parsed the text is "null".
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

// -1 also stands for a missing name, a number with a fraction or one outside int, so a stored -1
// cannot be told from these.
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

// The returned text belongs to the document, so copy it before the next setFromJson.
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
    // The length prefix and the NUL leave 1019 bytes for the body. With app "1", cmd 2, id 3 and
    // data "4" the body has 33 characters, the prefix holds 33 and the result is 37.
    if (body.size() + 4 + 1 > sizeof(_text)) {
        log("packJson: %u bytes do not fit", static_cast<unsigned>(body.size()));
        return -1;
    }
    writeUInt32BE(_text, static_cast<uint32_t>(body.size()));
    std::memcpy(_text + 4, body.c_str(), body.size() + 1);
    return static_cast<int>(body.size()) + 4;
}

} // namespace cocos2d
