#pragma once

// Dou Di Zhu rules engine: card bytes, value orders, sorting, card-type analysis,
// comparison of plays, the beating search behind the hint button and the completion
// of a clicked or swiped selection.
//
// A card byte keeps the suit number (0 to 3, 4 for the jokers) in the high nibble and
// the rank in the low nibble: 1 is the 2, 2 the 3, ... 12 the K, 13 the A; the jokers
// are 0x4E and 0x4F. 0 is an empty slot. Card lists travel as a pointer and a count;
// every buffer that receives cards must hold DDZ_CARD_BUFFER bytes.

constexpr int DDZ_CARD_BUFFER = 54;   // a whole deck: every work and result buffer
constexpr int DDZ_SORT_LIMIT = 45;    // sorting handles at most this many cards
constexpr int DDZ_VALUE_SLOTS = 18;   // count tables indexed by logic value 0..17
constexpr unsigned char DDZ_NO_CARD = 0xFF;   // "no such card"; also the pass marker
constexpr unsigned char DDZ_SMALL_JOKER = 0x4E;
constexpr unsigned char DDZ_BIG_JOKER = 0x4F;

// Logic values of the cards that never stand in a run.
constexpr unsigned char DDZ_VALUE_ACE = 14;
constexpr unsigned char DDZ_VALUE_TWO = 15;
constexpr unsigned char DDZ_VALUE_SMALL_JOKER = 16;
constexpr unsigned char DDZ_VALUE_BIG_JOKER = 17;

// Type codes of getCardType.
enum DDZCardType : unsigned char {
    DDZ_TYPE_INVALID = 0,
    DDZ_TYPE_SINGLE = 1,
    DDZ_TYPE_PAIR = 2,
    DDZ_TYPE_STRAIGHT = 4,
    DDZ_TYPE_TRIPLE = 7,
    DDZ_TYPE_TRIPLE_ONE = 8,
    DDZ_TYPE_TRIPLE_PAIR = 10,
    DDZ_TYPE_PAIR_RUN = 12,
    DDZ_TYPE_PLANE = 14,
    DDZ_TYPE_PLANE_ONE = 16,
    DDZ_TYPE_PLANE_TWO = 18,
    DDZ_TYPE_PLANE_PAIRS = 20,
    DDZ_TYPE_FOUR_ONE = 23,
    DDZ_TYPE_FOUR_TWO = 24,
    DDZ_TYPE_FOUR_PAIR = 25,
    DDZ_TYPE_FOUR_TWO_PAIRS = 26,
    DDZ_TYPE_QUAD_RUN = 28,
    DDZ_TYPE_QUAD_RUN_TWO = 32,
    DDZ_TYPE_QUAD_RUN_PAIRS = 36,
    DDZ_TYPE_BOMB = 39,
    DDZ_TYPE_ROCKET = 41,
};

// Sort modes: what follows the descending sort.
enum DDZSortMode : unsigned char {
    DDZ_SORT_PLAIN = 0,
    DDZ_SORT_GROUPS = 1,
    DDZ_SORT_PLAIN_TOO = 2,
};

class DDZGameLogic {
public:
    DDZGameLogic() = default;
    DDZGameLogic(const DDZGameLogic&) = default;
    DDZGameLogic& operator=(const DDZGameLogic&) = default;
    virtual ~DDZGameLogic() = default;

    // --- card and value helpers ---
    unsigned char getCardValue(unsigned char card) const;
    unsigned char getCardSuit(unsigned char card, bool keepSuit) const;
    unsigned char getLogicValue(unsigned char card, bool fine) const;
    bool isLowerCard(unsigned char a, unsigned char b) const;
    // which = 1: lowest logic value, 255: highest, otherwise the first card's; 0 for an empty list.
    unsigned char minMaxLogicValue(const unsigned char* cards, int count, int which) const;
    unsigned char getSortMode() const { return sortMode; }
    void setSortMode(unsigned char mode) { sortMode = mode; }

    // --- sorting ---
    unsigned char sortCardList(unsigned char* cards, unsigned char* companion, int count, bool ascending) const;
    unsigned char reverseCardList(unsigned char* cards, unsigned char* companion, int count) const;
    void groupByCount(unsigned char* cards, int count) const;

    // --- list helpers ---
    int removeCards(const unsigned char* toRemove, int removeCount, unsigned char* cards, int count) const;
    int compactCardList(unsigned char* cards, int count) const;
    int countCard(const unsigned char* cards, int count, unsigned char card) const;
    int collectCard(const unsigned char* cards, int count, unsigned char* out, int& outCount, unsigned char card) const;
    int collectSameValue(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                         unsigned char card) const;
    int collectGroups(const unsigned char* cards, int count, unsigned char* out, int n) const;
    int collectGroupHeads(const unsigned char* cards, int count, unsigned char* out, int& outCount, int n,
                          int k) const;
    int findGreaterGroup(const unsigned char* groups, int count, unsigned char card, int n) const;

    // --- counting helpers ---
    int countValuesWithCount(const unsigned char* cards, int count, int n) const;
    int countValuesAtLeast(const unsigned char* cards, int count, int n) const;
    unsigned char highestValueWithCount(const unsigned char* cards, int count, int n) const;
    unsigned char lowestRunValue(const unsigned char* cards, int count, int n) const;
    bool isAllSameValue(const unsigned char* cards, int count) const;
    bool isRun(const unsigned char* cards, int count, int n) const;

    // --- type tests ---
    bool isSingle(const unsigned char* cards, int count) const;
    bool isPair(const unsigned char* cards, int count) const;
    bool isTripleWith(const unsigned char* cards, int count, int kind) const;
    bool isStraight(const unsigned char* cards, int count) const;
    bool isPairRun(const unsigned char* cards, int count) const;
    bool isPlane(const unsigned char* cards, int count, int kind) const;
    bool isFourWith(const unsigned char* cards, int count, int kind) const;
    bool isQuadRun(const unsigned char* cards, int count, int kind) const;
    bool isRocket(const unsigned char* cards, int count) const;
    bool isBomb(const unsigned char* cards, int count) const;
    unsigned char getCardType(const unsigned char* cards, int count) const;

    // --- offered operations that take part in no type code ---
    unsigned char cardAtIndex(int index) const;
    int countScore(const unsigned char* cards, int count) const;
    bool isSameSuit(const unsigned char* cards, int count) const;
    bool isSuited(const unsigned char* cards, int count) const;
    bool isSuitedBomb(const unsigned char* cards, int count) const;
    bool isSuitedStraight(const unsigned char* cards, int count) const;
    bool isFiveTenKing(const unsigned char* cards, int count) const;
    bool isSuitedFiveTenKing(const unsigned char* cards, int count) const;
    int collectSuit(const unsigned char* cards, int count, unsigned char* out, unsigned char suit) const;
    int findCard(const unsigned char* cards, int from, int count, unsigned char card) const;
    bool alwaysFalse(const unsigned char* a, int aCount, const unsigned char* b, int bCount) const;
    bool isWrapRun(const unsigned char* cards, int count, int n) const;
    unsigned char wrapRunTop(const unsigned char* cards, int count, int n) const;
    bool isWrapStraight(const unsigned char* cards, int count) const;
    bool isWrapPairRun(const unsigned char* cards, int count) const;
    bool isWrapPlane(const unsigned char* cards, int count, int kind) const;
    bool isWrapQuadRun(const unsigned char* cards, int count, int kind) const;
    bool isPlaneWithPairRun(const unsigned char* cards, int count) const;
    bool isWrapPlaneWithPairRun(const unsigned char* cards, int count) const;

    // --- comparison, hints and selection completion ---
    bool compareCards(const unsigned char* play, int playCount, const unsigned char* target, int targetCount,
                      const unsigned char* hand, int handCount, bool freeLead) const;
    bool findHint(const unsigned char* hand, int handCount, const unsigned char* target, int targetCount,
                  unsigned char* out, int& outCount, bool freeLead) const;
    bool searchBeating(const unsigned char* hand, int handCount, const unsigned char* target, int targetCount,
                       unsigned char* out, int& outCount) const;
    bool completeSwipe(const unsigned char* selection, int count, unsigned char* out, int& outCount) const;
    bool completeClickedCard(const unsigned char* hand, int handCount, const unsigned char* clicked,
                             int clickedCount, const unsigned char* target, int targetCount, unsigned char* out,
                             int& outCount) const;

    // --- search helpers ---
    bool searchRun(const unsigned char* hand, int handCount, const unsigned char* target, int targetCount,
                   unsigned char* out, int& outCount, int n, bool fromLowest) const;
    bool searchTriple(const unsigned char* hand, int handCount, const unsigned char* target, int targetCount,
                      unsigned char* out, int& outCount, int kind) const;
    bool searchPlane(const unsigned char* hand, int handCount, const unsigned char* target, int targetCount,
                     unsigned char* out, int& outCount, int kind) const;
    bool searchSplitGroup(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                          const unsigned char* target, int targetCount) const;
    bool completeWithSameValue(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                               const unsigned char* target, int targetCount, unsigned char clickedCard) const;
    bool searchBomb(const unsigned char* hand, int handCount, unsigned char* out, int& outCount, int minimum) const;
    bool searchRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount) const;
    bool searchBombOrRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                            const unsigned char* target, int targetCount) const;
    int extractBombCards(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                         int minimum) const;
    unsigned char lowestValueWithCount(const unsigned char* cards, int count, int n) const;
    unsigned char pickLowHighCard(const unsigned char* cards, int count, int which, bool skipTwosAndJokers) const;

    // --- offered searches that the client never reaches ---
    bool searchSuitedStraight(const unsigned char* hand, int handCount, const unsigned char* target,
                              int targetCount, unsigned char* out, int& outCount) const;
    bool searchPlaneWithPairRun(const unsigned char* hand, int handCount, const unsigned char* target,
                                int targetCount, unsigned char* out, int& outCount) const;
    bool searchFiveTenKing(const unsigned char* hand, int count, unsigned char* out, int& outCount,
                           bool suitedOnly) const;
    bool hasFiveTenKing(const unsigned char* cards, int count) const;
    void pickFiveTenKing(const unsigned char* cards, int count, unsigned char* out, int& outCount) const;

    // When non-zero the jokers count as any value in isAllSameValue; nothing sets it.
    int jokersWild = 0;

private:
    unsigned char sortMode = DDZ_SORT_PLAIN;
};

