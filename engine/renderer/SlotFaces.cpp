/*
 * Paints the pictures of a slot game from shapes and text, picked by their resource names. faceOf
 * first turns a name into a Face by parsing the string alone; sizeOf then answers with the
 * dimensions and paint with the pixels, so asking for a name or a size paints nothing. The bounds
 * faceOf puts on a number keep the table lookups in paint and its helpers inside their arrays. The
 * only state changed here is an atomic count of paintings. A name that matches nothing gives false
 * and leaves the caller's outputs untouched.
 */
#include "renderer/SlotFaces.h"

#include "renderer/FontCache.h"
#include "renderer/ImagePainter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cocos2d {
namespace slotfaces {

namespace {

using Colour = ImagePainter::Colour;

// One cell in pixels; a line picture spans 5 by 3 of them, 840 x 396.
constexpr int kCellW = 168;
constexpr int kCellH = 132;

// Icon n (0..8) lives in the resource folder 0 for n = 0, else 9 - n.
int iconOfFolder(int folder) { return folder == 0 ? 0 : 9 - folder; }

// Indexed by icon, not by folder number, and kept in step with kIconColours.
const char* const kIconNames[9] = {"水浒传", "斧头", "银枪", "大刀", "鲁智深", "林冲", "宋江", "替天行道", "忠义堂"};
const Colour kIconColours[9] = {{226, 180, 40, 255}, {150, 96, 60, 255},  {70, 120, 170, 255},
                                {140, 140, 150, 255}, {190, 90, 50, 255}, {60, 140, 90, 255},
                                {170, 60, 70, 255},  {110, 70, 160, 255}, {200, 120, 40, 255}};

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }
bool endsWith(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test has to come first: for a shorter string s.size() - n would wrap round and
    // compare would throw.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The number in `name` right after `prefix` and before ".png"; -1 when there is none.
int numberAfter(const std::string& name, const char* prefix)
{
    if (!startsWith(name, prefix) || !endsWith(name, ".png"))
        return -1;
    // The 4 is the length of ".png". The prefixes used here end in "/" or "_", so they cannot
    // overlap the suffix and the length cannot wrap below zero.
    const std::string digits = name.substr(std::strlen(prefix), name.size() - std::strlen(prefix) - 4);
    // Digits only, so signs and spaces are refused, and at most three of them, so atoi cannot
    // overflow. Leading zeros are accepted: "007" gives 7.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(digits.c_str());
}

Colour grey(Colour c)
{
    // Weighted brightness, halved and lifted by 40, so the result stays within 40..167. For {226,
    // 180, 40}: 17840 / 100 = 178, halved 89, plus 40 = 129.
    const unsigned char v = static_cast<unsigned char>((c.r * 30 + c.g * 59 + c.b * 11) / 100 / 2 + 40);
    return {v, v, v, c.a};
}
// `percent` is the share of the colour that is kept, not taken away: 45 turns a channel of 226
// into 101. Above 100 a channel could pass 255 and wrap. Alpha is unchanged.
Colour darker(Colour c, int percent)
{
    return {static_cast<unsigned char>(c.r * percent / 100), static_cast<unsigned char>(c.g * percent / 100),
            static_cast<unsigned char>(c.b * percent / 100), c.a};
}

void centredText(Image& image, const std::string& s, float size, int y, Colour c)
{
    // Text wider than the image starts at x = 2 instead of a negative position, so its beginning
    // stays in view. Only x is centred; y is used as given.
    const Size measured = text::measure(s, "", size);
    text::drawInto(image, s, "", size, std::max(2, (image.getWidth() - static_cast<int>(measured.width)) / 2), y, c.r,
                   c.g, c.b);
}

// `icon` must be 0..8, since it indexes both tables unchecked. A `rim` of 0 leaves the outer
// outline out; otherwise it is that outline's thickness.
Image iconTile(int icon, bool gray, int rim)
{
    const Colour base = gray ? grey(kIconColours[icon]) : kIconColours[icon];
    Image image = ImagePainter::blank(kCellW, kCellH, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    painter.fillRoundedRect(6, 6, kCellW - 12, kCellH - 12, 14, base);
    painter.strokeRoundedRect(6, 6, kCellW - 12, kCellH - 12, 14, 3, darker(base, 45));
    if (rim > 0)
        painter.strokeRoundedRect(2, 2, kCellW - 4, kCellH - 4, 16, static_cast<float>(rim),
                                  Colour{255, 245, 200, 230});
    const Colour ink = gray ? Colour{60, 60, 60, 255} : Colour{255, 255, 255, 255};
    // strlen counts bytes, and these characters take three each in UTF-8: names of up to three
    // characters (9 bytes) get size 22, the four-character one (12 bytes) gets 17.
    const float size = std::strlen(kIconNames[icon]) > 9 ? 17.0f : 22.0f;
    centredText(image, kIconNames[icon], size, kCellH / 2 - 14, ink);
    return image;
}

Image rollStrip(int index)
{
    Image image = ImagePainter::blank(kCellW, kCellH, Colour{30, 20, 16, 255});
    ImagePainter painter(image);
    // Smears of three icon colours running down the cell.
    for (int band = 0; band < 3; ++band) {
        // Steps of 3 modulo 9 give three different colours: strip 1 takes 4, 7 and 1. Strips whose
        // numbers differ by 3 share the same set in another order, as strip 4 takes 7, 1 and 4.
        const Colour c = kIconColours[(index * 4 + band * 3) % 9];
        for (int k = 0; k < 6; ++k) {
            Colour faded = c;
            faded.a = static_cast<unsigned char>(120 - k * 18);
            // Each layer moves in by 2 and loses 4 of width, so all six share one centre line
            // while width goes from 40 to 20 and alpha from 120 to 30. The bands start at 16, 64
            // and 112, leaving 16 free at both sides of the cell.
            painter.fillRoundedRect(16.0f + band * 48 + k * 2, 0, 40.0f - k * 4, kCellH, 8, faded);
        }
    }
    return image;
}

Image hollowFrame(int width, int height, Colour c, float thickness)
{
    Image image = ImagePainter::blank(width, height, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    // The outline is inset by half its thickness: 7 on a 168 x 132 cell gives a rectangle at 3.5,
    // sized 161 x 125.
    painter.strokeRoundedRect(thickness / 2, thickness / 2, width - thickness, height - thickness, 10, thickness, c);
    return image;
}

void thickLine(ImagePainter& painter, float x0, float y0, float x1, float y1, float width, Colour c)
{
    // The capsule takes half the width, so a line of width 8 passes 4.
    painter.fillCapsule(x0, y0, x1, y1, width / 2, c);
}

// The nine lines, as rows (0 top) per column.
const int kLineRows[9][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
                             {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}};
const Colour kLineColours[9] = {{255, 60, 60, 230},  {60, 200, 255, 230}, {120, 255, 90, 230},
                                {255, 200, 40, 230}, {255, 90, 220, 230}, {90, 255, 220, 230},
                                {255, 140, 40, 230}, {180, 140, 255, 230}, {255, 255, 120, 230}};

Image lineImage(int line)
{
    const int width = kCellW * 5, height = kCellH * 3;
    Image image = ImagePainter::blank(width, height, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    const Colour c = kLineColours[line - 1];
    auto x = [](int column) { return kCellW / 2.0f + kCellW * column; };
    auto y = [](int row) { return kCellH / 2.0f + kCellH * row; };
    const int* rows = kLineRows[line - 1];
    thickLine(painter, 4, y(rows[0]), x(0), y(rows[0]), 8, c);
    for (int column = 0; column < 4; ++column)
        thickLine(painter, x(column), y(rows[column]), x(column + 1), y(rows[column + 1]), 8, c);
    thickLine(painter, x(4), y(rows[4]), width - 4.0f, y(rows[4]), 8, c);
    for (float cx : {14.0f, width - 14.0f}) {
        // The left badge sits at the height of the first column's row, the right one at that of
        // the last, so both stay on the line even where its ends differ.
        const float cy = cx < width / 2 ? y(rows[0]) : y(rows[4]);
        painter.fillCircle(cx, cy, 13, c);
        char number[4];
        std::snprintf(number, sizeof number, "%d", line);
        text::drawInto(image, number, "", 16, static_cast<int>(cx) - 5, static_cast<int>(cy) - 10, 20, 20, 20);
    }
    return image;
}

Image labelledTile(int width, int height, Colour c, const std::string& label, const std::string& small)
{
    Image image = ImagePainter::blank(width, height, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    painter.fillRoundedRect(2, 2, width - 4.0f, height - 4.0f, 12, c);
    painter.strokeRoundedRect(2, 2, width - 4.0f, height - 4.0f, 12, 3, darker(c, 40));
    // A sixth of the height within 12..26: a 50 high tile gets 12, a 110 high one about 18.3, a
    // 180 high one 26.
    const float size = std::clamp(height / 6.0f, 12.0f, 26.0f);
    centredText(image, label, size, height / 2 - static_cast<int>(size), Colour{255, 255, 255, 255});
    if (!small.empty())
        centredText(image, small, 12, height - 20, Colour{255, 255, 255, 255});
    return image;
}

Image die(int value)
{
    Image image = ImagePainter::blank(60, 60, Colour{0, 0, 0, 0});
    ImagePainter painter(image);
    painter.fillRoundedRect(2, 2, 56, 56, 10, Colour{250, 250, 245, 255});
    painter.strokeRoundedRect(2, 2, 56, 56, 10, 2, Colour{90, 90, 90, 255});
    // Column and row of each pip on a 3 x 3 grid, indexed by value; row 0 is a filler. Entries not
    // listed are zero, which is a real position, so the loop must stop at `value`.
    static const int pips[7][6][2] = {{},
                                      {{1, 1}},
                                      {{0, 0}, {2, 2}},
                                      {{0, 0}, {1, 1}, {2, 2}},
                                      {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
    // faceOf lets through every die number from 0 up, so values outside 1..6 do arrive here and
    // get a question mark. Pip centres fall at 14, 30 and 46 of the 60 pixels.
    if (value >= 1 && value <= 6) {
        const Colour pip = value == 1 ? Colour{210, 30, 30, 255} : Colour{30, 30, 30, 255};
        for (int i = 0; i < value; ++i)
            painter.fillCircle(14.0f + pips[value][i][0] * 16, 14.0f + pips[value][i][1] * 16, 5.5f, pip);
    } else {
        centredText(image, "?", 24, 14, Colour{30, 30, 30, 255});
    }
    return image;
}

// "Shuihu/Animation/<Kind>/..." of the figures: one colour per animation.
struct Figure {
    // Everything before the frame number in the file name; numberAfter reads what follows.
    const char* prefix;
    const char* label;
    int width, height;
    Colour colour;
};
const Figure kFigures[] = {
    {"Shuihu/Animation/Boss/Wait/", "庄家等待", 180, 180, {120, 90, 60, 255}},
    {"Shuihu/Animation/Boss/Throw/", "庄家摇骰", 180, 180, {150, 100, 50, 255}},
    {"Shuihu/Animation/Boss/Open/", "庄家开骰", 180, 180, {90, 120, 70, 255}},
    {"Shuihu/Animation/Boss/Lost/", "庄家输了", 180, 180, {70, 90, 150, 255}},
    {"Shuihu/Animation/Boss/Win/", "庄家赢了", 180, 180, {170, 70, 60, 255}},
    {"Shuihu/Animation/Drum/Drum_", "鼓手", 130, 220, {90, 110, 120, 255}},
    {"Shuihu/Animation/FlagWait/Flag_Wait_", "旗手", 130, 220, {130, 120, 80, 255}},
    {"Shuihu/Animation/FlagWind/Flag_Wind_", "迎风旗", 130, 220, {150, 130, 70, 255}},
};

const char* const kFields[3] = {"Shuihu/SecondPart/Table_small.png", "Shuihu/SecondPart/Table_ping.png",
                                "Shuihu/SecondPart/Table_big.png"};

// What a name asks for, read from the name alone: telling a slot picture apart paints nothing.
struct Face {
    // sizeOf and paint each switch over these kinds, so a new one needs a case in both as well as
    // a test in faceOf.
    enum Kind { kNone, kBright, kGray, kRoll, kBox, kLine, kLight, kDie, kDiceBox, kResult, kField, kIngot, kAct, kType, kFigure };
    Kind kind = kNone;
    int number = 0; // the icon, strip, frame, line, die, box or result number; the animation frame
    int index = 0;  // the icon folder of an act or type frame; the figure
};

Face faceOf(const std::string& name)
{
    Face face;
    if (!startsWith(name, "Shuihu/"))
        return face;
    // Writes into the face only when the test holds, so a failed attempt leaves it at kNone for
    // the next one.
    auto is = [&face](Face::Kind kind, int n, bool valid) {
        if (!valid)
            return false;
        face.kind = kind;
        face.number = n;
        return true;
    };
    int n = numberAfter(name, "Shuihu/Public/Bright/");
    if (is(Face::kBright, n, n >= 0 && n < 9))
        return face;
    n = numberAfter(name, "Shuihu/Public/Gray/");
    if (is(Face::kGray, n, n >= 0 && n < 9))
        return face;
    n = numberAfter(name, "Shuihu/Public/Common/Roll_");
    if (is(Face::kRoll, n, n >= 1 && n <= 9))
        return face;
    n = numberAfter(name, "Shuihu/Public/Box/kuang_");
    if (is(Face::kBox, n, n >= 1 && n <= 5))
        return face;
    n = numberAfter(name, "Shuihu/Line/Line_");
    if (is(Face::kLine, n, n >= 1 && n <= 9))
        return face;
    if (is(Face::kLight, 0, name == "Shuihu/ThirdPart/Light.png"))
        return face;
    n = numberAfter(name, "Shuihu/SecondPart/Dice_");
    if (is(Face::kDie, n, n >= 0))
        return face;
    n = numberAfter(name, "Shuihu/SecondPart/Dicebox_");
    if (is(Face::kDiceBox, n, n >= 0))
        return face;
    n = numberAfter(name, "Shuihu/SecondPart/Result_");
    if (is(Face::kResult, n, n >= 1 && n <= 3))
        return face;
    for (const char* field : kFields)
        if (is(Face::kField, 0, name == field))
            return face;
    if (is(Face::kIngot, 0, name == "Shuihu/SecondPart/Yuanbao.png"))
        return face;
    // This check spares names from elsewhere the formatting of eighteen prefixes.
    if (startsWith(name, "Shuihu/Animation/Icon/"))
        for (int folder = 0; folder < 9; ++folder) {
            char act[64], type[64];
            // The folder number stands twice in the path and both must agree:
            // "Shuihu/Animation/Icon/3/Act_3_12.png" gives index 3 and number 12, while Act_4_12
            // in folder 3 matches nothing.
            std::snprintf(act, sizeof act, "Shuihu/Animation/Icon/%d/Act_%d_", folder, folder);
            std::snprintf(type, sizeof type, "Shuihu/Animation/Icon/%d/Type_%d_", folder, folder);
            const int actFrame = numberAfter(name, act);
            const int typeFrame = numberAfter(name, type);
            if (is(Face::kAct, actFrame, actFrame >= 0) || is(Face::kType, typeFrame, typeFrame >= 0)) {
                face.index = folder;
                return face;
            }
        }
    for (int i = 0; i < static_cast<int>(sizeof kFigures / sizeof kFigures[0]); ++i) {
        n = numberAfter(name, kFigures[i].prefix);
        if (is(Face::kFigure, n, n >= 0)) {
            face.index = i;
            return face;
        }
    }
    return Face();
}

Image figureFrame(const Figure& figure, int frame)
{
    Image out = labelledTile(figure.width, figure.height, figure.colour, figure.label, "");
    // A small mark that walks with the frame, so an animation visibly runs.
    ImagePainter painter(out);
    // Eight positions from 16 to width - 16, then back to the start: at width 130 the step is 14,
    // so frame 7 is at 114 and frame 8 at 16 again.
    painter.fillCircle(16.0f + (frame % 8) * ((figure.width - 32) / 7.0f), figure.height - 40.0f, 6,
                       Colour{255, 240, 180, 255});
    return out;
}

// The size paint() gives the face, read from the face alone.
bool sizeOf(const Face& face, int& width, int& height)
{
    auto size = [&](int w, int h) {
        width = w;
        height = h;
        return true;
    };
    switch (face.kind) {
    case Face::kBright:
    case Face::kGray:
    case Face::kRoll:
    case Face::kBox:
    case Face::kAct:
    case Face::kType: return size(kCellW, kCellH);
    case Face::kLine: return size(kCellW * 5, kCellH * 3);
    case Face::kLight: return size(104, 74);
    case Face::kDie: return size(60, 60);
    case Face::kDiceBox: return size(110, 110);
    case Face::kResult: return size(76, 50);
    case Face::kField: return size(200, 100);
    case Face::kIngot: return size(56, 40);
    case Face::kFigure: return size(kFigures[face.index].width, kFigures[face.index].height);
    case Face::kNone: break;
    }
    return false;
}

// Atomic, so paintings from several threads are all counted.
std::atomic<unsigned> paintings{0};

Image paint(const Face& face)
{
    ++paintings;
    const int n = face.number;
    switch (face.kind) {
    // The number in the file name is a folder number, not an icon: 0 stays 0, 1 gives icon 8 and 8
    // gives icon 1.
    case Face::kBright: return iconTile(iconOfFolder(n), false, 0);
    case Face::kGray: return iconTile(iconOfFolder(n), true, 0);
    case Face::kRoll: return rollStrip(n);
    case Face::kBox: {
        const Colour colours[5] = {
            {255, 255, 255, 255}, {255, 230, 60, 255}, {255, 150, 40, 255}, {255, 60, 40, 255}, {255, 60, 200, 255}};
        // n - 1 is within the array because faceOf accepts only 1..5 for a box; the result labels
        // below rely on its 1..3 in the same way.
        return hollowFrame(kCellW, kCellH, colours[n - 1], 7);
    }
    case Face::kLine: return lineImage(n);
    case Face::kLight: return hollowFrame(104, 74, Colour{255, 240, 80, 255}, 8);
    case Face::kDie: return die(n);
    case Face::kDiceBox: return labelledTile(110, 110, Colour{120, 60, 30, 255}, "骰盅", "");
    case Face::kResult: {
        const char* labels[3] = {"小", "和", "大"};
        const Colour colours[3] = {{60, 120, 190, 255}, {80, 160, 80, 255}, {190, 60, 60, 255}};
        return labelledTile(76, 50, colours[n - 1], labels[n - 1], "");
    }
    case Face::kField: return hollowFrame(200, 100, Colour{255, 230, 90, 255}, 10);
    case Face::kIngot: return labelledTile(56, 40, Colour{230, 180, 30, 255}, "元宝", "");
    // The rim pulses with the frame; the tile keeps its colour for every frame.
    case Face::kAct: return iconTile(iconOfFolder(face.index), false, 2 + n % 6);
    // Rims of 3 to 6 repeating every four frames, against 2 to 7 over six frames for the act.
    case Face::kType: return iconTile(iconOfFolder(face.index), false, 3 + n % 4);
    case Face::kFigure: return figureFrame(kFigures[face.index], n);
    case Face::kNone: break;
    }
    return Image();
}

} // namespace

bool isSlotImageName(const std::string& name) { return faceOf(name).kind != Face::kNone; }

bool slotImageSize(const std::string& name, int& width, int& height) { return sizeOf(faceOf(name), width, height); }

// Goes up with each successful drawSlotImage, and not with the name or size queries.
unsigned paintedCount() { return paintings; }

bool drawSlotImage(const std::string& name, Image& out)
{
    const Face face = faceOf(name);
    // Returning before paint keeps unknown names out of the count and `out` as it was.
    if (face.kind == Face::kNone)
        return false;
    out = paint(face);
    return true;
}

} // namespace slotfaces
} // namespace cocos2d
