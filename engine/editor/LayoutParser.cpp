/*
 * Parses layout text into a LayoutDesc: a node tree, the sprite sheets it needs and an optional
 * timeline. parseLayout parses the JSON and then runs one LayoutReader over root, sheets and
 * timeline in that order, stopping at the first failure. The reader adds the layout's own rules to
 * the typed reads of JsonFields and passes a path such as "root/children[0]" down through nodes,
 * tracks and keyframes, so that an error names its place. Its output may be partly filled when
 * parsing fails.
 */
#include "editor/LayoutParser.h"

#include "editor/JsonFields.h"

#include <algorithm>
#include <climits>

namespace cocos2d {
namespace editor {
namespace {

// Pairs the word used in a file with the node type it selects.
struct TypeName {
    const char* name;
    NodeType type;
};

// Several words may share one type: "Panel" and "Layout" both give NodeType::Layout. Matching is
// by exact spelling.
const TypeName kTypes[] = {
    {"Node", NodeType::Node},           {"Sprite", NodeType::Sprite},         {"Layer", NodeType::Layer},
    {"Layout", NodeType::Layout},       {"Panel", NodeType::Layout},          {"Button", NodeType::Button},
    {"Text", NodeType::Text},           {"TextField", NodeType::TextField},   {"TextAtlas", NodeType::TextAtlas},
    {"TextBMFont", NodeType::TextBMFont}, {"ImageView", NodeType::ImageView}, {"CheckBox", NodeType::CheckBox},
    {"LoadingBar", NodeType::LoadingBar}, {"ScrollView", NodeType::ScrollView}, {"ListView", NodeType::ListView},
    {"ProjectNode", NodeType::ProjectNode},
};

// In these word lists the position is the value stored in the description, so "right" gives hAlign
// 2. Keep the order in step with the numbers documented in NodeDesc, and keep the closing nullptr,
// which ends the search in readChoice.
const char* const kHAlign[] = {"left", "center", "right", nullptr};
const char* const kVAlign[] = {"top", "center", "bottom", nullptr};
const char* const kBarDirection[] = {"left", "right", nullptr};
const char* const kScrollDirection[] = {"none", "vertical", "horizontal", "both", nullptr};
const char* const kLayoutType[] = {"absolute", "vertical", "horizontal", "relative", nullptr};
const char* const kGravity[] = {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical", nullptr};
// readTrack casts the position in this list straight to TrackProperty, so the words must follow
// the enum's order. "frame" is at index 5 and so becomes SpriteFrame.
const char* const kProperties[] = {"position", "scale", "rotation", "opacity", "visible", "frame", "color", "event",
                                   nullptr};

// Inherits the typed reads and the shared error message, so a failure at any depth ends up in the
// same place.
class LayoutReader : public JsonFields {
public:
    bool readNode(const rapidjson::Value& v, const std::string& where, int depth, NodeDesc& out);
    bool readTimeline(const rapidjson::Value& v, const std::string& where, TimelineDesc& out);

private:
    bool readCommon(const rapidjson::Value& v, const std::string& where, NodeDesc& out);
    bool readWidget(const rapidjson::Value& v, const std::string& where, NodeDesc& out);
    bool readTrack(const rapidjson::Value& v, const std::string& where, TrackDesc& out);
    bool readKeyFrame(const rapidjson::Value& v, const std::string& where, TrackProperty property, KeyFrameDesc& out);
};

// Reads the members that every node type accepts. The && chain stops at the first bad member, and
// the members after it are not read.
bool LayoutReader::readCommon(const rapidjson::Value& v, const std::string& where, NodeDesc& out)
{
    return readString(v, "name", where, out.name) && readInt(v, "tag", where, out.tag, INT_MIN, INT_MAX) &&
           readVec2(v, "position", where, out.position) && readVec2(v, "anchor", where, out.anchor) &&
           readSize(v, "size", where, out.size) && readScale(v, "scale", where, out.scale) &&
           readFloat(v, "rotation", where, out.rotation) && readBool(v, "visible", where, out.visible) &&
           readInt(v, "opacity", where, out.opacity, 0, 255) && readColor(v, "color", where, out.color) &&
           readInt(v, "z", where, out.z, INT_MIN, INT_MAX) &&
           readBool(v, "cascadeOpacity", where, out.cascadeOpacity) &&
           readBool(v, "cascadeColor", where, out.cascadeColor) && readBool(v, "flipX", where, out.flipX) &&
           readBool(v, "flipY", where, out.flipY);
}

// Reads the union of all widget members without looking at the type, so a Button with a "percent"
// parses without error. Which fields matter is left to the code that creates the node.
bool LayoutReader::readWidget(const rapidjson::Value& v, const std::string& where, NodeDesc& out)
{
    return readBool(v, "enabled", where, out.enabled) && readBool(v, "touchEnabled", where, out.touchEnabled) &&
           readBool(v, "swallowTouches", where, out.swallowTouches) &&
           readBool(v, "pressedAction", where, out.pressedAction) &&
           readChoice(v, "layoutType", where, kLayoutType, out.layoutType) &&
           readBool(v, "inertia", where, out.inertia) &&
           readImage(v, "image", where, out.image) && readImage(v, "normal", where, out.normal) &&
           readImage(v, "pressed", where, out.pressed) && readImage(v, "disabled", where, out.disabled) &&
           readImage(v, "background", where, out.background) &&
           readImage(v, "backgroundSelected", where, out.backgroundSelected) &&
           readImage(v, "cross", where, out.cross) &&
           readImage(v, "backgroundDisabled", where, out.backgroundDisabled) &&
           readImage(v, "crossDisabled", where, out.crossDisabled) &&
           readImage(v, "backgroundImage", where, out.backgroundImage) && readBool(v, "scale9", where, out.scale9) &&
           readRect(v, "capInsets", where, out.capInsets) && readString(v, "text", where, out.text) &&
           readString(v, "font", where, out.font) && readFloat(v, "fontSize", where, out.fontSize) &&
           readColor(v, "textColor", where, out.textColor) && readChoice(v, "hAlign", where, kHAlign, out.hAlign) &&
           readChoice(v, "vAlign", where, kVAlign, out.vAlign) && readString(v, "title", where, out.title) &&
           readColor(v, "titleColor", where, out.titleColor) &&
           readFloat(v, "titleFontSize", where, out.titleFontSize) &&
           readString(v, "titleFont", where, out.titleFont) && readString(v, "placeholder", where, out.placeholder) &&
           readColor(v, "placeholderColor", where, out.placeholderColor) &&
           readBool(v, "password", where, out.password) && readString(v, "passwordChar", where, out.passwordChar) &&
           readInt(v, "maxLength", where, out.maxLength, 0, INT_MAX) &&
           readString(v, "charMap", where, out.charMap) &&
           readInt(v, "itemWidth", where, out.itemWidth, 0, INT_MAX) &&
           readInt(v, "itemHeight", where, out.itemHeight, 0, INT_MAX) &&
           readString(v, "startChar", where, out.startChar) && readString(v, "fntFile", where, out.fntFile) &&
           readBool(v, "selected", where, out.selected) && readFloat(v, "percent", where, out.percent) &&
           readChoice(v, "barDirection", where, kBarDirection, out.barDirection) &&
           readColor(v, "backgroundColor", where, out.backgroundColor) &&
           readInt(v, "backgroundOpacity", where, out.backgroundOpacity, 0, 255) &&
           readBool(v, "clipping", where, out.clipping) && readSize(v, "innerSize", where, out.innerSize) &&
           readChoice(v, "direction", where, kScrollDirection, out.direction) &&
           readBool(v, "bounce", where, out.bounce) && readBool(v, "scrollBar", where, out.scrollBar) &&
           readFloat(v, "itemsMargin", where, out.itemsMargin) &&
           readChoice(v, "gravity", where, kGravity, out.gravity) && readString(v, "file", where, out.file);
}

bool LayoutReader::readNode(const rapidjson::Value& v, const std::string& where, int depth, NodeDesc& out)
{
    // The root has depth 0 and each level of children adds 1, so a node at exactly kMaxLayoutDepth
    // is still accepted. The limit bounds the recursion here and also in LayoutBuilder::build,
    // which descends through the same tree.
    if (depth > kMaxLayoutDepth)
        return fail(where, "nodes nested too deeply");
    if (!v.IsObject())
        return fail(where, "a node must be an object");

    // This default stays in place when the member is absent, so a node without a type is a plain
    // Node.
    std::string typeName = "Node";
    if (!readString(v, "type", where, typeName))
        return false;
    bool known = false;
    for (const TypeName& t : kTypes) {
        if (typeName == t.name) {
            out.type = t.type;
            known = true;
            break;
        }
    }
    // An unknown type is an error and not a plain node, so a misspelt word is reported with its
    // path.
    if (!known)
        return fail(join(where, "type"), "unknown node type");

    // Plain nodes and layers take none of the picture, text and widget members.
    const bool plain = out.type == NodeType::Node || out.type == NodeType::Layer;
    // On a plain node, widget members are neither read nor checked, so even a wrongly typed "text"
    // there goes unnoticed. Sprites and ProjectNodes do go through readWidget, because "image" and
    // "file" are read there.
    if (!readCommon(v, where, out) || (!plain && !readWidget(v, where, out)))
        return false;
    // Must come after readWidget, which fills file; a missing member and an empty string are both
    // refused.
    if (out.type == NodeType::ProjectNode && out.file.empty())
        return fail(join(where, "file"), "a ProjectNode needs the file of its layout");
    // size() counts bytes, so the one character has to be a single-byte one, such as "0" or ".".
    if (out.startChar && out.startChar->size() != 1)
        return fail(join(where, "startChar"), "must be one character");
    if (out.passwordChar && out.passwordChar->empty())
        return fail(join(where, "passwordChar"), "must not be empty");

    auto children = v.FindMember("children");
    if (children == v.MemberEnd())
        return true;
    if (!children->value.IsArray())
        return fail(join(where, "children"), "not an array");
    // The vector gets its final size before any child is read, so the reference passed down to
    // each recursive call stays valid.
    out.children.resize(children->value.Size());
    for (rapidjson::SizeType i = 0; i < children->value.Size(); ++i) {
        // Gives paths such as "root/children[1]/children[0]" for the first child of the root's
        // second child.
        std::string childWhere = join(where, "children") + "[" + std::to_string(i) + "]";
        if (!readNode(children->value[i], childWhere, depth + 1, out.children[i]))
            return false;
    }
    return true;
}

// Reads one keyframe; property decides which form "value" must have and which fields of out
// receive it.
bool LayoutReader::readKeyFrame(const rapidjson::Value& v, const std::string& where, TrackProperty property,
                                KeyFrameDesc& out)
{
    if (!v.IsObject())
        return fail(where, "a keyframe must be an object");
    // Optionals show whether the members were present: frame is required, while tween falls back
    // to true.
    std::optional<int> frame;
    std::optional<bool> tween;
    if (!readInt(v, "frame", where, frame, 0, INT_MAX) || !readBool(v, "tween", where, tween))
        return false;
    if (!frame)
        return fail(join(where, "frame"), "missing");
    out.frame = *frame;
    out.tween = tween.value_or(true);

    auto value = v.FindMember("value");
    if (value == v.MemberEnd())
        return fail(join(where, "value"), "missing");
    const rapidjson::Value& val = value->value;
    std::string valueWhere = join(where, "value");
    // Each case returns, so no property falls through into the next. Visibility, pictures and
    // events have no values in between, and their cases force tween to false whatever the file
    // says.
    switch (property) {
    case TrackProperty::Position:
        return valueToPair(val, valueWhere, out.a, out.b);
    case TrackProperty::Scale:
        // As with a node's scale, a single number covers both axes: 1.5 gives a = 1.5 and b = 1.5.
        if (val.IsNumber()) {
            if (!valueToFloat(val, valueWhere, out.a))
                return false;
            out.b = out.a;
            return true;
        }
        return valueToPair(val, valueWhere, out.a, out.b);
    case TrackProperty::Rotation:
        return valueToFloat(val, valueWhere, out.a);
    case TrackProperty::Opacity:
        if (!val.IsInt() || val.GetInt() < 0 || val.GetInt() > 255)
            return fail(valueWhere, "opacity must be an integer from 0 to 255");
        // Whole numbers from 0 to 255 are exact in a float, so nothing is lost by sharing the
        // numeric fields.
        out.a = static_cast<float>(val.GetInt());
        return true;
    case TrackProperty::Visible:
        if (!val.IsBool())
            return fail(valueWhere, "not true or false");
        out.flag = val.GetBool();
        out.tween = false;
        return true;
    case TrackProperty::SpriteFrame:
        out.tween = false;
        return valueToImage(val, valueWhere, out.image);
    case TrackProperty::Color: {
        Color3B c;
        if (!valueToColor(val, valueWhere, c))
            return false;
        // The colour parts keep their 0..255 scale as floats: [255, 128, 0] becomes a = 255, b =
        // 128, c = 0.
        out.a = c.r;
        out.b = c.g;
        out.c = c.b;
        return true;
    }
    case TrackProperty::Event:
        if (!val.IsString())
            return fail(valueWhere, "an event is a string");
        out.event = val.GetString();
        out.tween = false;
        return true;
    }
    return false;
}

// Reads the target and property first, because readKeyFrame needs the property to interpret the
// values. A missing target stays empty, which means the node the timeline runs on.
bool LayoutReader::readTrack(const rapidjson::Value& v, const std::string& where, TrackDesc& out)
{
    if (!v.IsObject())
        return fail(where, "a track must be an object");
    std::optional<int> property;
    if (!readString(v, "target", where, out.target) || !readChoice(v, "property", where, kProperties, property))
        return false;
    // readChoice accepts a missing member, so a required one has to be checked here.
    if (!property)
        return fail(join(where, "property"), "missing");
    out.property = static_cast<TrackProperty>(*property);
    auto frames = v.FindMember("frames");
    // Frames are required, but an empty array passes; readTimeline allows for such a track.
    if (frames == v.MemberEnd() || !frames->value.IsArray())
        return fail(join(where, "frames"), "missing or not an array");
    out.frames.resize(frames->value.Size());
    for (rapidjson::SizeType i = 0; i < frames->value.Size(); ++i) {
        std::string frameWhere = join(where, "frames") + "[" + std::to_string(i) + "]";
        if (!readKeyFrame(frames->value[i], frameWhere, out.property, out.frames[i]))
            return false;
    }
    // Files may list keyframes in any order. The stable sort puts them in frame order and keeps
    // those on the same frame in file order, so frames 10, 0, 10 become 0 followed by the two 10s
    // as they were written. readTimeline relies on this order when it takes back() as the track's
    // last frame.
    std::stable_sort(out.frames.begin(), out.frames.end(),
                     [](const KeyFrameDesc& x, const KeyFrameDesc& y) { return x.frame < y.frame; });
    return true;
}

// Reads the frame rate, clips and tracks, and works out a duration if the file gives none.
bool LayoutReader::readTimeline(const rapidjson::Value& v, const std::string& where, TimelineDesc& out)
{
    if (!v.IsObject())
        return fail(where, "not an object");
    std::optional<float> fps;
    std::optional<int> duration;
    if (!readFloat(v, "fps", where, fps) || !readInt(v, "duration", where, duration, 0, INT_MAX))
        return false;
    if (fps) {
        // Zero and negative rates are refused, and 1000 itself is allowed. Without "fps", the
        // default in TimelineDesc stays.
        if (*fps <= 0.0f || *fps > 1000.0f)
            return fail(join(where, "fps"), "frame rate must be above 0 and at most 1000");
        out.fps = *fps;
    }
    // Highest frame used by a clip's end or a track's last keyframe; it starts at 0, so an empty
    // timeline gets duration 0.
    int last = 0;

    auto clips = v.FindMember("clips");
    if (clips != v.MemberEnd()) {
        if (!clips->value.IsArray())
            return fail(join(where, "clips"), "not an array");
        for (rapidjson::SizeType i = 0; i < clips->value.Size(); ++i) {
            const rapidjson::Value& c = clips->value[i];
            std::string clipWhere = join(where, "clips") + "[" + std::to_string(i) + "]";
            if (!c.IsObject())
                return fail(clipWhere, "a clip must be an object");
            ClipDesc clip;
            // Optionals tell a missing bound from a frame number of 0, which is a valid start or
            // end.
            std::optional<int> start, end;
            if (!readString(c, "name", clipWhere, clip.name) || !readInt(c, "start", clipWhere, start, 0, INT_MAX) ||
                !readInt(c, "end", clipWhere, end, 0, INT_MAX))
                return false;
            if (clip.name.empty() || !start || !end)
                return fail(clipWhere, "a clip needs a name, a start and an end");
            // Both ends are included, so start equal to end is a valid clip of one frame.
            if (*end < *start)
                return fail(clipWhere, "a clip ends before it starts");
            clip.start = *start;
            clip.end = *end;
            last = std::max(last, clip.end);
            out.clips.push_back(clip);
        }
    }

    auto tracks = v.FindMember("tracks");
    if (tracks != v.MemberEnd()) {
        if (!tracks->value.IsArray())
            return fail(join(where, "tracks"), "not an array");
        out.tracks.resize(tracks->value.Size());
        for (rapidjson::SizeType i = 0; i < tracks->value.Size(); ++i) {
            std::string trackWhere = join(where, "tracks") + "[" + std::to_string(i) + "]";
            if (!readTrack(tracks->value[i], trackWhere, out.tracks[i]))
                return false;
            // back() is undefined on an empty vector, and a track may have no keyframes.
            if (!out.tracks[i].frames.empty())
                last = std::max(last, out.tracks[i].frames.back().frame);
        }
    }
    // A duration in the file is taken as it is, even when a clip or keyframe lies beyond it.
    // Otherwise, a clip ending at 40 and a last keyframe at 60 give 60.
    out.duration = duration ? *duration : last;
    return true;
}

} // namespace

// Returns true when the whole layout was read. On failure, error holds either the message from
// parseObject, with an offset into the text, or the reader's first message, with the path of the
// bad member.
bool parseLayout(const std::string& text, LayoutDesc& out, std::string& error)
{
    rapidjson::Document doc;
    if (!JsonFields::parseObject(text, "layout", doc, error))
        return false;
    LayoutReader reader;
    auto root = doc.FindMember("root");
    bool ok = true;
    // root is the only required member; sheets and timeline may be absent.
    if (root == doc.MemberEnd())
        ok = reader.fail("root", "missing");
    else
        ok = reader.readNode(root->value, "root", 0, out.root);
    // The ok && guard skips the remaining readers after a failure, so the result stays false.
    ok = ok && reader.readSheets(doc, out.sheets);
    auto timeline = doc.FindMember("timeline");
    if (ok && timeline != doc.MemberEnd())
        ok = reader.readTimeline(timeline->value, "timeline", out.timeline);
    // error is written only on failure, so after a success the caller's string is unchanged.
    if (!ok)
        error = reader.error();
    return ok;
}

} // namespace editor
} // namespace cocos2d
