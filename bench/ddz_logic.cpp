// Speed of the Dou Di Zhu rules engine: the card-type test over random sets and the whole
// hint cycle of a 20-card hand against each kind of table play.

#include "DDZ/DDZGameLogic.h"
#include "DDZ/DDZHintCycle.h"
#include "peer/ddz/DDZPlayMaker.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Only the first count entries of cards are meaningful; the rest of the buffer is left
// uninitialized.
struct CardSet {
    unsigned char cards[DDZ_CARD_BUFFER];
    int count;
};

std::vector<CardSet> randomSets(int sets)
{
    // The fixed seed gives the same sets in every run, so results can be compared.
    std::mt19937 rng(1);
    std::vector<CardSet> result(static_cast<size_t>(sets));
    for (CardSet& set : result) {
        unsigned char deck[DDZ_CARD_BUFFER];
        int deckCount = ddzFullDeck(deck);
        // The remainder is 0 to 19, so a set has 1 to 20 cards. Each set draws from a fresh deck
        // and does not depend on the others.
        set.count = ddzDrawCards(rng, deck, deckCount, 1 + static_cast<int>(rng() % 20), set.cards);
    }
    return result;
}

std::vector<CardSet> playsOfEveryKind(int perKind)
{
    std::mt19937 rng(2);
    std::vector<CardSet> result;
    for (int i = 0; i < perKind; ++i) {
        // The kinds alternate within each round instead of lying in blocks: entry i *
        // kDDZPlayTypeCount + t is of kind kDDZPlayTypes[t].
        for (int t = 0; t < kDDZPlayTypeCount; ++t) {
            unsigned char deck[DDZ_CARD_BUFFER];
            int deckCount = ddzFullDeck(deck);
            CardSet set;
            set.count = ddzMakePlay(rng, kDDZPlayTypes[t], deck, deckCount, set.cards);
            result.push_back(set);
        }
    }
    return result;
}

void BM_GetCardTypeRandomSets(benchmark::State& state)
{
    const DDZGameLogic logic;
    const std::vector<CardSet> sets = randomSets(4096);
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index only because 4096 is a power of two: 4095 is followed by 0.
        // Change the set count and the mask together.
        const CardSet& set = sets[i++ & 4095];
        benchmark::DoNotOptimize(logic.getCardType(set.cards, set.count));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetCardTypeRandomSets);

void BM_GetCardTypeValidPlays(benchmark::State& state)
{
    const DDZGameLogic logic;
    const std::vector<CardSet> plays = playsOfEveryKind(64);
    size_t i = 0;
    for (auto _ : state) {
        // The number of plays depends on the number of kinds and need not be a power of two, hence
        // a remainder here instead of a mask.
        const CardSet& set = plays[i++ % plays.size()];
        benchmark::DoNotOptimize(logic.getCardType(set.cards, set.count));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetCardTypeValidPlays);

struct Table {
    CardSet hand;
    CardSet play;
};

// One whole cycle: presses until the hint state falls back to empty after a shown hint,
// or the first press passes.
void BM_HintCycle(benchmark::State& state)
{
    const unsigned char type = static_cast<unsigned char>(state.range(0));
    const DDZGameLogic logic;
    std::mt19937 rng(3);
    std::vector<Table> tables(256);
    for (Table& table : tables) {
        unsigned char deck[DDZ_CARD_BUFFER];
        int deckCount = ddzFullDeck(deck);
        // The play is made first, while the deck is still full, so that the wanted kind can be
        // formed; the 20-card hand then comes from the same deck.
        table.play.count = ddzMakePlay(rng, type, deck, deckCount, table.play.cards);
        table.hand.count = ddzDrawCards(rng, deck, deckCount, 20, table.hand.cards);
    }
    size_t i = 0;
    long presses = 0;
    for (auto _ : state) {
        const Table& table = tables[i++ & 255];
        // These three variables carry the hint from one press to the next. Clearing them here
        // makes each iteration a cycle from its first press.
        unsigned char hintCards[DDZ_CARD_BUFFER] = {};
        int hintCount = 0;
        bool hintFound = false;
        // The limit of 64 presses ends a cycle that would otherwise keep selecting.
        for (int press = 0; press < 64; ++press) {
            // Counts the closing press too: two hints shown and then the fall back to empty make
            // three presses.
            ++presses;
            const DDZHintAction action = ddzAdvanceHint(logic, table.hand.cards, table.hand.count, table.play.cards,
                                                        table.play.count, hintCards, hintCount, hintFound);
            if (action != DDZHintAction::Select)
                break;
        }
        benchmark::DoNotOptimize(hintCards);
    }
    // An item is a whole cycle, not a press; multiply by presses/cycle to get presses per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["presses/cycle"] = static_cast<double>(presses) / static_cast<double>(state.iterations());
    state.SetLabel("type " + std::to_string(type));
}

void hintCycleArgs(benchmark::internal::Benchmark* bench)
{
    // Registers one run per kind in the table, so a kind added there is measured without a change
    // here.
    for (int t = 0; t < kDDZPlayTypeCount; ++t)
        bench->Arg(kDDZPlayTypes[t]);
}
BENCHMARK(BM_HintCycle)->Apply(hintCycleArgs);

} // namespace
