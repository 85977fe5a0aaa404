#pragma once
#include <string>

// The longest config.json text accepted, and the most bytes it can decode to.
constexpr size_t kConfigTextMax = 1023;
constexpr size_t kConfigDecodedMax = kConfigTextMax / 4 * 3 + 3;

// Decodes the Base64 `text` (at most kConfigTextMax characters are read; decoding stops at the
// first "=" or character outside the alphabet) into `destination`, which must hold
// kConfigDecodedMax + 1 bytes, puts a NUL after the decoded bytes and returns their number.
int decodeConfigText(const char* text, char* destination);

// The hall web-service addresses read from the server-address file "config.json": Base64 of a JSON
// array of objects carrying "phoneIP", "pcIP", "BYphoneIP" and "BYpcIP"; later elements override
// earlier ones.  A missing or unusable file leaves the addresses empty.
class ServerAddressConfig {
public:
    static ServerAddressConfig* getInstance();
    static void destroyInstance();

    bool init();
    bool load();
    // The addresses from the text of a config.json file; false (logged) when it is refused.
    bool loadFromText(const std::string& content);

    std::string getCurrentPcIP() const { return useBackup ? BYpcIP : pcIP; }
    std::string getPcIP() const { return pcIP; }
    std::string getPhoneIP() const { return phoneIP; }
    std::string getBYpcIP() const { return BYpcIP; }
    std::string getBYphoneIP() const { return BYphoneIP; }
    void setPcIP(std::string value) { pcIP = std::move(value); }
    void setPhoneIP(std::string value) { phoneIP = std::move(value); }
    void setBYpcIP(std::string value) { BYpcIP = std::move(value); }
    void setBYphoneIP(std::string value) { BYphoneIP = std::move(value); }
    bool isUseBackup() const { return useBackup; }
    void setUseBackup(bool value) { useBackup = value; }

private:
    ServerAddressConfig() = default;

    std::string phoneIP;
    std::string pcIP;
    std::string BYpcIP;
    std::string BYphoneIP;
    bool useBackup = false;
};
