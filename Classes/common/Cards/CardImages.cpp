/*
 * Turns card codes into sprite frame names by using the code as an index into one table, with a
 * range check in front of the lookup.
 */
#include "common/Cards/CardImages.h"

#include "base/ccLog.h"

// The order of the entries is the code: a suit starts 13 after the one before, so the five of
// hearts is 26 + 5 = 31. Inserting or moving a name shifts the codes behind it. The array size is
// fixed by kCardImageCount, so a missing name would still compile and leave a null pointer at the
// end.
const char* const CARD_IMAGES[kCardImageCount] = {
    "Public/Card/poker.png",
    "Public/Card/club1.png", "Public/Card/club2.png", "Public/Card/club3.png", "Public/Card/club4.png",
    "Public/Card/club5.png", "Public/Card/club6.png", "Public/Card/club7.png", "Public/Card/club8.png",
    "Public/Card/club9.png", "Public/Card/club10.png", "Public/Card/club11.png", "Public/Card/club12.png",
    "Public/Card/club13.png",
    "Public/Card/diamond1.png", "Public/Card/diamond2.png", "Public/Card/diamond3.png",
    "Public/Card/diamond4.png", "Public/Card/diamond5.png", "Public/Card/diamond6.png",
    "Public/Card/diamond7.png", "Public/Card/diamond8.png", "Public/Card/diamond9.png",
    "Public/Card/diamond10.png", "Public/Card/diamond11.png", "Public/Card/diamond12.png",
    "Public/Card/diamond13.png",
    "Public/Card/heart1.png", "Public/Card/heart2.png", "Public/Card/heart3.png", "Public/Card/heart4.png",
    "Public/Card/heart5.png", "Public/Card/heart6.png", "Public/Card/heart7.png", "Public/Card/heart8.png",
    "Public/Card/heart9.png", "Public/Card/heart10.png", "Public/Card/heart11.png",
    "Public/Card/heart12.png", "Public/Card/heart13.png",
    "Public/Card/spade1.png", "Public/Card/spade2.png", "Public/Card/spade3.png", "Public/Card/spade4.png",
    "Public/Card/spade5.png", "Public/Card/spade6.png", "Public/Card/spade7.png", "Public/Card/spade8.png",
    "Public/Card/spade9.png", "Public/Card/spade10.png", "Public/Card/spade11.png",
    "Public/Card/spade12.png", "Public/Card/spade13.png",
    "Public/Card/JokerSmall.png", "Public/Card/JokerBig.png",
};

// 0 and 54 pass; -1 and 55 do not.
bool isCardCode(int code)
{
    return code >= 0 && code < kCardImageCount;
}

const char* cardImageName(int code)
{
    if (isCardCode(code))
        return CARD_IMAGES[code];
    // Code 0 returns the back without coming here, so this log line marks a code that is really
    // out of range.
    cocos2d::log("card code %d is not a card: shown as the card back", code);
    return CARD_IMAGES[0];
}
