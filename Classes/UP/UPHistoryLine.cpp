#include "UP/UPHistoryLine.h"

#include "common/TextTable.h"
#include "common/ToString.h"

namespace {

std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

// Joins the six fields with the gaps (in spaces) between them, after `lead` leading spaces.
std::string spaced(int lead, const std::string (&fields)[6], const int (&gaps)[5])
{
    std::string line(static_cast<size_t>(lead), ' ');
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            line.append(static_cast<size_t>(gaps[i - 1]), ' ');
        line += fields[i];
    }
    return line;
}

} // namespace

std::string historyLineText(const UPNumberClasses& c)
{
    if (c.number == 0) {
        const std::string zero = text("uupan_heng");
        const std::string fields[6] = {"0", zero, zero, zero, zero, zero};
        return spaced(1, fields, {8, 7, 8, 7, 5});
    }
    static const char* const kDozens[] = {"uupan_qian", "uupan_zhong", "uupan_hou"};
    const std::string fields[6] = {toString(c.number),
                                   text(c.colour == 1 ? "uupan_hong" : "uupan_hei"),
                                   text(c.parity == 1 ? "uupan_dan" : "uupan_shuang"),
                                   text(c.size == 1 ? "uupan_da" : "uupan_xiao"),
                                   toString(c.column),
                                   c.dozen >= 1 && c.dozen <= 3 ? text(kDozens[c.dozen - 1]) : std::string()};
    if (c.number < 10)
        return spaced(1, fields, {8, 7, 7, 7, 6});
    return spaced(0, fields, {7, 7, 7, 7, 6});
}
