/*
 * Packs a command and its text items into a message, logs it and passes it to the shared socket
 * server. Any item or packing failure returns before the send, so no partial command goes out.
 * Amounts are turned into text separately, before they are passed in as items.
 */
#include "common/SendCommand.h"

#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr int kLoginCommand = 1;
constexpr unsigned kLoginKeyItem = 2;

// The login command as its plain text with the session key left out.
std::string loginLogText(std::initializer_list<std::string> items)
{
    std::string logged = "!^^!" + std::to_string(kLoginCommand) + "@";
    unsigned index = 0;
    for (const std::string& item : items) {
        if (index > 0)
            logged += "&";
        // The key is dropped but its separator stays, so items a, b and a key log as
        // "!^^!1@a&b&$$".
        if (index != kLoginKeyItem)
            logged += item;
        ++index;
    }
    return logged + "$$";
}
} // namespace

bool sendCommand(int command, std::initializer_list<std::string> items)
{
    cocos2d::CCMessage message;
    message.setCmd(command);
    unsigned index = 0;
    for (const std::string& item : items) {
        if (!message.addItem(item.c_str())) {
            cocos2d::log("send: command %d: item %u does not fit, nothing sent", command, index);
            return false;
        }
        ++index;
    }
    if (!message.pack()) {
        cocos2d::log("send: command %d does not fit a message, nothing sent", command);
        return false;
    }
    if (command == kLoginCommand)
        cocos2d::log("send:%s", loginLogText(items).c_str());
    else
        cocos2d::log("send:%s", message.getData());
    cocos2d::CCSocketServer::getInstance()->send(message.getData(), message.getDataLength());
    return true;
}

bool betAmountText(double amount, std::string& text)
{
    // Returns with text untouched, so callers must check the result before using it.
    if (!std::isfinite(amount)) {
        cocos2d::log("send: amount is not a number, nothing sent");
        return false;
    }
    // This first call just measures: 12.5 gives 5 characters and a buffer of 6, while very large
    // doubles need hundreds.
    int length = std::snprintf(nullptr, 0, "%0.2f", amount);
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), "%0.2f", amount);
    text = buffer.data();
    return true;
}
