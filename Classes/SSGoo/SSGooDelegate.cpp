/*
 * Turns server messages into round data and the player's choices into commands. Each reader stores
 * its items first and then calls the scene, so the scene finds the new values already in place.
 * Refused or unexpected results return before anything is stored. Money is turned into chips by
 * the unit from the room state, so that message has to come before results are read.
 */
#include "SSGoo/SSGooDelegate.h"

#include "common/Arcade/OnePlayerTexts.h"
#include "common/WireNumber.h"

#include <algorithm>
#include <cmath>

using namespace oneplayer;

namespace SSGoo {

namespace {

// Item 0 of a play or double-up answer; item 1 then holds the error code.
constexpr int kRefusedStatus = 0;
constexpr int kLastErrorCode = 6;

// The values of a "," list, at most MAX_LIST_VALUES of them.
std::vector<std::string> listValues(const char* item, const char* what)
{
    // A list of 35 values is logged and cut to its first 30, which bounds what one message can add
    // to the round's lists.
    std::vector<std::string> values = splitItemList(item, ',');
    if (values.size() > static_cast<size_t>(MAX_LIST_VALUES)) {
        cocos2d::log("fruit machine: %s holds %u values, the first %d are read", what, static_cast<unsigned>(values.size()),
                     MAX_LIST_VALUES);
        values.resize(static_cast<size_t>(MAX_LIST_VALUES));
    }
    return values;
}

float valueFloat(const std::string& text) { return static_cast<float>(finiteOrZero(cocos2d::toFloat(text.c_str()))); }

} // namespace

// The delegate owns the data and deletes it in its destructor; pointers from getData are valid
// only as long as the delegate lives.
SSGooDelegate::SSGooDelegate(ISSGooSceneCallback* scene) : GameDelegate(scene), data(new SSGooData()) {}

SSGooDelegate::~SSGooDelegate()
{
    delete data;
    data = nullptr;
}

// The leading :: reaches the shared two-argument function; without it the lookup would stop at
// this one-argument member.
std::string SSGooDelegate::serverErrorText(int code) { return ::serverErrorText(code, kLastErrorCode); }

int SSGooDelegate::chipsOf(float money, const char* what) const
{
    // At unit 100, an amount of 250 is 2.5 chips and becomes 3. The division relies on a unit
    // above 0, which readRoomState guards.
    return serverInt(std::round(static_cast<double>(money) / static_cast<double>(data->getUnit())), what);
}

void SSGooDelegate::sendPlay()
{
    float amounts[AREA_COUNT];
    // 4 chips at multiplier 3 and unit 100 are sent as 1200; an area without chips is sent as 0,
    // so positions keep matching areas.
    for (int area = 0; area < AREA_COUNT; ++area)
        amounts[area] = data->getBet(area) * static_cast<float>(data->getMultiplier()) * data->getUnit();
    sendCommand(CMD_PLAY, {joinWireNumbers(amounts, AREA_COUNT)});
}

void SSGooDelegate::sendDoubleUp(double stake, int choice)
{
    sendCommand(CMD_DOUBLE_UP, {toWireNumber(static_cast<float>(stake)), std::to_string(choice)});
}

void SSGooDelegate::sendJackpotRequest() { sendCommand(CMD_JACKPOT, {}); }

void SSGooDelegate::onMessageReceived(cocos2d::CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    // Messages the shared base takes end here; the switch sees only the rest and ignores unknown
    // commands.
    if (handleCommonMessage(message))
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: readLogin(message); break;
    case CMD_ROOM_STATE: readRoomState(message); break;
    case CMD_PLAY: readPlayResult(message); break;
    case CMD_DOUBLE_UP: readDoubleUpResult(message); break;
    case CMD_JACKPOT:
        data->setJackpot(itemFloat(message, 0));
        callback->onJackpot();
        break;
    default: break;
    }
}

void SSGooDelegate::readLogin(cocos2d::CCMessage* message)
{
    data->setLoginText0(itemText(message, 0));
    data->setMoney(itemDouble(message, 1));
    data->setLoginText2(itemText(message, 2));
    data->setRoomName(itemText(message, 4));
    data->setLoginValue5(itemFloat(message, 5));
    callback->onLogin();
}

void SSGooDelegate::readRoomState(cocos2d::CCMessage* message)
{
    data->setRoomText0(itemText(message, 0));
    data->setRoomName(itemText(message, 1));
    float unit = itemFloat(message, 2);
    // The unit divides both amounts and limits, so zero, negative or NaN values keep the previous
    // one.
    if (unit > 0)
        data->setUnit(unit);
    else
        cocos2d::log("fruit machine: chip unit %s is not above 0, %g kept", message->getItem(2), static_cast<double>(data->getUnit()));
    data->setRoomValue3(itemFloat(message, 3));
    data->setTotalLimit(itemFloat(message, 5));
    data->setAreaLimit(itemFloat(message, 6));
    data->setRoomValue7(static_cast<float>(itemInt(message, 7)));
    data->setJackpotInterval(boundedJackpotInterval(itemFloat(message, 9)));
    data->setJackpot(itemFloat(message, 10));
    data->setState(STATE_BETTING);
    callback->onRoomState();
}

float SSGooDelegate::boundedJackpotInterval(float seconds)
{
    // Written as a negation so that NaN also ends up as 0, meaning no requests.
    if (!(seconds > 0))
        return 0;
    // 0.2 s becomes 1 s and 7200 s becomes 3600 s.
    const float bounded = std::min(std::max(seconds, SHORTEST_JACKPOT_SECONDS), LONGEST_JACKPOT_SECONDS);
    // The flag is not reset, so a room state that repeats a bad interval logs it once per
    // delegate.
    if (bounded != seconds && !jackpotIntervalLogged) {
        jackpotIntervalLogged = true;
        cocos2d::log("fruit machine: jackpot interval %g s is outside %g to %g s, %g s used", static_cast<double>(seconds),
                     static_cast<double>(SHORTEST_JACKPOT_SECONDS), static_cast<double>(LONGEST_JACKPOT_SECONDS),
                     static_cast<double>(bounded));
    }
    return bounded;
}

void SSGooDelegate::readPlayResult(cocos2d::CCMessage* message)
{
    // Refusals are reported before the waiting check, so they reach the scene whether or not it is
    // waiting for a spin.
    if (itemInt(message, 0) == kRefusedStatus) {
        callback->onPlayRefused(serverErrorText(itemInt(message, 1)));
        return;
    }
    if (!callback->acceptsPlayResult()) {
        cocos2d::log("fruit machine: play result with no spin waiting, dropped");
        return;
    }
    data->setLuckyCode(itemInt(message, 2));
    for (const std::string& value : listValues(message->getItem(3), "result lamps"))
        data->resultLamps.push_back(serverInt(valueFloat(value), "fruit machine result lamp"));
    data->setPlayValue4(itemFloat(message, 4));
    data->setPlayValue5(itemFloat(message, 5));
    data->setMoney(itemFloat(message, 6));
    for (const std::string& value : listValues(message->getItem(7), "wins"))
        data->winList.push_back(chipsOf(valueFloat(value), "fruit machine win"));
    data->setStakeCap(static_cast<float>(chipsOf(itemFloat(message, 8), "fruit machine stake cap")));
    int lucky = itemInt(message, 1);
    // With lucky at -1 the stop is read from item 3; otherwise lucky is itself the stop. Lucky 7
    // stops at lamp 7 as a lucky hit, while -1 with item 3 holding 12 stops at 12 as an ordinary
    // one.
    int stop = lucky == -1 ? itemInt(message, 3) : lucky;
    // Bound: the board steps round a ring of 24 lamps; a stop outside it is never stored.
    stopLampValid = stop >= 0 && stop < LAMP_COUNT;
    if (stopLampValid) {
        data->setResultPos(stop);
        data->setLuckyHit(lucky != -1);
    } else {
        cocos2d::log("fruit machine: stop lamp %d is outside 0 to 23, not stored", stop);
    }
    // Called for a bad stop too: position and lucky flag then keep their old values, and the scene
    // can tell by isStopLampValid.
    callback->onPlayResult();
}

void SSGooDelegate::readDoubleUpResult(cocos2d::CCMessage* message)
{
    if (itemInt(message, 0) == kRefusedStatus) {
        callback->onDoubleUpRefused(serverErrorText(itemInt(message, 1)));
        return;
    }
    if (!callback->acceptsDoubleUpResult()) {
        cocos2d::log("fruit machine: double-up result with no double-up waiting, dropped");
        return;
    }
    data->setDoubleUpResult(itemInt(message, 1));
    data->setDoubleUpNumber(itemInt(message, 2));
    data->setPlayValue4(itemFloat(message, 3));
    data->setPlayValue5(itemFloat(message, 4));
    data->setMoney(itemFloat(message, 5));
    data->setWinAmount(static_cast<float>(chipsOf(itemFloat(message, 6), "fruit machine stake")));
    // The outcome rests on the stake just stored: nothing left gives 1, a stake left with result 3
    // gives 3, and a stake left with another result gives 2. finishDoubleUp branches on it.
    data->setDoubleUpOutcome(data->getWinAmount() > 0 ? (data->getDoubleUpResult() == 3 ? 3 : 2) : 1);
    data->setStakeCap(static_cast<float>(chipsOf(itemFloat(message, 7), "fruit machine stake cap")));
    callback->onDoubleUpResult();
}

} // namespace SSGoo
