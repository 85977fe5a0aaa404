#pragma once
#include <cstdint>
#include <string>

// An installation identifier: one 32-bit field, two 16-bit fields and eight bytes.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

// A new random identifier (version 4) from the system's strong random source.
Guid createGuid();
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper-case hexadecimal.
std::string formatGuid(const Guid& guid);
std::string createGuidString();

// Adds (subtracts) a small fixed amount to the code of every character.  An obfuscation only; it
// protects nothing and the settings do not use it.
std::string shiftEncode(const std::string& text);
std::string shiftDecode(const std::string& text);

// The user's persistent settings, one key of the engine's key-value store per property.  Setters
// change memory only; save() writes every property and flushes the store.  The remembered
// password is stored enciphered, never in clear text.
class GameConfig {
public:
    static GameConfig* getInstance();
    static void destroyInstance();

    bool init();
    void load();
    void save();
    void clear();

    virtual std::string getIP() { return _ip; }
    virtual void setIP(std::string value) { _ip = std::move(value); }
    virtual int getPort() { return _port; }
    virtual void setPort(int value) { _port = value; }
    virtual std::string getAccount() { return _account; }
    virtual void setAccount(std::string value) { _account = std::move(value); }
    virtual std::string getPassword() { return _password; }
    virtual void setPassword(std::string value) { _password = std::move(value); }
    virtual bool getRememberPwd() { return _rememberPwd; }
    virtual void setRememberPwd(bool value) { _rememberPwd = value; }
    virtual std::string getPCIP() { return _pcIP; }
    virtual void setPCIP(std::string value) { _pcIP = std::move(value); }
    virtual std::string getPhoneIP() { return _phoneIP; }
    virtual void setPhoneIP(std::string value) { _phoneIP = std::move(value); }
    virtual std::string getBYPCIP() { return _byPcIP; }
    virtual void setBYPCIP(std::string value) { _byPcIP = std::move(value); }
    virtual std::string getBYPhoneIP() { return _byPhoneIP; }
    virtual void setBYPhoneIP(std::string value) { _byPhoneIP = std::move(value); }
    virtual int getBanBenHao() { return _banBenHao; }
    virtual void setBanBenHao(int value) { _banBenHao = value; }
    virtual int getExtraInt() { return _extraInt; }
    virtual void setExtraInt(int value) { _extraInt = value; }
    virtual std::string getGUID() { return _guid; }
    virtual void setGUID(std::string value) { _guid = std::move(value); }
    virtual std::string getIsEncrypt() { return _isEncrypt; }
    virtual void setIsEncrypt(std::string value) { _isEncrypt = std::move(value); }
    virtual std::string getRegPage() { return _regPage; }
    virtual void setRegPage(std::string value) { _regPage = std::move(value); }

    virtual ~GameConfig() = default;

protected:
    GameConfig() = default;

private:
    std::string _ip;
    int _port = 9090;
    std::string _account;
    std::string _password;
    bool _rememberPwd = true;
    std::string _pcIP;
    std::string _phoneIP;
    std::string _byPcIP;
    std::string _byPhoneIP;
    int _banBenHao = 0;
    int _extraInt = 0;
    std::string _guid;
    std::string _isEncrypt = "0";
    std::string _regPage;
};
