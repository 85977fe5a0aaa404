/*
 * Holds two kinds of result history and the paging position over each. Loading a history or adding
 * a result ends in showNewest, so the view then returns to the newest page, and the buttons move
 * it from there.
 */
#include "common/Betting/HistoryPages.h"

#include "common/Betting/BettingProtocol.h"

#include <algorithm>

void HistoryPages::showNewest(int entries)
{
    count = entries;
    lastShown = entries - 1;
}

bool HistoryPages::previous(bool& logged)
{
    logged = false;
    if (count - 1 > kPageSize - 1) {
        if (lastShown == kPageSize - 1)
            return false;
        // With 25 entries lastShown goes 24, 14, then 9 rather than 4, so the oldest page stays
        // full and overlaps the one before it.
        lastShown = std::max(lastShown - kPageSize, kPageSize - 1);
        logged = true;
        return true;
    }
    lastShown = count - 1;
    logged = true;
    return false;
}

bool HistoryPages::next(bool& logged)
{
    logged = false;
    // An empty history has both sides at -1 and stops here too.
    if (lastShown == count - 1)
        return false;
    lastShown = std::min(lastShown + kPageSize, count - 1);
    logged = true;
    return true;
}

void BJLHistoryStrip::setHistory(const std::string& history)
{
    types.clear();
    // Only the first character of each pair is decoded; an unpaired last character is ignored, and
    // so are letters that fail to decode.
    for (size_t i = 0; i + 1 < history.size(); i += 2) {
        betting::BaccaratOutcome outcome;
        if (betting::decodeBaccaratLetter(history[i], outcome))
            types.push_back(outcome.winner);
    }
    pages.showNewest(static_cast<int>(types.size()));
}

void BJLHistoryStrip::addResult(int winner)
{
    if (!types.empty())
        types.erase(types.begin());
    types.push_back(winner);
    pages.showNewest(static_cast<int>(types.size()));
}

int BJLHistoryStrip::count(int type) const
{
    return static_cast<int>(std::count(types.begin(), types.end(), type));
}

void NN2HistoryStrip::setHistory(const std::string& text)
{
    history = text;
    pages.showNewest(static_cast<int>(history.size()));
}

void NN2HistoryStrip::addResult(char entry)
{
    if (!history.empty())
        history.erase(0, 1);
    history.push_back(entry);
    pages.showNewest(static_cast<int>(history.size()));
}
