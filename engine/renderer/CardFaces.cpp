/*
 * Draws playing cards in code, so that a card picture can be produced from its resource name
 * alone. A name is first parsed into a Card, by exact match or by one of two naming schemes, and
 * the Card's kind then selects the drawing function. Shapes go through an ImagePainter and
 * lettering through the text module, both on one image of fixed size, so later calls lie on top of
 * earlier ones. Unknown names are rejected before anything is drawn.
 */
#include "renderer/CardFaces.h"

#include "renderer/FontCache.h"
#include "renderer/ImagePainter.h"

#include <cstdio>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace cocos2d {
namespace cardfaces {

namespace {

// This order differs from the suit numbers used in the byte names, which parseByteName translates
// by a table.
enum class Suit { Club, Diamond, Heart, Spade };
enum class Kind { Back, Face, SmallJoker, BigJoker, Mark, MarkedBack };

// Card backs the tables show for a state rather than a card: each gets a band with its word.
enum class BackMark { GivenUp, Lost, Looked, Compare };

struct MarkedBackName {
    const char* name;
    BackMark mark;
};
// Compared as whole names and with case, unlike the ".png" ending in the other two schemes.
const MarkedBackName kMarkedBacks[] = {
    {"Public/Card/poker_qipai.png", BackMark::GivenUp},
    {"Public/Card/poker_shupai.png", BackMark::Lost},
    {"Public/Card/jinhua_xs_kanpai.png", BackMark::Looked},
    {"Jinhua/jinhua_winmpai.png", BackMark::Compare},
};

// What a name stands for. Suit and rank count only for Kind::Face, and mark only for
// Kind::MarkedBack.
struct Card {
    Kind kind = Kind::Back;
    BackMark mark = BackMark::GivenUp;
    Suit suit = Suit::Club;
    int rank = 1; // 1 = A, 2..10, 11 = J, 12 = Q, 13 = K
};

// Accepts the ending in either case and reports where it starts. The size test keeps the
// subtraction from wrapping and the ending from overlapping the prefix of length `from`; the stem
// between them may be empty.
bool endsWithPng(const std::string& s, size_t from, size_t& stemEnd)
{
    if (s.size() < from + 4 || strcasecmp(s.c_str() + s.size() - 4, ".png") != 0)
        return false;
    stemEnd = s.size() - 4;
    return true;
}

// Reads the characters from `from` up to but not including `to`. One to three digits are allowed,
// so the value cannot overflow, and `out` is written only on success. In base 16 "4E" gives 4 * 16
// + 14 = 78.
bool parseNumber(const std::string& s, size_t from, size_t to, int base, int& out)
{
    if (from >= to || to - from > 3)
        return false;
    int value = 0;
    for (size_t i = from; i < to; ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * base + digit;
    }
    out = value;
    return true;
}

// Reads names made of a suit word and a decimal rank, besides the plain back and the jokers.
// "Public/Card/spade12.png" has the stem "spade12", which gives the queen of spades.
bool parseTableName(const std::string& name, Card& card)
{
    static const char prefix[] = "Public/Card/";
    // Leaves out the terminating null, so this is the length of the prefix text.
    const size_t p = sizeof(prefix) - 1;
    size_t stemEnd;
    if (name.compare(0, p, prefix) != 0 || !endsWithPng(name, p, stemEnd))
        return false;
    const std::string stem = name.substr(p, stemEnd - p);
    if (stem == "poker") {
        card.kind = Kind::Back;
        return true;
    }
    if (stem == "JokerSmall" || stem == "JokerBig") {
        card.kind = stem == "JokerBig" ? Kind::BigJoker : Kind::SmallJoker;
        return true;
    }
    static const struct {
        const char* word;
        Suit suit;
    } suits[] = {{"club", Suit::Club}, {"diamond", Suit::Diamond}, {"heart", Suit::Heart}, {"spade", Suit::Spade}};
    for (const auto& s : suits) {
        const size_t len = std::strlen(s.word);
        int rank;
        // A leading zero is refused, so each card has one spelling: "club1" is the ace and
        // "club01" is no card.
        if (stem.compare(0, len, s.word) == 0 && stem.size() > len && stem[len] != '0' &&
            parseNumber(stem, len, stem.size(), 10, rank) && rank >= 1 && rank <= 13) {
            card.kind = Kind::Face;
            card.suit = s.suit;
            card.rank = rank;
            return true;
        }
    }
    return false;
}

// Reads names whose stem is a card byte written as "0x" and two hex digits, plus "card_mark".
bool parseByteName(const std::string& name, Card& card)
{
    static const char prefix[] = "ddzcard/";
    const size_t p = sizeof(prefix) - 1;
    size_t stemEnd;
    if (name.compare(0, p, prefix) != 0 || !endsWithPng(name, p, stemEnd))
        return false;
    const std::string stem = name.substr(p, stemEnd - p);
    if (stem == "card_mark") {
        card.kind = Kind::Mark;
        return true;
    }
    int byte;
    if (stem.size() != 4 || stem[0] != '0' || (stem[1] != 'x' && stem[1] != 'X') ||
        !parseNumber(stem, 2, 4, 16, byte))
        return false;
    // The back and the jokers are picked out before the byte is split, because 0x00 has low nibble
    // 0 and the jokers have suit number 4, which the range check below refuses.
    if (byte == 0x00) {
        card.kind = Kind::Back;
        return true;
    }
    if (byte == 0x4E || byte == 0x4F) {
        card.kind = byte == 0x4F ? Kind::BigJoker : Kind::SmallJoker;
        return true;
    }
    // High nibble is the suit, low nibble the rank: 0x2A gives suit 2, a heart, and low 10, which
    // becomes rank 11, the jack.
    const int suit = byte >> 4, low = byte & 0x0F;
    if (suit > 3 || low < 1 || low > 13)
        return false;
    // Suit numbers 0..3 in the order diamond, club, heart, spade; low nibble 1 is the 2, 13 the A.
    static const Suit bySuitNumber[] = {Suit::Diamond, Suit::Club, Suit::Heart, Suit::Spade};
    card.kind = Kind::Face;
    card.suit = bySuitNumber[suit];
    card.rank = low == 13 ? 1 : low + 1;
    return true;
}

bool parseMarkedBack(const std::string& name, Card& card)
{
    for (const MarkedBackName& m : kMarkedBacks) {
        if (name == m.name) {
            card.kind = Kind::MarkedBack;
            card.mark = m.mark;
            return true;
        }
    }
    return false;
}

// The parsers write to `card` only when they accept the name, so a failed attempt leaves nothing
// behind for the next one.
bool parse(const std::string& name, Card& card)
{
    return parseMarkedBack(name, card) || parseTableName(name, card) || parseByteName(name, card);
}

using Colour = ImagePainter::Colour;
const Colour kRed{200, 20, 30, 255};
const Colour kBlack{25, 25, 30, 255};

bool isRed(Suit s)
{
    return s == Suit::Heart || s == Suit::Diamond;
}

// Builds a suit sign from circles and triangles around (cx, cy), with r as its half height; y
// grows downwards. All parts have the same opaque colour, so their overlaps do not show.
void drawSuit(ImagePainter& p, Suit suit, float cx, float cy, float r, Colour c)
{
    switch (suit) {
    case Suit::Diamond:
        p.fillTriangle(cx, cy - r, cx + 0.75f * r, cy, cx - 0.75f * r, cy, c);
        p.fillTriangle(cx, cy + r, cx + 0.75f * r, cy, cx - 0.75f * r, cy, c);
        break;
    case Suit::Heart:
        // With r = 10 the circles have centres 4.8 to each side and radius 5.2, so they overlap in
        // the middle and reach 10 outwards; the triangle closes the shape down to its point.
        p.fillCircle(cx - 0.48f * r, cy - 0.35f * r, 0.52f * r, c);
        p.fillCircle(cx + 0.48f * r, cy - 0.35f * r, 0.52f * r, c);
        p.fillTriangle(cx - 0.98f * r, cy - 0.2f * r, cx + 0.98f * r, cy - 0.2f * r, cx, cy + r, c);
        break;
    case Suit::Spade:
        // A heart turned over, with the second triangle as its stem.
        p.fillCircle(cx - 0.48f * r, cy + 0.2f * r, 0.5f * r, c);
        p.fillCircle(cx + 0.48f * r, cy + 0.2f * r, 0.5f * r, c);
        p.fillTriangle(cx - 0.96f * r, cy + 0.32f * r, cx + 0.96f * r, cy + 0.32f * r, cx, cy - r, c);
        p.fillTriangle(cx, cy + 0.2f * r, cx - 0.38f * r, cy + r, cx + 0.38f * r, cy + r, c);
        break;
    case Suit::Club:
        p.fillCircle(cx, cy - 0.45f * r, 0.42f * r, c);
        p.fillCircle(cx - 0.48f * r, cy + 0.15f * r, 0.42f * r, c);
        p.fillCircle(cx + 0.48f * r, cy + 0.15f * r, 0.42f * r, c);
        p.fillTriangle(cx, cy - 0.1f * r, cx - 0.35f * r, cy + r, cx + 0.35f * r, cy + r, c);
        break;
    }
}

const char* rankText(int rank)
{
    // The empty first entry lets the rank serve directly as the index.
    static const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? texts[rank] : "?";
}

void drawFrame(ImagePainter& p)
{
    p.fillRoundedRect(0, 0, kCardWidth, kCardHeight, 10, Colour{250, 250, 246, 255});
    p.strokeRoundedRect(0, 0, kCardWidth, kCardHeight, 10, 2, Colour{110, 110, 120, 255});
}

void drawBack(ImagePainter& p)
{
    p.fillRoundedRect(0, 0, kCardWidth, kCardHeight, 10, Colour{245, 245, 240, 255});
    p.strokeRoundedRect(0, 0, kCardWidth, kCardHeight, 10, 2, Colour{110, 110, 120, 255});
    p.fillRoundedRect(7, 7, kCardWidth - 14, kCardHeight - 14, 6, Colour{30, 70, 160, 255});
    const Colour stripe{70, 120, 210, 255};
    // Two sets of diagonal stripes, each 3 wide in a period of 14, cross to form a lattice.
    p.fillShape(9, 9, kCardWidth - 9, kCardHeight - 9,
                [](float x, float y) {
                    const int d = static_cast<int>(x + y) % 14;
                    // The 1000 keeps the left side of % positive. At (10, 21) x - y is -11, and
                    // 989 % 14 = 9 leaves the point unpainted, while a remainder of -11 would pass
                    // as below 3.
                    const int e = static_cast<int>(x - y + 1000) % 14;
                    return d < 3 || e < 3;
                },
                stripe);
    p.strokeRoundedRect(12, 12, kCardWidth - 24, kCardHeight - 24, 4, 2, Colour{235, 235, 245, 255});
}

// The plain back, shaded for the states that end a hand, with a band across the middle holding
// the state's word; given-up and lost cards are also struck through.
void drawMarkedBack(Image& image, ImagePainter& p, BackMark mark)
{
    // How one state looks: the word, the colour of its band, a shade over the whole card (alpha 0
    // for none) and whether it is struck through.
    struct Look {
        const char* word;
        Colour band;
        Colour shade;
        bool struck;
    };
    static const Look looks[] = {
        {"\xE5\xBC\x83\xE7\x89\x8C", Colour{90, 90, 96, 255}, Colour{40, 40, 40, 150}, true},     // given up
        {"\xE8\xBE\x93\xE7\x89\x8C", Colour{190, 30, 35, 255}, Colour{60, 0, 0, 120}, true},      // lost
        {"\xE7\x9C\x8B\xE7\x89\x8C", Colour{30, 140, 70, 255}, Colour{0, 0, 0, 0}, false},         // looked
        {"\xE6\xAF\x94\xE7\x89\x8C", Colour{215, 160, 30, 255}, Colour{0, 0, 0, 0}, false},        // compare
    };
    // The mark is used as a row number without a range check, so a new BackMark needs its own row
    // here.
    const Look& look = looks[static_cast<int>(mark)];
    drawBack(p);
    if (look.shade.a)
        p.fillRoundedRect(0, 0, kCardWidth, kCardHeight, 10, look.shade);
    if (look.struck) {
        const float w = static_cast<float>(kCardWidth), h = static_cast<float>(kCardHeight);
        p.fillShape(6, 6, w - 6, h - 6,
                    [w, h](float x, float y) {
                        // Coordinates are taken as fractions of width and height, so the two lines
                        // run from corner to corner whatever the card's proportions. Halfway down,
                        // d1 is below 0.035 for x between 46.5% and 53.5% of the width.
                        const float d1 = std::fabs(x / w - y / h), d2 = std::fabs(x / w + y / h - 1.0f);
                        return d1 < 0.035f || d2 < 0.035f;
                    },
                    Colour{235, 235, 235, 230});
    }
    // The band comes after the shade and the strokes, so that they do not cross the word.
    p.fillRoundedRect(4, 60, kCardWidth - 8, 40, 6, look.band);
    p.strokeRoundedRect(4, 60, kCardWidth - 8, 40, 6, 2, Colour{255, 255, 255, 255});
    text::drawInto(image, look.word, "", 28, 32, 64, 255, 255, 255);
}

void drawFace(Image& image, ImagePainter& p, const Card& card)
{
    // The frame fills the whole card, so it must be drawn before the rank and the suits.
    drawFrame(p);
    const Colour c = isRed(card.suit) ? kRed : kBlack;
    const char* rank = rankText(card.rank);
    text::drawInto(image, rank, "", 30, 9, 4, c.r, c.g, c.b);
    drawSuit(p, card.suit, 22, 50, 10, c);
    drawSuit(p, card.suit, kCardWidth - 22, kCardHeight - 22, 10, c);
    // The large sign in the middle. The frame that follows needs a rank above 10, which leaves out
    // the ace because its rank is 1.
    drawSuit(p, card.suit, 72, 92, 28, c);
    // Courts get a frame of their own so J/Q/K read at a glance.
    if (card.rank > 10)
        p.strokeRoundedRect(38, 48, 68, 88, 6, 2, c);
}

void drawJoker(Image& image, ImagePainter& p, bool big)
{
    drawFrame(p);
    // The big joker is red and the small one black; the layout is otherwise the same except for
    // the size character.
    const Colour c = big ? kRed : kBlack;
    const char* letters[] = {"J", "O", "K", "E", "R"};
    // The letters run down the left edge, 21 apart: y is 6, 27, 48, 69 and 90.
    for (int i = 0; i < 5; ++i)
        text::drawInto(image, letters[i], "", 20, 10, 6 + i * 21, c.r, c.g, c.b);
    // The king character the players know from printed decks, with size 大 / 小 above it.
    text::drawInto(image, big ? "\xE5\xA4\xA7" : "\xE5\xB0\x8F", "", 30, 58, 30, c.r, c.g, c.b);
    text::drawInto(image, "\xE7\x8E\x8B", "", 44, 44, 72, c.r, c.g, c.b);
}

} // namespace

// Uses the same parser as drawCardImage, so a name accepted here is also one that it draws.
bool isCardImageName(const std::string& name)
{
    Card card;
    return parse(name, card);
}

bool drawCardImage(const std::string& name, Image& out)
{
    Card card;
    if (!parse(name, card))
        return false;
    // Starts fully transparent, so the corners outside the rounded card stay see-through.
    Image image = ImagePainter::blank(kCardWidth, kCardHeight, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    switch (card.kind) {
    case Kind::Back: drawBack(painter); break;
    case Kind::Face: drawFace(image, painter, card); break;
    case Kind::SmallJoker: drawJoker(image, painter, false); break;
    case Kind::BigJoker: drawJoker(image, painter, true); break;
    case Kind::MarkedBack: drawMarkedBack(image, painter, card.mark); break;
    // The mark is only a translucent blue card shape, with no frame or text.
    case Kind::Mark: painter.fillRoundedRect(0, 0, kCardWidth, kCardHeight, 10, Colour{40, 90, 200, 110}); break;
    }
    // `out` is replaced only at the end; for an unknown name it keeps its old content.
    out = image;
    return true;
}

} // namespace cardfaces
} // namespace cocos2d
