/*
 * Turns a number's classes into the six texts of a history line, taking the words from the text
 * table and writing the number and column as digits.
 */
#include "UP/UPHistoryLine.h"

#include "common/TextTable.h"
#include "common/ToString.h"

namespace {

std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

} // namespace

std::array<std::string, 6> historyLineFields(const UPNumberClasses& c)
{
    // For 0 the column is the table's text too, not a digit.
    if (c.number == 0) {
        const std::string zero = text("uupan_heng");
        return {"0", zero, zero, zero, zero, zero};
    }
    static const char* const kDozens[] = {"uupan_qian", "uupan_zhong", "uupan_hou"};
    // 17 gives "17", black, odd, small, "2" and the middle dozen: dozen 2 reads kDozens[1].
    return {toString(c.number),
            text(c.colour == 1 ? "uupan_hong" : "uupan_hei"),
            text(c.parity == 1 ? "uupan_dan" : "uupan_shuang"),
            text(c.size == 1 ? "uupan_da" : "uupan_xiao"),
            toString(c.column),
            c.dozen >= 1 && c.dozen <= 3 ? text(kDozens[c.dozen - 1]) : std::string()};
}
