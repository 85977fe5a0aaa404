/*
 * Builds and sends one command to the game server, and finds the chip that matches an amount.
 * sendCommand collects the items in a message, packs it and hands it to the shared socket
 * connection. It also builds a readable copy of the text for the log. If an item or the whole
 * message doesn't fit, the function logs that and returns before sending anything.
 */
#include "BJL/BettingDelegateParts.h"

#include "common/CocosNet/CCSocketServer.h"
#include "base/ccLog.h"

namespace betting {

void sendCommand(int command, std::initializer_list<std::string> items)
{
    cocos2d::CCMessage message;
    message.setCmd(command);
    std::string logged = "!^^!" + std::to_string(command) + "@";
    unsigned index = 0;
    for (const std::string& item : items) {
        if (!message.addItem(item.c_str())) {
            cocos2d::log("send: command %d: item %u does not fit, nothing sent", command, index);
            return;
        }
        if (index > 0)
            logged += "&";
        // The separator is still added for the item left out: login items a, b, c are logged as
        // a&b& before the closing marks.
        if (!(command == CMD_LOGIN && index == 2))
            logged += item;
        ++index;
    }
    logged += "$$";
    if (!message.pack()) {
        cocos2d::log("send: command %d does not fit a message, nothing sent", command);
        return;
    }
    // The login command is logged as its plain text with the session key left out.
    cocos2d::log("send:%s", command == CMD_LOGIN ? logged.c_str() : message.getData());
    cocos2d::CCSocketServer::getInstance()->send(message.getData(), message.getDataLength());
}

int chipIndexOfAmount(const float (&chipValues)[kChipCount], double amount)
{
    // Narrowed to float to compare at the precision of the table: 0.1 as a double doesn't equal
    // 0.1f. If two chips share a value, the lower index wins.
    float value = static_cast<float>(amount);
    for (int i = 0; i < kChipCount; ++i)
        if (chipValues[i] == value)
            return i;
    return -1;
}

} // namespace betting
