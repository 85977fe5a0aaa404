/*
 * Holds the show-hand rules that need no table state: dealing orders, the choice of panel mode for
 * a turn, and the lookups from modes, card counts and action kinds to pictures and sounds.
 * turnChoice yields a mode, modeButton turns mode and position into an index, and that index
 * selects the picture. The functions depend only on their arguments.
 */
#include "SH/SHTableRules.h"

#include "common/CardTable/CardTableArt.h"

#include <algorithm>

namespace sh {

// Indexed by modeButton's result. The panel's button titles use the same indexes, so both lists
// must keep the same order.
const char* const SH_BUTTON_IMAGES[9] = {"",
                                         "Showhand/suoha_btn_huandipai",
                                         "Showhand/suoha_btn_buhuanpai",
                                         "Showhand/suoha_btn_guopai",
                                         "Showhand/suoha_btn_kaipai",
                                         "Showhand/suoha_btn_suoha",
                                         "Showhand/suoha_btn_qipai",
                                         "Showhand/suoha_btn_genzhu",
                                         "Showhand/suoha_btn_jiazhu"};

const char* const SH_PROMPT_IMAGES[kPromptKinds] = {
    "Showhand/suoha_ts_qipai.png",  "Showhand/suoha_ts_rangzhu.png",   "Showhand/suoha_ts_genzhu.png",
    "Showhand/suoha_ts_xiazhu.png", "Showhand/suoha_ts_jiazhu.png",    "Showhand/suoha_ts_suoha.png",
    "Showhand/suoha_ts_kaipai.png", "Showhand/suoha_ts_diaoxian.png",  "Showhand/suoha_ts_guopai.png",
    "Showhand/suoha_ts_buhuanpai.png", "Showhand/suoha_ts_huandipai.png"};

std::vector<int> firstDealOrder(int playerCount, int randomValue)
{
    std::vector<int> seats;
    if (playerCount <= 0)
        return seats;
    const int start = randomValue % playerCount;
    // Seats run downwards and wrap round. Five players and a random value of 2 give 2, 1, 0, 4, 3;
    // adding playerCount lifts negative remainders such as -1 to 4.
    for (int k = playerCount - 1; k >= 0; --k)
        seats.push_back(((k - start) % playerCount + playerCount) % playerCount);
    return seats;
}

std::vector<int> nextDealOrder(int playerCount, int startSeat)
{
    std::vector<int> seats;
    if (playerCount <= 0)
        return seats;
    // The start is brought into 0 to n - 1 first, so no difference can leave the int range.
    const int start = (startSeat % playerCount + playerCount) % playerCount;
    // Here seats run upwards from the start seat: five players starting at 2 give 2, 3, 4, 0, 1.
    for (int k = playerCount; k >= 1; --k)
        seats.push_back((start - k + playerCount) % playerCount);
    return seats;
}

TurnChoice turnChoice(int cardCount, float callAmount, float baseBet, float maxBet)
{
    TurnChoice choice;
    if (cardCount < 5) {
        // Before the fifth card a raise must fit under maxBet. A call of 10 with base bet 5 makes
        // 15: a maximum of 12 leaves only give up and follow (mode 3), while 20 allows raising
        // from 15 (mode 4, or 5 when there is nothing to call).
        if (callAmount + baseBet > maxBet) {
            choice.raiseStart = maxBet;
            choice.mode = 3;
        } else {
            choice.raiseStart = callAmount + baseBet;
            choice.mode = callAmount == 0 ? 5 : 4;
        }
        return choice;
    }
    if (cardCount > 5) {
        choice.none = true;
        return choice;
    }
    // On the fifth card the raise starts at twenty base bets, capped: base 5 gives 100, or 60 when
    // maxBet is 60.
    choice.raiseStart = std::min(baseBet * 20, maxBet);
    // A zero call is tested first, so it gives mode 6 even when maxBet is 0 too. A call above
    // maxBet picks no mode and sets keepMode.
    if (callAmount == 0)
        choice.mode = 6;
    else if (maxBet == callAmount)
        choice.mode = 2;
    else if (maxBet > callAmount)
        choice.mode = 7;
    else
        choice.keepMode = true;
    return choice;
}

int modeButton(int mode, int button)
{
    // Rows are modes, columns the left, middle, right and add buttons.
    // SHMainOperatorNode::onButtonClicked spells out the action for each place itself, so a
    // changed row needs a matching change there.
    static const int table[kModes][kPanelButtons] = {{0, 0, 0, 0}, {1, 2, 0, 0}, {6, 5, 0, 0}, {6, 7, 0, 0},
                                                     {6, 7, 8, 0}, {6, 3, 8, 0}, {6, 4, 8, 5}, {6, 7, 5, 0}};
    if (mode < 0 || mode >= kModes || button < 0 || button >= kPanelButtons)
        return 0;
    return table[mode][button];
}

const char* frameImage(int cardCount)
{
    static const char* const frames[4] = {"Showhand/suoha_kuang_02.png", "Showhand/suoha_kuang_03.png",
                                          "Showhand/suoha_kuang_04.png", "Showhand/suoha_kuang_05.png"};
    // Two cards use entry 0 and five use entry 3; other counts give null, which showHandFrame
    // takes as no frame.
    return cardCount >= 2 && cardCount <= 5 ? frames[cardCount - 2] : nullptr;
}

const char* actionSound(int kind)
{
    // Only kind 6 has a sound of its own here; other kinds use the shared card-table sounds.
    if (kind == 6)
        return "Sound/dz_sh/dz_effect_opencard.mp3";
    return cardTableActionSound(kind);
}

} // namespace sh
