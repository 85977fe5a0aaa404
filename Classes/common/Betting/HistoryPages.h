#pragma once
#include <string>
#include <vector>

// Pages of ten entries over a history, counted back from the newest entry in steps of ten; the
// first page always holds entries 0 to 9.  Shared by both games' history panels.
class HistoryPages {
public:
    static constexpr int kPageSize = 10;

    // Shows the newest page of a history of `count` entries.
    void showNewest(int count);
    int getLastShown() const { return lastShown; }
    int pageStart() const { return lastShown < kPageSize ? 0 : lastShown - (kPageSize - 1); }
    int pageLength() const { return lastShown < kPageSize ? lastShown + 1 : kPageSize; }

    // The previous-page and next-page buttons; true when the page must be redrawn.  `logged` is
    // set when the button did something worth a log line.
    bool previous(bool& logged);
    bool next(bool& logged);

private:
    int count = 0;
    int lastShown = -1;
};

// The baccarat history strip's content: the result types (0 banker, 1 player, 2 tie) oldest first.
class BJLHistoryStrip {
public:
    void setHistory(const std::string& history);
    // Drops the oldest entry (when there is one) and appends the winner.
    void addResult(int winner);
    const std::vector<int>& entries() const { return types; }
    int count(int type) const;
    HistoryPages pages;

private:
    std::vector<int> types;
};

// The hundred-player Niu Niu history's content: one character per round, oldest first.
class NN2HistoryStrip {
public:
    void setHistory(const std::string& history);
    // Drops the first character (when there is one) and appends the entry.
    void addResult(char entry);
    const std::string& text() const { return history; }
    HistoryPages pages;

private:
    std::string history;
};
