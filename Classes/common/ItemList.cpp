/*
 * Cuts a separated list into pieces, keeping empty ones, and reads a piece by index, giving an
 * empty string past the end.
 */
#include "common/ItemList.h"

std::vector<std::string> splitItemList(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // The last piece has no separator after it, so "a," gives "a" and "".
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

const std::string& itemListPiece(const std::vector<std::string>& pieces, size_t index)
{
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return index < pieces.size() ? pieces[index] : empty;
}
