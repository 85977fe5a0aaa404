#pragma once
// One seat's three cards with their marks: faces, plain backs, the looked backs, the given-up and
// lost-comparison cards, and the winner's mark and frame.
#include "common/Cards/CardRowNode.h"

class JHHandCardNode : public CardRowNode {
public:
    static constexpr const char* kLookedBack = "Public/Card/jinhua_xs_kanpai.png";
    static constexpr const char* kGivenUp = "Public/Card/poker_qipai.png";
    static constexpr const char* kLost = "Public/Card/poker_shupai.png";
    enum State { GaveUp = 0, LostComparison = 1, FaceDown = 2 };

    static JHHandCardNode* create();
    bool init() override;
    void reset();
    void setLooked(bool looked);
    void setWin(bool win);
    void hideGiveUpMark();
    // 0 given-up cards, 1 lost cards, 2 plain backs; other values nothing.  Visibility stays.
    void setState(int state);
    bool isWinShown() const;
};
