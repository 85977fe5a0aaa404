/*
 * Splits separated text into pieces and reads them by index, giving an empty text beyond the end.
 */
#include "common/GameUI/ItemList.h"

#include <algorithm>

std::vector<std::string> splitItemList(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    // Sized once: the busiest table messages split dozens of lists.
    pieces.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    // Empty pieces are kept so that positions hold: "a,,b," gives "a", "", "b", "", and empty text
    // gives one empty piece.
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.emplace_back(text, start);
            return pieces;
        }
        pieces.emplace_back(text, start, end - start);
        start = end + 1;
    }
}

const std::string& itemListPiece(const std::vector<std::string>& pieces, size_t index)
{
    static const std::string empty;
    return index < pieces.size() ? pieces[index] : empty;
}
