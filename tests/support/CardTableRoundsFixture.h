#pragma once
// Hand after hand at a five-seat card table against a scripted peer, the hands fed through the
// table's delegate: each from the player list to the player's turn, the player's answer (or the
// clock running out), the rest of the hand to its result, and the next table state, after which
// nothing of the hand is on the table, shown or still scheduled. The game's fixture says what its
// table shows; the fixture it builds on (`TableFixture`, a CardTablePeerFixture) runs the table.
#include "support/DelegateFeed.h"
#include "support/NodeBounds.h"

#include "actions/ActionManager.h"
#include "base/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct CardTableRound {
    const char* name;
    int gold;
    // From the player list to the player's turn; "+S" lets S seconds pass.
    std::vector<std::string> deal;
    // The action panel's button the player presses (0: none, the clock runs out) and what it sends.
    int press;
    const char* sends;
    std::vector<std::string> rest;
    const char* ownResult;
    // Continue on the result panel, or let the next table state come while it is open.
    bool pressContinue;
};

template <class TableFixture> class CardTableRoundsFixture : public TableFixture {
protected:
    // The table state that seats the player with the robots, the player holding `gold`.
    virtual std::string tableState(int gold) const = 0;
    virtual int cardsInHand() const = 0;
    // The checks of the game's own parts of a seat and of the table for "nothing of a hand".
    virtual void expectNoHandPartsAt(int view) = 0;
    virtual void expectNoHandParts() = 0;
    virtual bool turnOpen() = 0;
    virtual void expectTurnClosed() = 0;
    virtual cocos2d::Node* actionButton(int press) = 0;
    // What starts every answer the player sends in a hand ("!^^!17@").
    virtual std::string answerPrefix() const = 0;
    virtual void expectAfterTheClockRanOut() {}
    // The result panel: shown, its rows, the own result, its continue button.
    virtual bool resultShown() = 0;
    virtual size_t resultRows() = 0;
    virtual std::string ownResult() = 0;
    virtual cocos2d::Node* continueButton() = 0;
    // What the game checks while the result panel is up, before the player goes on.
    virtual void watchTheHandEnd(const CardTableRound& round) = 0;

    void feed(const std::string& step)
    {
        if (step[0] == '+')
            this->harness->advance(std::stof(step.substr(1)));
        else
            ASSERT_TRUE(feedMessage(*this->table->getDelegate(), step)) << step;
    }
    static int runningActions()
    {
        return static_cast<int>(cocos2d::Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    }

    // Nothing of an earlier hand is on the table, and no more nodes or actions than the first
    // table state had.
    void expectClearTable(const std::string& after)
    {
        SCOPED_TRACE("after " + after);
        auto* table = this->table;
        for (int view = 0; view < table->kSeats; ++view) {
            for (int i = 0; i < cardsInHand(); ++i)
                EXPECT_FALSE(table->getHand(view)->getCardSprite(i)->isVisible()) << view << " card " << i;
            EXPECT_FALSE(table->getSeatNode(view)->getPromptSprite()->isVisible()) << view;
            EXPECT_FALSE(table->getSeatNode(view)->getMaskSprite()->isVisible()) << view;
            EXPECT_FALSE(table->getSeatNode(view)->isClockRunning()) << view;
            expectNoHandPartsAt(view);
        }
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_TRUE(table->getResultLayer()->columnTexts(0).empty());
        EXPECT_FALSE(table->getGroupButton()->isVisible());
        EXPECT_FALSE(table->getActionPanel()->isVisible());
        EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0u);
        expectNoHandParts();
        EXPECT_EQ(nodebounds::countNodes(this->table), clearNodes);
        EXPECT_EQ(runningActions(), clearActions);
    }

    // Logs in through `script` (a scenario that answers the login and expects the leaving), then
    // plays `rounds` one after the other and ends with a table state holding `lastGold`.
    void playRounds(const std::string& script, const std::vector<CardTableRound>& rounds, int lastGold)
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        this->startTable(scenario);
        ASSERT_TRUE(this->waitFor([&] { return this->sent("!^^!91@$$"); }));
        feed(tableState(rounds.front().gold));
        clearNodes = nodebounds::countNodes(this->table);
        clearActions = runningActions();

        std::string last = "the first table state";
        for (const CardTableRound& round : rounds) {
            SCOPED_TRACE(round.name);
            if (&round != &rounds.front()) {
                feed(tableState(round.gold));
                expectClearTable(last);
                // Nothing the last hand scheduled acts later on.
                this->harness->advance(4.0f);
                expectClearTable(last + ", 4 s on");
            }
            for (const std::string& step : round.deal)
                feed(step);
            ASSERT_TRUE(turnOpen());
            EXPECT_TRUE(this->table->getSeatNode(0)->isClockRunning());
            const int answers = this->sentCount(answerPrefix());
            const int answered = answers + (round.press != 0 ? 1 : 0);
            if (round.press != 0) {
                this->tapNow(actionButton(round.press));
                EXPECT_TRUE(this->waitFor([&] { return this->sent(round.sends); })) << round.sends;
            } else {
                this->harness->advance(15.2f);
                EXPECT_FALSE(this->table->getSeatNode(0)->isClockRunning()) << "the clock ran out";
                expectAfterTheClockRanOut();
            }
            EXPECT_EQ(this->sentCount(answerPrefix()), answered);
            for (const std::string& step : round.rest)
                feed(step);
            EXPECT_TRUE(resultShown());
            EXPECT_EQ(resultRows(), 3u) << "one result's rows";
            EXPECT_EQ(ownResult(), round.ownResult);
            expectTurnClosed();
            watchTheHandEnd(round);
            if (round.pressContinue) {
                const int readies = this->sentCount("!^^!101@$$");
                this->tapNode(continueButton());
                ASSERT_TRUE(this->waitFor([&] { return this->sentCount("!^^!101@$$") == readies + 1; }));
            }
            EXPECT_EQ(this->sentCount(answerPrefix()), answered) << "nothing sent after the hand";
            last = round.name;
        }
        feed(tableState(lastGold));
        expectClearTable(last);
        this->harness->advance(1.0f);
        expectClearTable(last + ", 1 s on");
        this->table->exitGame();
        this->finishPeer();
    }

    int clearNodes = 0;
    int clearActions = 0;
};
