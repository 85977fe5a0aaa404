#pragma once
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "renderer/Image.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace cocos2d {

class Texture2D;

// What is drawn for an image or frame that cannot be found: a tinted rectangle with a border and
// the short name of the missing image, so every screen stays legible without art.
namespace missingart {

constexpr int kDefaultSize = 64;

// "a/b/button_ok.png" -> "button_ok".
std::string shortName(const std::string& name);

// What a picture's name says about the state it shows.
enum class State { Normal, Selected, Disabled, On, Off };

// The caption table (a JSON object, see docs/rendering.md): "captions" maps short image names,
// with or without their state suffix _01.._04, to the text a player reads; "states" names the
// state of pictures whose suffix does not follow the usual _01 normal, _02 pressed or selected,
// _03 disabled.  Replaces the table in use; false (and the table left empty) for a malformed one.
bool setCaptionTable(const std::string& json, std::string* error = nullptr);
// The caption of an image ("" when it has none); the table is read from "captions.json" through
// the search paths the first time it is needed.
std::string captionFor(const std::string& name);
State stateFor(const std::string& name);
// Pictures listed under "plain" (lights, glows and frames laid over other things) are drawn as a
// faint wash inside a bright rim, without caption or file name.
bool isPlain(const std::string& name);
// Pictures listed under "covers" (marks laid over another picture, such as an offline cover on a
// head) are drawn as a dark veil with their caption in a strip along the bottom edge, so the
// picture under them and its caption still read.
bool isCover(const std::string& name);

// Where a placeholder's words go. A picture that carries text of its own (a chip's value, a
// button's title) must not hide it: its caption moves to a strip along the top or bottom edge
// clear of that text, or is left out, and the file name of an uncaptioned picture is not drawn.
enum class Lettering { Whole, CaptionAtTop, CaptionAtBottom, None };

// A text drawn over a picture and its box in the picture's pixels (origin bottom left, y up).
struct TextOver {
    std::string text;
    Rect box;
};

// The lettering of the placeholder of `name`, `width` x `height` pixels, under the given texts.
Lettering letteringUnder(const std::string& name, int width, int height, const std::vector<TextOver>& texts);
// The height of the edge strip a moved caption takes in a picture of the given height.
int edgeStripHeight(int height);

Image drawPlaceholder(const std::string& name, int width = kDefaultSize, int height = kDefaultSize,
                      Lettering lettering = Lettering::Whole);
// A numbered stand-in for one frame of a frame animation whose file is missing: the whole picture
// in the tint of `colourKey` (one key per animation gives the animation one colour) with the
// frame number large in the middle.
Image drawNumberedFrame(const std::string& colourKey, int number, int width = kDefaultSize,
                        int height = kDefaultSize);
// One shared texture per missing name (default size).  Logs the name the first time.
Texture2D* placeholderTexture(const std::string& name);
// The same drawn at a given size (a layout's), so its label is not stretched.
Texture2D* placeholderTexture(const std::string& name, int width, int height, Lettering lettering = Lettering::Whole);
// The placeholder `texture` (of any lettering) lettered as asked; `texture` itself when it is no
// placeholder.
Texture2D* letteredAs(Texture2D* texture, Lettering lettering);
bool isPlaceholder(const Texture2D* texture);
// Logs "missing image: <name>" once per name.
void reportMissing(const std::string& name);
// A placeholder's caption reads the right way up however its sprite turns or mirrors: of a quad
// (corners bottom-left, bottom-right, top-left, top-right in node space, v = 0 at the top of the
// picture) the texture coordinates are mirrored along each axis that `nodeToWorld` turns against
// the screen's reading direction or its up.
void keepUpright(const AffineTransform& nodeToWorld, const Vec2 corners[4], SDL_FPoint uv[4]);
// Drops the shared placeholder textures, the memory of logged names and the caption table (tests).
void reset();

} // namespace missingart

} // namespace cocos2d
