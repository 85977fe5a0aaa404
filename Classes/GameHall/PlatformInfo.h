#pragma once

#include "common/ZQHttpDelegate.h"

#include <string>

// The short name of a game type ("texas" ... "uupan"); empty for an unknown type.
std::string getGameNameByType(int type);
// The default game-server port of a game type; 0 for an unknown type.
int getDefaultGamePort(int type);

// The player's session in the hall and the choice that leads into a game: the session key and
// user id from the login, the chosen game type, and the chosen room's id and game-server address.
// Registered with the HTTP dispatcher for as long as it lives.
class PlatformInfo final : public ZQHttpDelegate {
public:
    static PlatformInfo* getInstance();
    static void destroyInstance();

    // Back to a fresh session: no user, no game, the default room address.  The test user values
    // come from the deployment settings (empty unless a test deployment sets them).
    bool resetDefaults();

    void onHttpResponse(const std::string& tag, bool succeeded, const std::string& body) override;

    virtual void setGameType(int value) { gameType = value; }
    virtual int getPort() { return port; }
    virtual std::string getKey() { return key; }
    virtual void setKey(std::string value) { key = std::move(value); }
    virtual std::string getUid() { return uid; }
    virtual void setUid(std::string value) { uid = std::move(value); }
    virtual std::string getPassword() { return password; }
    virtual void setPassword(std::string value) { password = std::move(value); }
    virtual std::string getIp() { return ip; }
    virtual void setIp(std::string value) { ip = std::move(value); }
    virtual void setPort(int value) { port = value; }
    virtual std::string getRoomId() { return roomId; }
    virtual void setRoomId(std::string value) { roomId = std::move(value); }
    virtual int getGameType() { return gameType; }
    virtual std::string getSpareText1() { return spareText1; }
    virtual void setSpareText1(std::string value) { spareText1 = std::move(value); }
    virtual std::string getNotice() { return notice; }
    virtual void setNotice(std::string value) { notice = std::move(value); }
    virtual float getSpareValue1() { return spareValue1; }
    virtual void setSpareValue1(float value) { spareValue1 = value; }
    virtual float getSpareValue2() { return spareValue2; }
    virtual void setSpareValue2(float value) { spareValue2 = value; }
    virtual float getSpareValue3() { return spareValue3; }
    virtual void setSpareValue3(float value) { spareValue3 = value; }
    virtual std::string getSpareText2() { return spareText2; }
    virtual void setSpareText2(std::string value) { spareText2 = std::move(value); }

    void selectGame(int type) { gameType = type; }
    // Where the hall's row of games of a tab was scrolled to, so coming back from a game shows
    // the row as the player left it.
    float getGameRowOffset(bool cardTab) const { return gameRowOffset[cardTab ? 1 : 0]; }
    void setGameRowOffset(bool cardTab, float x) { gameRowOffset[cardTab ? 1 : 0] = x; }
    // The stored port, or the chosen game's default port when none is stored.
    int getGamePort();
    // Asks the web service for a game's server address ("Get_GameIP").
    void requestGameServerAddress(int type);

    ~PlatformInfo();

private:
    PlatformInfo();
    PlatformInfo(const PlatformInfo&) = delete;
    PlatformInfo& operator=(const PlatformInfo&) = delete;

    std::string key;
    std::string uid;
    std::string password;
    std::string ip;
    int port = 0;
    std::string roomId;
    int gameType = -1;
    std::string spareText1;
    std::string notice;
    float spareValue1 = 0;
    float spareValue2 = 0;
    float spareValue3 = 0;
    std::string spareText2;
    float gameRowOffset[2] = {0, 0};
};
