/*
 * Turns the JSON text of an armature file into plain descriptions, going from the sheets down
 * through armatures and animations to frames. Each level passes on a path of where it is, so that
 * an error can point at the faulty value, and the first failure ends the whole read. Whatever is
 * accepted has at least one frame per animation, with a picture and a duration above zero, and
 * playback relies on this.
 */
#include "editor/ArmatureData.h"

#include "editor/JsonFields.h"

namespace cocos2d {
namespace editor {
namespace {

class ArmatureReader : public JsonFields {
public:
    bool readFile(const rapidjson::Value& doc, ArmatureFileDesc& out);

private:
    bool readArmature(const rapidjson::Value& v, const std::string& where, ArmatureDesc& out);
    bool readAnimation(const rapidjson::Value& v, const std::string& where, ArmatureAnimationDesc& out);
};

bool ArmatureReader::readAnimation(const rapidjson::Value& v, const std::string& where, ArmatureAnimationDesc& out)
{
    if (!v.IsObject())
        return fail(where, "an animation must be an object");
    // Optional, so that a value left out can be told from one that is given and must be checked.
    std::optional<float> delay;
    std::optional<bool> loop;
    if (!readString(v, "name", where, out.name) || !readFloat(v, "delay", where, delay) ||
        !readBool(v, "loop", where, loop))
        return false;
    // Written as a negated comparison so that NaN is refused too. Playback subtracts durations
    // from the elapsed time, so a zero would use none of it up.
    if (delay && !(*delay > 0.0f))
        return fail(join(where, "delay"), "must be above 0");
    out.loop = loop.value_or(true);
    auto frames = v.FindMember("frames");
    if (frames == v.MemberEnd() || !frames->value.IsArray() || frames->value.Empty())
        return fail(join(where, "frames"), "an animation needs a non-empty array of frames");
    for (rapidjson::SizeType i = 0; i < frames->value.Size(); ++i) {
        const rapidjson::Value& f = frames->value[i];
        std::string frameWhere = join(where, "frames") + "[" + std::to_string(i) + "]";
        ArmatureFrameDesc frame;
        // The frame's own duration beats the animation's delay, which beats 0.1 s. With a delay of
        // 0.2, a frame giving 0.5 lasts 0.5 and its neighbours 0.2.
        frame.duration = delay.value_or(0.1f);
        // A frame is either an object with an image and an optional duration, or the bare image
        // value, which can't carry a duration of its own.
        if (f.IsObject()) {
            std::optional<float> duration;
            if (!readImage(f, "image", frameWhere, frame.image) || !readFloat(f, "duration", frameWhere, duration))
                return false;
            if (duration) {
                if (!(*duration > 0.0f))
                    return fail(join(frameWhere, "duration"), "must be above 0");
                frame.duration = *duration;
            }
        } else if (!valueToImage(f, frameWhere, frame.image)) {
            return false;
        }
        // Catches both forms when they were read without error but named no picture.
        if (frame.image.empty())
            return fail(frameWhere, "a frame needs a picture");
        out.frames.push_back(frame);
    }
    return true;
}

bool ArmatureReader::readArmature(const rapidjson::Value& v, const std::string& where, ArmatureDesc& out)
{
    if (!v.IsObject())
        return fail(where, "an armature must be an object");
    if (!readString(v, "name", where, out.name) || !readSize(v, "size", where, out.size))
        return false;
    if (out.name.empty())
        return fail(join(where, "name"), "an armature needs a name");
    auto animations = v.FindMember("animations");
    if (animations == v.MemberEnd() || !animations->value.IsArray())
        return fail(join(where, "animations"), "missing or not an array");
    // Sized up front so each animation is filled in place. An empty array is accepted, so users of
    // the description must allow for an armature without animations.
    out.animations.resize(animations->value.Size());
    for (rapidjson::SizeType i = 0; i < animations->value.Size(); ++i) {
        if (!readAnimation(animations->value[i], join(where, "animations") + "[" + std::to_string(i) + "]",
                           out.animations[i]))
            return false;
    }
    return true;
}

// Needs doc to be a JSON object, since FindMember works on nothing else; parseArmatureFile makes
// sure of that first. Repeated armature names are not refused here.
bool ArmatureReader::readFile(const rapidjson::Value& doc, ArmatureFileDesc& out)
{
    if (!readSheets(doc, out.sheets))
        return false;
    auto armatures = doc.FindMember("armatures");
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray())
        return fail("armatures", "missing or not an array");
    out.armatures.resize(armatures->value.Size());
    for (rapidjson::SizeType i = 0; i < armatures->value.Size(); ++i) {
        if (!readArmature(armatures->value[i], "armatures[" + std::to_string(i) + "]", out.armatures[i]))
            return false;
    }
    return true;
}

} // namespace

// On failure out may already be partly filled, so callers should discard it.
bool parseArmatureFile(const std::string& text, ArmatureFileDesc& out, std::string& error)
{
    rapidjson::Document doc;
    if (!JsonFields::parseObject(text, "armature file", doc, error))
        return false;
    ArmatureReader reader;
    if (!reader.readFile(doc, out)) {
        error = reader.error();
        return false;
    }
    return true;
}

} // namespace editor
} // namespace cocos2d
