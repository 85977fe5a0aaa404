/*
 * Makes the pictures that stand in for images that cannot be found, and works out the words and
 * state shown on them. A request runs through placeholderTexture, which logs the name once, looks
 * for a shared texture by name, size and lettering, and otherwise creates one whose drawing is put
 * off until it is needed. The state, caption and list lookups read one caption table, filled from
 * "captions.json" on first use or by setCaptionTable, under its own lock. The drawing code takes
 * these answers as plain arguments, so it never touches the table itself. letteringUnder picks a
 * lettering for a picture with text over it, and letteredAs swaps a placeholder for its sibling
 * with that lettering. reset drops all of this shared state.
 */
#include "renderer/MissingArt.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/FontCache.h"
#include "renderer/ImagePainter.h"
#include "renderer/Texture2D.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <unordered_map>

namespace cocos2d {
namespace missingart {

namespace {

// Guards logged(). A static inside a function is built on first use, and C++ makes that first use
// safe across threads.
std::mutex& loggedMutex()
{
    static std::mutex m;
    return m;
}

// Holds names exactly as they were reported, folder and extension included, so one file name
// missing in two folders is logged twice.
std::set<std::string>& logged()
{
    static std::set<std::string> names;
    return names;
}

// The key is the name, the clamped size and a lettering suffix, as built in placeholderTexture.
// Each entry holds one reference, which reset() gives back.
std::unordered_map<std::string, Texture2D*>& shared()
{
    // Kept for the whole run (never destroyed), so textures still shared at exit stay reachable.
    static auto* textures = new std::unordered_map<std::string, Texture2D*>();
    return *textures;
}

// What each shared placeholder was drawn for, so it can be drawn again lettered otherwise.
struct Drawn {
    std::string name;
    int width = 0;
    int height = 0;
};

// Keyed by address alone, so an entry must leave before its texture is released. Otherwise a later
// texture at the same address would pass for a placeholder.
std::unordered_map<const Texture2D*, Drawn>& placeholders()
{
    static std::unordered_map<const Texture2D*, Drawn> all;
    return all;
}

// A stable colour per name, so the same missing image always looks the same.
ImagePainter::Colour tintFor(const std::string& name)
{
    // This is the 32-bit FNV-1a hash. Unsigned arithmetic wraps by definition, so the result does
    // not vary between runs as std::hash may.
    unsigned h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Each channel takes a different part of the hash and lands in 80 to 199, which leaves room to
    // darken or brighten it later. A remainder of 61 gives 80 + 61 = 141.
    return ImagePainter::Colour{static_cast<unsigned char>(80 + h % 120), static_cast<unsigned char>(80 + (h >> 8) % 120),
                                static_cast<unsigned char>(80 + (h >> 16) % 120), 200};
}

// Guarded by captionMutex(). The keys are short names, without folder or extension, because the
// lookups pass their argument through shortName first.
struct CaptionTable {
    // True once a load has been tried or a table has been set, even if that failed. It does not
    // mean that there are captions.
    bool loaded = false;
    std::unordered_map<std::string, std::string> captions;
    std::unordered_map<std::string, State> states;
    std::set<std::string> plain;
    std::set<std::string> covers;
};

// std::mutex cannot be locked twice by one thread, so code that holds it must not call captionFor,
// stateFor, isPlain or isCover, which each lock it.
std::mutex& captionMutex()
{
    static std::mutex m;
    return m;
}

CaptionTable& captionTable()
{
    static CaptionTable table;
    return table;
}

// On failure `out` may already hold the entries read before the bad one. Both callers therefore
// parse into a temporary table and use it only when this returns true.
bool parseCaptions(const std::string& json, CaptionTable& out, std::string& error)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the caption table must be an object";
        return false;
    }
    if (doc.HasMember("captions")) {
        const rapidjson::Value& captions = doc["captions"];
        if (!captions.IsObject()) {
            error = "\"captions\" must be an object";
            return false;
        }
        for (auto it = captions.MemberBegin(); it != captions.MemberEnd(); ++it) {
            if (!it->value.IsString()) {
                error = std::string("caption of ") + it->name.GetString() + " must be a text";
                return false;
            }
            // When a name occurs twice, the later caption replaces the earlier one.
            out.captions[it->name.GetString()] = it->value.GetString();
        }
    }
    // The two lists share one format, so each key is paired with the set it fills. An absent key
    // is no error and leaves its set empty.
    for (const auto& list : {std::make_pair("plain", &out.plain), std::make_pair("covers", &out.covers)}) {
        if (!doc.HasMember(list.first))
            continue;
        const rapidjson::Value& names = doc[list.first];
        // The whole list is checked before a name is inserted, and a value that is not an array is
        // never iterated.
        bool allNames = names.IsArray();
        if (allNames)
            for (const rapidjson::Value& name : names.GetArray())
                allNames = allNames && name.IsString();
        if (!allNames) {
            error = std::string("\"") + list.first + "\" must be a list of names";
            return false;
        }
        for (const rapidjson::Value& name : names.GetArray())
            list.second->insert(name.GetString());
    }
    if (doc.HasMember("states")) {
        // "pressed" and "selected" are two words for the same state. A new word here also belongs
        // in the error message below.
        static const std::pair<const char*, State> names[] = {{"normal", State::Normal},
                                                              {"pressed", State::Selected},
                                                              {"selected", State::Selected},
                                                              {"disabled", State::Disabled},
                                                              {"on", State::On},
                                                              {"off", State::Off}};
        const rapidjson::Value& states = doc["states"];
        if (!states.IsObject()) {
            error = "\"states\" must be an object";
            return false;
        }
        for (auto it = states.MemberBegin(); it != states.MemberEnd(); ++it) {
            // A value that is not text ends in the same error as an unknown word.
            const std::string value = it->value.IsString() ? it->value.GetString() : "";
            auto found = std::find_if(std::begin(names), std::end(names),
                                      [&](const auto& n) { return value == n.first; });
            if (found == std::end(names)) {
                error = std::string("state of ") + it->name.GetString() + " is none of normal, pressed, selected, "
                        "disabled, on, off";
                return false;
            }
            out.states[it->name.GetString()] = found->second;
        }
    }
    return true;
}

// Reads "captions.json" once; a missing or broken file leaves placeholders without captions.
CaptionTable& loadedCaptions()
{
    // The caller must hold captionMutex(). The reference returned is good only while that lock is
    // held.
    CaptionTable& table = captionTable();
    if (table.loaded)
        return table;
    // Set before the file is looked for, so a missing or broken file is not tried again at each
    // lookup, nor its error logged again.
    table.loaded = true;
    FileUtils* files = FileUtils::getInstance();
    std::string json;
    if (!files->isFileExist("captions.json"))
        return table;
    json = files->getStringFromFile("captions.json");
    std::string error;
    // Parsed apart from the live table, so the entries read before an error are thrown away with
    // it.
    CaptionTable parsed;
    if (!parseCaptions(json, parsed, error)) {
        log("captions.json: %s; placeholders show image names", error.c_str());
        return table;
    }
    table.captions = std::move(parsed.captions);
    table.states = std::move(parsed.states);
    table.plain = std::move(parsed.plain);
    table.covers = std::move(parsed.covers);
    return table;
}

// "button_ok_02" -> 2; 0 for a name without a state suffix _01 to _04.
int stateSuffix(const std::string& shortName)
{
    // Four characters are the least, so something is left once the suffix is cut off: "_02" alone
    // gives 0, and so does "btn_05". Callers rely on this when they drop the last three
    // characters.
    const size_t n = shortName.size();
    if (n < 4 || shortName[n - 3] != '_' || shortName[n - 2] != '0' || shortName[n - 1] < '1' || shortName[n - 1] > '4')
        return 0;
    return shortName[n - 1] - '0';
}

// The alpha is set outright, not scaled. Clamping stops a bright channel from wrapping round: 199
// * 1.6 is about 318 and becomes 255.
ImagePainter::Colour scaled(ImagePainter::Colour c, float f, unsigned char alpha)
{
    auto channel = [f](unsigned char v) { return static_cast<unsigned char>(std::clamp(v * f, 0.0f, 255.0f)); };
    return ImagePainter::Colour{channel(c.r), channel(c.g), channel(c.b), alpha};
}

// A thick straight stroke, for the tick.
void stroke(ImagePainter& painter, float x0, float y0, float x1, float y1, float width, ImagePainter::Colour c)
{
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids a division by zero when both ends are the same point; the stroke is then a
    // round dot.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    const float half = width / 2;
    // The area handed to fillShape is the box around both ends, widened by half the stroke so that
    // the rounded ends are not cut off.
    painter.fillShape(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
                      std::max(y0, y1) + half, [=](float x, float y) {
                          // t is the place on the segment nearest to the pixel, 0 at the start and
                          // 1 at the end. Clamping it gives the round ends, and comparing squared
                          // distances saves a square root.
                          const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f);
                          const float px = x0 + t * dx - x, py = y0 + t * dy - y;
                          return px * px + py * py <= half * half;
                      }, c);
}

// A check box at (x, y) of the given side, ticked when on.
void drawCheckBox(ImagePainter& painter, float x, float y, float side, bool on)
{
    const ImagePainter::Colour frame{255, 255, 255, 255};
    painter.fillRoundedRect(x, y, side, side, side / 8, ImagePainter::Colour{30, 30, 30, 230});
    painter.strokeRoundedRect(x, y, side, side, side / 8, std::max(2.0f, side / 12), frame);
    if (on) {
        const float w = std::max(2.5f, side / 7);
        const ImagePainter::Colour tick{90, 230, 90, 255};
        // Both strokes meet at (0.42, 0.75) of the side, where their round ends close the corner.
        // With y growing downwards, a box of side 100 at the origin gets (20, 52) to (42, 75) to
        // (82, 25).
        stroke(painter, x + side * 0.2f, y + side * 0.52f, x + side * 0.42f, y + side * 0.75f, w, tick);
        stroke(painter, x + side * 0.42f, y + side * 0.75f, x + side * 0.82f, y + side * 0.25f, w, tick);
    }
}

// The type size of a caption moved to an edge strip, and of a file name along the top.
float edgeTypeSize(int height) { return std::clamp(height / 4.0f, 8.0f, 14.0f); }

// The caption, as large as fits (at most two lines), centred in the box of the given left edge,
// top edge, width and height.
void drawCaption(Image& image, const std::string& caption, int left, int top, int width, int height, bool disabled,
                 float largest = 0)
{
    // Steps down from the largest size and draws at the first one where the caption takes at most
    // two lines and leaves 4 pixels of height free. A box 64 high starts at 64 * 0.55 = 35.2, then
    // tries 34.2 and so on. A positive `largest` replaces that start, as the edge strips do.
    for (float size = largest > 0 ? largest : std::clamp(height * 0.55f, 8.0f, 40.0f); size >= 7; size -= 1) {
        // Wrapping depends on the type size, so the lines are laid out afresh at each step. The 8
        // pixels taken off leave about 4 on either side of a centred line.
        std::vector<std::string> lines = text::layoutLines(caption, "", size, static_cast<float>(width - 8));
        const int lh = text::lineHeight("", size);
        if (lines.empty() || lh <= 0)
            return;
        const int total = static_cast<int>(lines.size()) * lh;
        if ((lines.size() <= 2 && total <= height - 4) || size <= 7) {
            // Text taller than its box starts at the top edge instead of above it.
            int y = top + std::max(0, (height - total) / 2);
            const int shadow = size >= 20 ? 2 : 1;
            for (const auto& line : lines) {
                const Size s = text::measure(line, "", size);
                const int x = left + std::max(2, (width - static_cast<int>(s.width)) / 2);
                if (disabled) {
                    text::drawInto(image, line, "", size, x, y, 190, 190, 190);
                } else {
                    // The dark copy goes down first so that the white text lies over it. It keeps
                    // the words readable on a light tint.
                    text::drawInto(image, line, "", size, x + shadow, y + shadow, 20, 20, 20);
                    text::drawInto(image, line, "", size, x, y, 255, 255, 255);
                }
                y += lh;
            }
            return;
        }
    }
}

} // namespace

// Success or not, this marks the table as loaded, so "captions.json" is not read afterwards until
// reset(). `error` is written on success too, which clears an old message. Shared placeholders
// made earlier keep their captions, since their key does not include the caption.
bool setCaptionTable(const std::string& json, std::string* error)
{
    CaptionTable parsed;
    std::string why;
    // Parsing happens before the lock is taken, so other threads' lookups wait only for the swap.
    const bool ok = parseCaptions(json, parsed, why);
    if (error)
        *error = why;
    std::lock_guard<std::mutex> lock(captionMutex());
    CaptionTable& table = captionTable();
    table.loaded = true;
    table.captions = ok ? std::move(parsed.captions) : decltype(parsed.captions)();
    table.states = ok ? std::move(parsed.states) : decltype(parsed.states)();
    table.plain = ok ? std::move(parsed.plain) : decltype(parsed.plain)();
    table.covers = ok ? std::move(parsed.covers) : decltype(parsed.covers)();
    return ok;
}

// Looks for the most exact name first. "ui/btn_ok_02.png" is tried as "btn_ok_02" and then as
// "btn_ok". The text is returned as a copy because the table may change once the lock is released.
std::string captionFor(const std::string& name)
{
    const std::string key = shortName(name);
    std::lock_guard<std::mutex> lock(captionMutex());
    const CaptionTable& table = loadedCaptions();
    auto it = table.captions.find(key);
    if (it == table.captions.end() && stateSuffix(key))
        it = table.captions.find(key.substr(0, key.size() - 3));
    if (it == table.captions.end()) {
        // A frame of an animation ("name_07") reads as the animation when it has no caption of its own.
        const size_t underscore = key.find_last_of('_');
        // Something must stand on both sides of the underscore. Without the check on what follows,
        // "name_" would count as a frame, because all_of is true for an empty range. "walk_07" is
        // looked up as "walk".
        if (underscore != std::string::npos && underscore > 0 && underscore + 1 < key.size() &&
            std::all_of(key.begin() + static_cast<long>(underscore) + 1, key.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            it = table.captions.find(key.substr(0, underscore));
    }
    return it == table.captions.end() ? std::string() : it->second;
}

namespace {
// `list` chooses which set of the table is searched. A name matches as it stands or without a
// suffix _01 to _04, but other frame numbers are not stripped as in captionFor: listing "glow"
// covers "glow_02" and not "glow_07".
bool listed(const std::string& name, std::set<std::string> CaptionTable::*list)
{
    const std::string key = shortName(name);
    std::lock_guard<std::mutex> lock(captionMutex());
    const std::set<std::string>& names = loadedCaptions().*list;
    return names.count(key) > 0 || (stateSuffix(key) && names.count(key.substr(0, key.size() - 3)) > 0);
}
} // namespace

bool isPlain(const std::string& name) { return listed(name, &CaptionTable::plain); }

bool isCover(const std::string& name) { return listed(name, &CaptionTable::covers); }

// An entry under "states" wins and must match the whole short name, suffix included. Otherwise the
// suffix counts only in names containing "btn": "btn_ok_02" is Selected, while "chip_02" is
// Normal.
State stateFor(const std::string& name)
{
    const std::string key = shortName(name);
    {
        std::lock_guard<std::mutex> lock(captionMutex());
        const CaptionTable& table = loadedCaptions();
        auto it = table.states.find(key);
        if (it != table.states.end())
            return it->second;
    }
    // Only buttons number their states; other series (chips, frames) number their pictures.
    if (key.find("btn") == std::string::npos)
        return State::Normal;
    switch (stateSuffix(key)) {
    case 2:
        return State::Selected;
    case 3:
        return State::Disabled;
    default:
        return State::Normal;
    }
}

std::string shortName(const std::string& name)
{
    // The folder goes first, so a dot in a folder name is not taken for the start of an extension.
    // Only the last extension is cut: "icon.v2.png" becomes "icon.v2". A leading dot is kept, and
    // a name ending in a slash becomes "?".
    std::string s = name;
    const size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos)
        s = s.substr(slash + 1);
    const size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        s = s.substr(0, dot);
    return s.empty() ? std::string("?") : s;
}

void reportMissing(const std::string& name)
{
    std::lock_guard<std::mutex> lock(loggedMutex());
    // insert reports whether the name was new, so the check and the record are one step under the
    // lock.
    if (logged().insert(name).second)
        log("missing image: %s", name.empty() ? "(empty name)" : name.c_str());
}

namespace {

// The state and caption are taken when the placeholder is made, so drawing it again later gives
// the same pixels whatever the caption table holds by then.
Image drawPlaceholderAs(const std::string& name, State state, const std::string& caption, bool plain, bool cover,
                        int width, int height, Lettering lettering)
{
    // The tint comes from the full name, not the short one, so the pressed and normal pictures of
    // one button have different base colours.
    ImagePainter::Colour tint = tintFor(name);
    // Covers are tested first, so a name in both lists is drawn as a cover. Neither covers nor
    // plain pictures show their state.
    if (cover) {
        // A mark laid over another picture: a dark veil over it, so the picture under it (and its
        // words) still reads, and the mark's caption in the strip along the bottom.
        Image image = ImagePainter::blank(width, height, ImagePainter::Colour{0, 0, 0, 110});
        ImagePainter painter(image);
        painter.strokeRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0,
                                  std::clamp(std::min(width, height) / 16.0f, 2.0f, 4.0f), scaled(tint, 1.6f, 230));
        const int strip = edgeStripHeight(height);
        // The strip may take at most about two fifths of the height: a strip of 20 needs a picture
        // of at least 50. In a lower one the veil stays without words. CaptionAtTop makes no
        // difference here, as a cover's caption stays at the bottom.
        if (!caption.empty() && lettering != Lettering::None && height >= strip * 5 / 2) {
            painter.fillRect(0, static_cast<float>(height - strip), static_cast<float>(width), static_cast<float>(strip),
                             ImagePainter::Colour{0, 0, 0, 200});
            drawCaption(image, caption, 0, height - strip, width, strip, false, edgeTypeSize(height));
        }
        return image;
    }
    if (plain) {
        // A light or frame over other things: a faint wash inside a bright rim, so what lies
        // under it still reads and no words cross it.
        ImagePainter::Colour wash = scaled(tint, 1.3f, 80);
        Image image = ImagePainter::blank(width, height, wash);
        ImagePainter painter(image);
        painter.strokeRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0,
                                  std::clamp(std::min(width, height) / 16.0f, 2.0f, 4.0f), scaled(tint, 1.6f, 230));
        return image;
    }
    // A third of the tint gives a dark, opaque edge in the same hue. The file name is later
    // written in this colour too.
    ImagePainter::Colour border = scaled(tint, 1.0f / 3, 255);
    float borderWidth = 2;
    if (state == State::Selected) {
        // Pressed or selected: a darker body inside a bright frame.
        tint = scaled(tint, 0.5f, 230);
        border = ImagePainter::Colour{255, 215, 70, 255};
        // The frame grows with the shorter side between 3 and 6 pixels; 48 gives 4.
        borderWidth = std::clamp(std::min(width, height) / 12.0f, 3.0f, 6.0f);
    } else if (state == State::Disabled) {
        tint = ImagePainter::Colour{105, 105, 105, 200};
        border = ImagePainter::Colour{70, 70, 70, 255};
    }
    Image image = ImagePainter::blank(width, height, tint);
    ImagePainter painter(image);
    painter.strokeRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, borderWidth, border);
    int textLeft = 0;
    int textTop = 0;
    int textWidth = width;
    int textHeight = height;
    if (state == State::On || state == State::Off) {
        // A switch or check box: the box, ticked when on, with the caption beside it in a wide
        // picture or below it in a square one (the music and sound switches must say which is which).
        const bool beside = !caption.empty() && width >= height * 2;
        // A 200 x 80 picture has its caption beside the box, and a 64 x 64 one below it. A 60 x 36
        // one is too narrow for the first and too low for the second, so it shows the box alone.
        const bool below = !caption.empty() && !beside && height >= 40;
        if (lettering != Lettering::Whole) {
            // Under text the box keeps to the corner of the edge strip clear of it.
            if (lettering == Lettering::None)
                return image;
            const int strip = edgeStripHeight(height);
            // Four pixels less than the strip leaves 2 above and 2 below the box.
            const float side = static_cast<float>(std::max(4, strip - 4));
            drawCheckBox(painter, 3, lettering == Lettering::CaptionAtTop ? 2.0f : static_cast<float>(height - strip + 2),
                         side, state == State::On);
            return image;
        }
        // In a captioned 64 x 64 picture the side is 32 and the box starts at (16, 3.84). The
        // caption then gets the area from row 35 down, 29 pixels high.
        const float side = std::max(4.0f, std::min(width, height) * (below ? 0.5f : 0.7f));
        const float x = beside ? height * 0.15f : (width - side) / 2;
        const float y = below ? height * 0.06f : (height - side) / 2;
        drawCheckBox(painter, x, y, side, state == State::On);
        // A switch without a caption ends here, so its file name is never drawn.
        if (!beside && !below)
            return image;
        if (beside) {
            textLeft = static_cast<int>(x + side);
            textWidth = width - textLeft;
        } else {
            textTop = static_cast<int>(y + side);
            textHeight = height - textTop;
        }
    }
    if (lettering == Lettering::None)
        return image;
    // Other text lies over the picture, so the caption keeps to one edge strip and its small type.
    // Switches have already returned above for this lettering.
    if (!caption.empty() && lettering != Lettering::Whole) {
        const int strip = edgeStripHeight(height);
        drawCaption(image, caption, 0, lettering == Lettering::CaptionAtTop ? 0 : height - strip, width, strip,
                    state == State::Disabled, edgeTypeSize(height));
        return image;
    }
    if (!caption.empty()) {
        drawCaption(image, caption, textLeft, textTop, textWidth, textHeight, state == State::Disabled);
        return image;
    }
    // Reached without a caption: under other text the file name is left out.
    if (lettering != Lettering::Whole)
        return image;
    const std::string label = shortName(name);
    // Shrink the label until it fits; long names wrap over several lines.
    // The name goes along the top, leaving the middle free for a button's title.
    for (float size = edgeTypeSize(height); size >= 7; size -= 1) {
        std::vector<std::string> lines = text::layoutLines(label, "", size, static_cast<float>(width - 6));
        const int lh = text::lineHeight("", size);
        if (lines.empty() || lh <= 0)
            break;
        if (static_cast<int>(lines.size()) * lh <= height / 3 || size <= 7) {
            int y = 2;
            for (const auto& line : lines) {
                const Size s = text::measure(line, "", size);
                // Dark ink, so a white button title over it stays the thing that reads.
                const ImagePainter::Colour ink = state == State::Selected ? ImagePainter::Colour{255, 215, 70, 255} : border;
                text::drawInto(image, line, "", size, std::max(3, (width - static_cast<int>(s.width)) / 2), y,
                               ink.r, ink.g, ink.b);
                y += lh;
            }
            break;
        }
    }
    return image;
}

} // namespace

// The line height plus 4 is just what drawCaption asks for to accept one line at this size.
// letteringUnder tests the same strip that the drawing fills, so both must take the height from
// here.
int edgeStripHeight(int height)
{
    return std::max(1, text::lineHeight("", edgeTypeSize(height)) + 4);
}

// Texts that are blank or have an empty box hide nothing and are ignored. If others remain, the
// top strip is preferred, then the bottom one, and with neither clear the picture gets no words.
Lettering letteringUnder(const std::string& name, int width, int height, const std::vector<TextOver>& texts)
{
    const auto blank = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
    };
    std::vector<const TextOver*> shown;
    for (const TextOver& t : texts)
        if (!blank(t.text) && t.box.size.width > 0 && t.box.size.height > 0)
            shown.push_back(&t);
    if (shown.empty())
        return Lettering::Whole;
    const std::string caption = captionFor(name);
    const State state = stateFor(name);
    const bool box = state == State::On || state == State::Off;
    // A title that already says what the caption says needs no echo; an uncaptioned picture only
    // had its file name to show (a check box still has its box).
    const bool echoed =
        std::any_of(shown.begin(), shown.end(), [&](const TextOver* t) { return t->text == caption; });
    // The echo test wants the exact text. A switch goes on even without a caption, because its box
    // still needs a clear strip.
    if (isPlain(name) || (!box && (caption.empty() || echoed)))
        return Lettering::None;
    const int strip = edgeStripHeight(height);
    if (height < strip * 5 / 2)
        return Lettering::None;
    // Bounds are in the texts' own coordinates with y upwards, so the top strip runs from h -
    // strip to h. In a picture 100 high with a strip of 20, a text reaching up to 81 still leaves
    // the top clear, and one reaching 82 does not. Texts wholly to the left or right of the
    // picture do not count.
    const auto clear = [&](float bottom, float top) {
        return std::none_of(shown.begin(), shown.end(), [&](const TextOver* t) {
            // A pixel of overlap at the box's rim is the text's spacing, not its ink.
            const Rect& b = t->box;
            return b.getMinX() + 1 < width && b.getMaxX() - 1 > 0 && b.getMinY() + 1 < top && b.getMaxY() - 1 > bottom;
        });
    };
    const float h = static_cast<float>(height);
    if (clear(h - static_cast<float>(strip), h))
        return Lettering::CaptionAtTop;
    if (clear(0, static_cast<float>(strip)))
        return Lettering::CaptionAtBottom;
    return Lettering::None;
}

Image drawPlaceholder(const std::string& name, int width, int height, Lettering lettering)
{
    // Looks everything up and draws at once, whereas placeholderTexture puts the drawing off. The
    // same limits of 4 to 2048 apply in both.
    return drawPlaceholderAs(name, stateFor(name), captionFor(name), isPlain(name), isCover(name), std::clamp(width, 4, 2048),
                             std::clamp(height, 4, 2048), lettering);
}

Image drawNumberedFrame(const std::string& colourKey, int number, int width, int height)
{
    width = std::clamp(width, 4, 2048);
    height = std::clamp(height, 4, 2048);
    ImagePainter::Colour tint = tintFor(colourKey);
    tint.a = 230;
    Image image = ImagePainter::blank(width, height, tint);
    ImagePainter painter(image);
    const ImagePainter::Colour border{static_cast<unsigned char>(tint.r / 3), static_cast<unsigned char>(tint.g / 3),
                                      static_cast<unsigned char>(tint.b / 3), 255};
    painter.strokeRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 2, border);
    const std::string label = std::to_string(number);
    float size = std::clamp(std::min(width, height) * 0.6f, 8.0f, 96.0f);
    Size measured = text::measure(label, "", size);
    // Only the width makes the number shrink. The loop ends at a size of 7 or less even if the
    // number is still too wide, and the position below then keeps it at least 2 pixels from the
    // left edge.
    while (size > 7 && measured.width > width - 6) {
        size -= 2;
        measured = text::measure(label, "", size);
    }
    const int lh = text::lineHeight("", size);
    text::drawInto(image, label, "", size, std::max(2, (width - static_cast<int>(measured.width)) / 2),
                   std::max(0, (height - lh) / 2), 255, 255, 255);
    return image;
}

Texture2D* placeholderTexture(const std::string& name)
{
    return placeholderTexture(name, kDefaultSize, kDefaultSize);
}

// The returned texture belongs to the shared map, and callers with the same name, size and
// lettering get the same one. A caller that needs it beyond reset() must hold a reference of its
// own.
Texture2D* placeholderTexture(const std::string& name, int width, int height, Lettering lettering)
{
    reportMissing(name);
    // Clamped before the key is built, so sizes 0 and 4 share one texture.
    width = std::clamp(width, 4, 2048);
    height = std::clamp(height, 4, 2048);
    // Indexed by the value of Lettering, so the order must follow the enum and a new enumerator
    // needs its own distinct suffix. "a.png" at 64 x 64 with CaptionAtTop has the key
    // "a.png@64x64#top".
    static const char* const letterings[] = {"", "#top", "#bottom", "#none"};
    const std::string key =
        name + "@" + std::to_string(width) + "x" + std::to_string(height) + letterings[static_cast<int>(lettering)];
    auto it = shared().find(key);
    if (it != shared().end())
        return it->second;
    // Drawn when first shown: a button's pressed and disabled pictures and the default-size one
    // a sprite shows before its layout's size is known often never are.
    auto* texture = new Texture2D();
    // All values are captured by copy, since the drawing may run long after this call and its
    // arguments are gone.
    texture->initWithDrawing(width, height,
                             [name, state = stateFor(name), caption = captionFor(name), plain = isPlain(name),
                              cover = isCover(name), width, height, lettering] {
                                 return drawPlaceholderAs(name, state, caption, plain, cover, width, height, lettering);
                             });
    texture->setPath(name);
    shared()[key] = texture;
    // Recorded without the lettering, which letteredAs supplies anew each time.
    placeholders()[texture] = Drawn{name, width, height};
    return texture;
}

Texture2D* letteredAs(Texture2D* texture, Lettering lettering)
{
    auto it = placeholders().find(texture);
    if (it == placeholders().end())
        return texture;
    // Copied out because the call below may add to the same map, and a rehash would make `it`
    // invalid. Asking for the lettering a texture already has leads back to that same texture.
    const Drawn drawn = it->second;
    return placeholderTexture(drawn.name, drawn.width, drawn.height, lettering);
}

void keepUpright(const AffineTransform& t, const Vec2 corners[4], SDL_FPoint uv[4])
{
    const auto world = [&t](const Vec2& p) { return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty); };
    // Subtracting this corner from the other two removes the translation, so only turning, scaling
    // and mirroring affect the signs below.
    const Vec2 bottomLeft = world(corners[0]);
    const Vec2 along = world(corners[1]) - bottomLeft; // the bottom edge, left to right in node space
    const Vec2 up = world(corners[2]) - bottomLeft;    // the left edge, bottom to top
    const float du = uv[1].x - uv[0].x;                 // the picture's reading direction along it
    const float dv = uv[0].y - uv[2].y;                 // positive when the picture's top is up
    // A negative product means that the picture reads against the screen. A half turn makes
    // along.x and up.y negative while du and dv stay positive, so both axes flip. A sprite
    // mirrored through its texture coordinates is caught as well, since du is then negative.
    const bool mirrored = du * along.x < 0;
    const bool upsideDown = dv * up.y < 0;
    if (!mirrored && !upsideDown)
        return;
    // The flip is made within the quad's own range, so it stays on the same part of a larger
    // texture. With u from 0.25 to 0.5, 0.25 becomes 0.25 + 0.5 - 0.25 = 0.5.
    float uMin = uv[0].x, uMax = uv[0].x, vMin = uv[0].y, vMax = uv[0].y;
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, uv[i].x), uMax = std::max(uMax, uv[i].x);
        vMin = std::min(vMin, uv[i].y), vMax = std::max(vMax, uv[i].y);
    }
    for (int i = 0; i < 4; ++i) {
        if (mirrored)
            uv[i].x = uMin + uMax - uv[i].x;
        if (upsideDown)
            uv[i].y = vMin + vMax - uv[i].y;
    }
}

bool isPlaceholder(const Texture2D* texture)
{
    // Compares addresses only and does not look into the texture. Null is no placeholder.
    return texture && placeholders().count(texture) > 0;
}

void reset()
{
    for (auto& entry : shared()) {
        // Forgotten before the release, which may destroy the texture.
        placeholders().erase(entry.second);
        entry.second->release();
    }
    shared().clear();
    {
        std::lock_guard<std::mutex> lock(captionMutex());
        // A fresh table has `loaded` false, so the next lookup reads "captions.json" again. The
        // inner block frees this lock before the next one is taken, so the two are never held
        // together.
        captionTable() = CaptionTable();
    }
    std::lock_guard<std::mutex> lock(loggedMutex());
    logged().clear();
}

} // namespace missingart
} // namespace cocos2d
