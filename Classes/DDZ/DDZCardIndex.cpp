/*
 * Translates between server card indices and client card bytes. Both directions read one pair of
 * tables, built on first use and constant afterwards, so the mappings stay inverse to each other.
 */
#include "DDZ/DDZCardIndex.h"

#include "DDZ/DDZGameLogic.h"

namespace {

constexpr int kByteTableSize = 0x50;   // card bytes 0x00..0x4F

struct IndexTables {
    unsigned char cardOf[DDZ_INDEX_COUNT] = {};
    unsigned char indexOf[kByteTableSize] = {};

    IndexTables()
    {
        // Bytes not filled in below keep this marker.
        for (int b = 0; b < kByteTableSize; ++b)
            indexOf[b] = DDZ_NOT_AN_INDEX;
        indexOf[0] = 0;
        for (int index = 1; index <= 52; ++index) {
            const int suit = (index - 1) / 13;
            const int rank = (index - 1) % 13 + 1;   // 1 the ace, 2..13 the 2..K
            // The client ranks the ace last: index 14 gives suit 1, rank 1, low 13, so byte 0x1D;
            // index 15, the 2, gives 0x11.
            const int low = rank == 1 ? 13 : rank - 1;
            const unsigned char card = static_cast<unsigned char>(suit << 4 | low);
            cardOf[index] = card;
            indexOf[card] = static_cast<unsigned char>(index);
        }
        cardOf[53] = DDZ_SMALL_JOKER;
        cardOf[54] = DDZ_BIG_JOKER;
        indexOf[DDZ_SMALL_JOKER] = 53;
        indexOf[DDZ_BIG_JOKER] = 54;
    }
};

const IndexTables& tables()
{
    static const IndexTables t;
    return t;
}

} // namespace

bool ddzCardFromIndex(int index, unsigned char& card)
{
    if (index < 0 || index >= DDZ_INDEX_COUNT)
        return false;
    card = tables().cardOf[index];
    return true;
}

int ddzIndexFromCard(unsigned char card)
{
    if (card >= kByteTableSize)
        return DDZ_NOT_AN_INDEX;
    return tables().indexOf[card];
}
