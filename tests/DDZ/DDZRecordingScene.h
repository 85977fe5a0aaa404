/*
 * Turns each scene callback into one line of text in calls, in the order the delegate makes them,
 * so tests can compare or search plain strings. The handlers go through the add overloads, which
 * append up to two numbers to the name. Callbacks with cards record only how many there were and
 * leave the cards in lastCards; the game result is copied into fields of its own. Those fields
 * keep just the latest such call, while calls keeps growing.
 */
#pragma once

// A scene callback that writes down every call as one line, for the delegate's tests.

#include "DDZ/IDDZSceneCallback.h"

#include <cstdio>
#include <string>
#include <vector>

class DDZRecordingScene : public IDDZSceneCallback {
public:
    std::vector<std::string> calls;
    std::vector<unsigned char> lastCards;   // of the last call that carried cards
    std::vector<bool> landlordFlags, winFlags, doubledFlags;
    std::vector<int> numbers;
    std::vector<float> coins;
    DDZResultData summary;

    void onLogin() override { add("onLogin"); }
    void onResetTable() override { add("onResetTable"); }
    void onTableState() override { add("onTableState"); }
    void onGameStart() override { add("onGameStart"); }
    void onDealCards() override { add("onDealCards"); }
    void onCommand13() override { add("onCommand13"); }
    void onBidTurn(unsigned char seat, float seconds) override { add("onBidTurn", seat, seconds); }
    void onBidResult(unsigned char seat, float bid) override { add("onBidResult", seat, bid); }
    void onDoubleTurn(unsigned char seat, float seconds) override { add("onDoubleTurn", seat, seconds); }
    // The flag passes through the float parameter, so true ends the line as 1, as in
    // "onDoubleResult 0 1".
    void onDoubleResult(unsigned char seat, bool doubled) override { add("onDoubleResult", seat, doubled); }
    void onLandlord() override { add("onLandlord"); }
    void onTrustee(unsigned char seat) override { add("onTrustee", seat); }
    void onTrusteeStates() override { add("onTrusteeStates"); }
    void onPlayTurn(unsigned char seat, float seconds) override { add("onPlayTurn", seat, seconds); }
    void onOutCard(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        lastCards = cards;
        add("onOutCard", seat, static_cast<float>(cards.size()));
    }
    void onOutCardError(int code) override { add("onOutCardError", code); }
    void onGameEnd(unsigned char winner, bool spring, bool antiSpring) override
    {
        // Three values are more than add takes, so the line is built here; the flags print as 0 or
        // 1, as in "onGameEnd 0 0 0".
        add("onGameEnd " + std::to_string(winner) + " " + std::to_string(spring) + " " + std::to_string(antiSpring));
    }
    void onShowHands() override { add("onShowHands"); }
    void onOwnCards() override { add("onOwnCards"); }
    void onGameResult(const std::vector<bool>& landlord, const std::vector<int>& number, const std::vector<bool>& win,
                      const std::vector<bool>& doubled, const std::vector<float>& coin,
                      const DDZResultData& data) override
    {
        // Copies, so a test can still read them after the delegate has let go of its own data.
        landlordFlags = landlord;
        numbers = number;
        winFlags = win;
        doubledFlags = doubled;
        coins = coin;
        summary = data;
        add("onGameResult");
    }
    // The text comes before the repeat count in the line.
    void onNotice(const std::string& text, int repeat) override { add("onNotice " + text, repeat); }
    void onPlayerOffline(unsigned char seat) override { add("onPlayerOffline", seat); }
    void onPlayerOnline(unsigned char seat) override { add("onPlayerOnline", seat); }
    void onReserved() override { add("onReserved"); }
    void showWarning(const std::string& text) override { add("showWarning " + text); }
    void showWarningAndExit(const std::string& text) override { add("showWarningAndExit " + text); }
    void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        lastCards = cards;
        add("selectCards", seat, static_cast<float>(cards.size()));
    }
    void onHandSorted(unsigned char seat, const std::vector<unsigned char>& cards) override
    {
        lastCards = cards;
        add("onHandSorted", seat, static_cast<float>(cards.size()));
    }

private:
    void add(const std::string& name) { calls.push_back(name); }
    void add(const std::string& name, int a) { calls.push_back(name + " " + std::to_string(a)); }
    // The seat arrives as an int, so it prints as a number and not as a character.
    void add(const std::string& name, int a, float b)
    {
        char text[32];
        // %g drops trailing zeros and keeps six significant digits: 100 gives " 100" and 0.5 gives
        // " 0.5". Expected lines must be written that way. The longest such output fits easily in
        // 32 characters.
        std::snprintf(text, sizeof(text), " %g", static_cast<double>(b));
        calls.push_back(name + " " + std::to_string(a) + text);
    }
};
