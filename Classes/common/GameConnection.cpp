/*
 * Copies the session's address and port into the shared socket server before connecting, because
 * connect takes no arguments and uses the address set there.
 */
#include "common/GameConnection.h"

#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCSocketServer.h"

void connectGameServer()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    cocos2d::CCInetAddress address;
    address.setIp(session->getIp().c_str());
    address.setPort(static_cast<unsigned short>(session->getGamePort()));
    cocos2d::CCSocketServer::getInstance()->setInetAddress(address);
    cocos2d::CCSocketServer::getInstance()->connect();
}
