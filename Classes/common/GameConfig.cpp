/*
 * Keeps the user's settings in one lazily created object, filled from the key-value store and
 * written back only by save. Creating it first drops the stored server addresses and registration
 * page, so load takes those from the address configuration. The password passes through the
 * protection functions on its way in and out. The identifier helpers supply a GUID when none is
 * stored.
 */
#include "common/GameConfig.h"

#include "base/UserDefault.h"
#include "common/PasswordProtection.h"
#include "common/ServerAddressConfig.h"

#include <sodium.h>

#include <cstdio>

namespace {
GameConfig* g_instance = nullptr;
constexpr unsigned char kShift = 3;
const char* const kRegistrationPage = "rg.aspx";

cocos2d::UserDefault* store() { return cocos2d::UserDefault::getInstance(); }
} // namespace

Guid createGuid()
{
    unsigned char bytes[16];
    if (sodium_init() < 0) {
        // Never expected; an all-zero identifier is still well-formed.
        return Guid();
    }
    randombytes_buf(bytes, sizeof bytes);
    // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and 0xFF
    // in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // the standard variant
    Guid g;
    // Assembled with the highest byte first, so the printed digits follow the order of the bytes
    // on any processor.
    g.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = bytes[8 + i];
    return g;
}

std::string formatGuid(const Guid& g)
{
    // The text takes 36 characters and a NUL, so 40 bytes are enough.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(g.data1), static_cast<unsigned>(g.data2), static_cast<unsigned>(g.data3),
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

std::string createGuidString() { return formatGuid(createGuid()); }

// Each byte wraps at 256: 'a' becomes 'd', and 0xFE becomes 0x01, which shiftDecode turns back
// into 0xFE.
std::string shiftEncode(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) + kShift);
    return out;
}

std::string shiftDecode(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) - kShift);
    return out;
}

GameConfig* GameConfig::getInstance()
{
    if (!g_instance) {
        g_instance = new GameConfig();
        g_instance->init();
    }
    return g_instance;
}

// Unsaved changes are lost, and pointers from getInstance become invalid. The next getInstance
// builds a new object from the store.
void GameConfig::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The deletion must come before load: a stored value would otherwise win over the default that
// load passes. Values saved under these five keys therefore do not outlast the next init.
bool GameConfig::init()
{
    // These always start from the current server-address file and the built-in page.
    for (const char* key : {"PCIP", "PHONEIP", "BYPCIP", "BYPHONEIP", "REGPAGE"})
        store()->deleteValueForKey(key);
    load();
    return true;
}

void GameConfig::load()
{
    cocos2d::UserDefault* ud = store();
    ServerAddressConfig* addresses = ServerAddressConfig::getInstance();
    _ip = ud->getStringForKey("IP", addresses->getCurrentPcIP());
    _port = ud->getIntegerForKey("PORT", 9090);
    _account = ud->getStringForKey("ACCOUNT", "");
    std::string stored = ud->getStringForKey("PASSWORD", "");
    // Tells the two stored forms apart. A protected password that cannot be recovered becomes
    // empty, so no partial result is kept.
    if (isProtectedPassword(stored)) {
        if (!unprotectPassword(stored, _password))
            _password.clear();
    } else {
        _password = stored; // left in clear text by an earlier version; protected at the next save
    }
    _rememberPwd = ud->getBoolForKey("REMBERPWD", true);
    _pcIP = ud->getStringForKey("PCIP", addresses->getPcIP());
    _phoneIP = ud->getStringForKey("PHONEIP", addresses->getPhoneIP());
    _byPcIP = ud->getStringForKey("BYPCIP", addresses->getBYpcIP());
    _byPhoneIP = ud->getStringForKey("BYPHONEIP", addresses->getBYphoneIP());
    _banBenHao = ud->getIntegerForKey("BANBENHAO", 0);
    _isEncrypt = ud->getStringForKey("ISENCRYPT", "0");
    // A new identifier only when none is stored: making one starts the random source.
    _guid = ud->getStringForKey("GUID", "");
    // The new identifier is only in memory until save runs; without a save, the next start makes
    // another one.
    if (_guid.empty())
        _guid = createGuidString();
    // The registration page lives on the hall's web host, whose address comes from config.json.
    _regPage = ud->getStringForKey("REGPAGE", addresses->getCurrentPcIP() + kRegistrationPage);
}

// Writes the same keys that load reads, so a new persistent property needs a line in both.
// _extraInt is in neither and lasts only as long as the object.
void GameConfig::save()
{
    cocos2d::UserDefault* ud = store();
    ud->setStringForKey("IP", _ip);
    ud->setIntegerForKey("PORT", _port);
    ud->setStringForKey("ACCOUNT", _account);
    ud->setStringForKey("PASSWORD", protectPassword(_password));
    ud->setBoolForKey("REMBERPWD", _rememberPwd);
    ud->setStringForKey("PCIP", _pcIP);
    ud->setStringForKey("PHONEIP", _phoneIP);
    ud->setStringForKey("BYPCIP", _byPcIP);
    ud->setStringForKey("BYPHONEIP", _byPhoneIP);
    ud->setIntegerForKey("BANBENHAO", _banBenHao);
    ud->setStringForKey("ISENCRYPT", _isEncrypt);
    ud->setStringForKey("REGPAGE", _regPage);
    ud->setStringForKey("GUID", _guid);
    ud->flush();
}

// Touches the store only: the members keep their values until load, and a save before that writes
// them back. REMBERPWD is not listed, so that choice survives.
void GameConfig::clear()
{
    for (const char* key : {"IP", "PORT", "ACCOUNT", "PASSWORD", "PCIP", "PHONEIP", "BYPCIP", "BYPHONEIP",
                            "BANBENHAO", "ISENCRYPT", "REGPAGE", "GUID"})
        store()->deleteValueForKey(key);
}
