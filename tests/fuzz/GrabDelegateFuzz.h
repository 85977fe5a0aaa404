/*
 * Runs one fuzz input as a session: each parsed line goes to a fresh delegate, whose callbacks
 * lead the scene back into the delegate's room and player records. The scene keeps no game state
 * of its own, only the pointer back to the delegate. What the reads return is thrown away, as the
 * access itself is the test.
 */
#pragma once
// Feeds lines of server messages ("cmd@items") in turn to a grab-the-banker delegate, with a
// scene behind its callback interface that reads the records the way the table scene does, so a
// seat, count, card or type out of range that reached them shows up under the sanitizers.
#include "FuzzMessages.h"

#include "common/GrabTable/GrabTableMath.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

template <class Interface, class Delegate> class ReadingGrabScene : public Interface {
public:
    // Set once the delegate exists, since that needs the scene for its construction. The callbacks
    // use it unchecked, so it must be set before the first message.
    Delegate* delegate = nullptr;
    void readSeat(int seat)
    {
        // The seat is passed on unfiltered, whatever number the callback brought; a null answer
        // means there is no record to read.
        auto* player = delegate->getPlayerInfo(seat);
        if (!player)
            return;
        // Reads every card slot, not just those dealt so far.
        for (int c = 0; c < Delegate::kCards; ++c)
            (void)player->getCard(c);
        (void)grabViewSeat(seat, delegate->getRoomInfo()->getMySeat());
    }
    void readSeatsInPlay()
    {
        for (int s = 0; s < delegate->getRoomInfo()->seatsInPlay(); ++s)
            readSeat(s);
    }
    void onLogin() override { (void)grabRoomTitle(delegate->getRoomInfo()->getRoomName(), delegate->getRoomInfo()->getTaxRate()); }
    void onTableState() override { readSeatsInPlay(); }
    void onSeatStatus() override {}
    void onGrabTurn(float, int seat) override { readSeat(seat); }
    void onGrabAnswer(int seat, bool) override { readSeat(seat); }
    void onBankerChosen(float) override { readSeatsInPlay(); }
    void onBetPlaced(int seat) override { readSeat(seat); }
    void onDeal() override
    {
        // Banker seat and player count come straight from the room record, and each seat of the
        // resulting order is read in turn.
        for (int s : grabDealOrder(delegate->getRoomInfo()->getBankerSeat(), delegate->getRoomInfo()->getPlayerCount()))
            readSeat(s);
    }
    void onShowTurn(float) override { (void)grabShowDelay(delegate->getRoomInfo()->getPlayerCount()); }
    void onHandShown(int seat) override { readSeat(seat); }
    void onGameResult(std::vector<int> seats, std::vector<std::string>, std::vector<bool>, std::vector<float>, std::vector<float>,
                      std::vector<bool>, std::vector<int>) override
    {
        // Only the seat list is followed; the other result columns are ignored.
        for (int seat : seats)
            readSeat(seat);
    }
    void onRegroup() override {}
    void onPlayerOffline(int seat) override { readSeat(seat); }
    void onPlayerOnline(int seat) override { readSeat(seat); }
    void onReserved() override {}
    void onGoldUpdate() override { (void)grabGoldText(0); }
    void onNotice(const std::string&, int) override {}
    void onTableRestore() override { readSeatsInPlay(); }
    void showWarning(const std::string&, bool) override {}
    void onOwnCards() override { readSeat(delegate->getRoomInfo()->getMySeat()); }
};

template <class Interface, class Delegate> int fuzzGrabDelegate(const uint8_t* data, size_t size)
{
    ReadingGrabScene<Interface, Delegate> scene;
    // Declared after the scene, so it is destroyed first and its callback target outlives it.
    Delegate delegate(&scene);
    scene.delegate = &delegate;
    // No bound on the number of lines here; those that do not parse arrive as nullptr and are
    // skipped.
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            delegate.onMessageReceived(message);
    });
    // Every input ends with a disconnect, which thus meets whatever state the last message left,
    // even after an empty input.
    delegate.onDisconnected();
    return 0;
}
