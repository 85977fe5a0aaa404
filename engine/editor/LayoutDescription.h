#pragma once
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
namespace editor {

// A picture named by a layout: a sprite-sheet frame, an image file, or (Auto) a frame when the
// frame cache has that name and a file otherwise.
struct ImageRef {
    enum class Source { Auto, File, Frame };
    std::string path;
    Source source = Source::Auto;

    bool empty() const { return path.empty(); }
};

enum class NodeType {
    Node,
    Sprite,
    Layer,
    Layout,
    Button,
    Text,
    TextField,
    TextAtlas,
    TextBMFont,
    ImageView,
    CheckBox,
    LoadingBar,
    ScrollView,
    ListView,
    ProjectNode,
};

// One node of a layout as the file describes it; a field left unset keeps what the created
// node has by default.
struct NodeDesc {
    NodeType type = NodeType::Node;
    std::string name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3B> color;
    std::optional<int> z;
    std::optional<bool> cascadeOpacity;
    std::optional<bool> cascadeColor;
    std::optional<bool> flipX;
    std::optional<bool> flipY;

    // Widgets.
    std::optional<bool> enabled;
    std::optional<bool> touchEnabled;
    std::optional<bool> swallowTouches;
    std::optional<bool> pressedAction; // Button: grows a little while pressed

    // Pictures: Sprite, ImageView and LoadingBar use `image`; Button normal/pressed/disabled;
    // CheckBox background/backgroundSelected/cross/backgroundDisabled/crossDisabled;
    // Layout, ScrollView and ListView backgroundImage.
    ImageRef image;
    ImageRef normal, pressed, disabled;
    ImageRef background, backgroundSelected, cross, backgroundDisabled, crossDisabled;
    ImageRef backgroundImage;
    std::optional<bool> scale9;
    std::optional<Rect> capInsets;

    // Texts.
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<float> fontSize;
    std::optional<Color3B> textColor;
    std::optional<int> hAlign; // 0 left, 1 centre, 2 right
    std::optional<int> vAlign; // 0 top, 1 centre, 2 bottom
    std::optional<std::string> title;
    std::optional<Color3B> titleColor;
    std::optional<float> titleFontSize;
    std::optional<std::string> titleFont;
    std::optional<std::string> placeholder;
    std::optional<Color3B> placeholderColor;
    std::optional<bool> password;
    std::optional<std::string> passwordChar;
    std::optional<int> maxLength;
    std::string charMap;    // TextAtlas
    std::optional<int> itemWidth, itemHeight;
    std::optional<std::string> startChar;
    std::string fntFile;    // TextBMFont

    std::optional<bool> selected;      // CheckBox
    std::optional<float> percent;      // LoadingBar
    std::optional<int> barDirection;   // LoadingBar: 0 fills from the left, 1 from the right

    // Containers.
    std::optional<Color3B> backgroundColor;
    std::optional<int> backgroundOpacity;
    std::optional<bool> clipping;
    std::optional<int> layoutType;     // 0 absolute, 1 vertical, 2 horizontal, 3 relative
    std::optional<bool> inertia;       // ScrollView, ListView
    std::optional<Size> innerSize;     // ScrollView, ListView
    std::optional<int> direction;      // ScrollView/ListView: 0 none, 1 vertical, 2 horizontal, 3 both
    std::optional<bool> bounce;
    std::optional<bool> scrollBar;
    std::optional<float> itemsMargin;  // ListView
    std::optional<int> gravity;        // ListView: left, right, centre across, top, bottom, centre down

    std::string file;                  // ProjectNode: the nested layout

    std::vector<NodeDesc> children;
};

// A named frame range of a timeline (both ends included).
struct ClipDesc {
    std::string name;
    int start = 0;
    int end = 0;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, SpriteFrame, Color, Event };

// One keyframe: numbers in a/b (position x/y, scale x/y, rotation, opacity, colour r/g and c = b),
// the flag for visibility, the picture for sprite frames and the text for events.
struct KeyFrameDesc {
    int frame = 0;
    bool tween = true; // interpolate towards the next keyframe
    float a = 0.0f, b = 0.0f, c = 0.0f;
    bool flag = false;
    ImageRef image;
    std::string event;
};

// The keyframes of one property of one node, sorted by frame. The target is a path of node names
// separated by '/' below the node the timeline runs on; an empty target is that node itself.
struct TrackDesc {
    std::string target;
    TrackProperty property = TrackProperty::Position;
    std::vector<KeyFrameDesc> frames;
};

struct TimelineDesc {
    float fps = 60.0f;
    int duration = 0; // the last frame
    std::vector<ClipDesc> clips;
    std::vector<TrackDesc> tracks;
};

// A sprite sheet a layout needs: its frame list and (empty = the list's own choice) its texture.
struct SheetDesc {
    std::string plist;
    std::string texture;
};

struct LayoutDesc {
    std::vector<SheetDesc> sheets;
    NodeDesc root;
    TimelineDesc timeline;
};

} // namespace editor
} // namespace cocos2d
