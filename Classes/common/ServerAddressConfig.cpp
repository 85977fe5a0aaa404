/*
 * Loads the server addresses from a Base64-encoded JSON file into one shared object. The text is
 * trimmed, checked for length and alphabet, decoded into a fixed buffer and parsed, and a failure
 * at any of these steps returns before a field is assigned. The first getInstance call triggers
 * the load.
 */
#include "common/ServerAddressConfig.h"

#include "base/ccLog.h"
#include "common/MessageCipher.h"
#include "platform/FileUtils.h"

#include <rapidjson/document.h>

#include <cstring>

namespace {
ServerAddressConfig* g_instance = nullptr;
const char* const kFileName = "config.json";

// The text is standard Base64: alphabet characters, then at most two "=" that complete the last
// group of four.  Unpadded texts are accepted as long as their last group can carry a byte.
bool isBase64Text(const std::string& text)
{
    // Counts data characters, then treats the rest as padding: "QUI=" has 3 and 1, which make a
    // full group of four.
    size_t data = 0;
    while (data < text.size() && isBase64(text[data]))
        ++data;
    size_t pad = text.size() - data;
    if (pad > 2 || text.find_first_not_of('=', data) != std::string::npos)
        return false;
    if (pad > 0)
        return (data + pad) % 4 == 0;
    // One leftover character carries 6 bits, too few for a byte; two or three leftovers are
    // enough.
    return data % 4 != 1;
}

std::string trimmedEnd(std::string text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}
} // namespace

int decodeConfigText(const char* text, char* destination)
{
    size_t length = 0;
    // The length limit is tested first, so no character past it is read.
    while (length < kConfigTextMax && text[length] && isBase64(text[length]))
        ++length;
    std::string bytes = base64Decode(std::string(text, length));
    size_t n = bytes.size() < kConfigDecodedMax ? bytes.size() : kConfigDecodedMax;
    std::memcpy(destination, bytes.data(), n);
    destination[n] = '\0';
    return static_cast<int>(n);
}

ServerAddressConfig* ServerAddressConfig::getInstance()
{
    if (!g_instance) {
        g_instance = new ServerAddressConfig();
        g_instance->init();
    }
    return g_instance;
}

// The next getInstance call creates a new object and reads the file again.
void ServerAddressConfig::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// Succeeds even when load fails; the addresses then simply stay empty.
bool ServerAddressConfig::init()
{
    load();
    return true;
}

bool ServerAddressConfig::load()
{
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) {
        cocos2d::log("json file is not find [%s]", kFileName);
        return false;
    }
    return loadFromText(files->getStringFromFile(kFileName));
}

bool ServerAddressConfig::loadFromText(const std::string& content)
{
    // A file that is too long or not Base64 is refused whole rather than read in part.
    std::string text = trimmedEnd(content);
    if (text.size() > kConfigTextMax) {
        cocos2d::log("%s: %zu characters, more than the %zu allowed", kFileName, text.size(), kConfigTextMax);
        cocos2d::log("get json data err!");
        return false;
    }
    if (!isBase64Text(text)) {
        cocos2d::log("%s: not a Base64 text", kFileName);
        cocos2d::log("get json data err!");
        return false;
    }
    // The extra byte holds the terminating NUL that decodeConfigText writes after as many as 768
    // decoded bytes.
    char decoded[kConfigDecodedMax + 1];
    int size = decodeConfigText(text.c_str(), decoded);

    rapidjson::Document doc;
    doc.Parse(decoded, static_cast<size_t>(size));
    if (doc.HasParseError() || !doc.IsArray()) {
        cocos2d::log("get json data err!");
        return false;
    }
    // Pairs each JSON name with a pointer to its field, so a new address needs one more row here.
    struct Member {
        const char* name;
        std::string ServerAddressConfig::*field;
    } const members[] = {
        {"phoneIP", &ServerAddressConfig::phoneIP},
        {"pcIP", &ServerAddressConfig::pcIP},
        {"BYphoneIP", &ServerAddressConfig::BYphoneIP},
        {"BYpcIP", &ServerAddressConfig::BYpcIP},
    };
    for (const auto& element : doc.GetArray()) {
        if (!element.IsObject())
            continue;
        for (const Member& m : members) {
            // A missing or non-string member leaves the field as it was, so values from earlier
            // elements, or from an earlier load, remain.
            auto it = element.FindMember(m.name);
            if (it != element.MemberEnd() && it->value.IsString())
                this->*m.field = std::string(it->value.GetString(), it->value.GetStringLength());
        }
    }
    return true;
}
