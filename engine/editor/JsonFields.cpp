/*
 * Converts members of a JSON object into typed C++ values, checking type and range on the way. The
 * read functions share one pattern: look the key up, return true with the output untouched if it
 * is absent, otherwise convert the value and return false if it is bad. Numbers, pairs, colours
 * and pictures are converted by the valueTo functions, which also serve values that are not looked
 * up by key. Failures go through fail, so callers can chain reads with && and fetch the one
 * message at the end.
 */
#include "editor/JsonFields.h"

#include <rapidjson/error/en.h>

#include <cmath>

namespace cocos2d {
namespace editor {

// Returns false in every case, so a check can end in "return fail(...)" and hand the failure
// straight up the call chain.
bool JsonFields::fail(const std::string& where, const char* what)
{
    // The first message wins and nothing in the class clears it, so an object that has failed once
    // keeps that message; start each new text with a new object.
    if (_error.empty())
        _error = where + ": " + what;
    return false;
}

// Builds the path shown in error messages: "root" and "size" give "root/size", while an empty
// where gives plain "size" without a leading slash. Array readers append the index themselves, as
// in "root/children[2]".
std::string JsonFields::join(const std::string& where, const char* key)
{
    return where.empty() ? std::string(key) : where + "/" + key;
}

// Static because it runs before any reader exists; it reports through the error parameter and not
// through _error.
bool JsonFields::parseObject(const std::string& text, const char* what, rapidjson::Document& doc,
                             std::string& error)
{
    // The iterative flag makes rapidjson keep its parse state on its own stack instead of
    // recursing, so deeply nested text does not use up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    // The readers call FindMember on the document, which rapidjson allows only on an object, so an
    // array or a bare number has to stop here.
    if (!doc.IsObject()) {
        error = std::string("the ") + what + " must be an object";
        return false;
    }
    return true;
}

bool JsonFields::valueToFloat(const rapidjson::Value& value, const std::string& where, float& out)
{
    if (!value.IsNumber())
        return fail(where, "not a number");
    double d = value.GetDouble();
    float f = static_cast<float>(d);
    // JSON numbers arrive as doubles and may not fit a float: 1e39 lies above the float limit of
    // about 3.4e38 and narrows to infinity. Refusing it keeps out finite.
    if (!std::isfinite(f))
        return fail(where, "number out of range");
    out = f;
    return true;
}

// x may already be written when the second number fails, so callers that promise an untouched
// output pass locals.
bool JsonFields::valueToPair(const rapidjson::Value& value, const std::string& where, float& x, float& y)
{
    if (!value.IsArray() || value.Size() != 2)
        return fail(where, "not a pair of numbers");
    return valueToFloat(value[0], where, x) && valueToFloat(value[1], where, y);
}

bool JsonFields::valueToColor(const rapidjson::Value& value, const std::string& where, Color3B& out)
{
    if (!value.IsArray() || value.Size() != 3)
        return fail(where, "not a colour [r, g, b]");
    // The parts are collected as ints so that out changes only once all three have passed. [255,
    // 128, 0] is accepted; [256, 0, 0] fails the range and [1.0, 0, 0] fails IsInt, because
    // rapidjson stores 1.0 as a double.
    int c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        if (!value[i].IsInt() || value[i].GetInt() < 0 || value[i].GetInt() > 255)
            return fail(where, "colour parts must be integers from 0 to 255");
        c[i] = value[i].GetInt();
    }
    out = Color3B(static_cast<GLubyte>(c[0]), static_cast<GLubyte>(c[1]), static_cast<GLubyte>(c[2]));
    return true;
}

bool JsonFields::valueToImage(const rapidjson::Value& value, const std::string& where, ImageRef& out)
{
    if (value.IsString()) {
        out.path = value.GetString();
        out.source = ImageRef::Source::Auto;
        return true;
    }
    if (value.IsObject()) {
        auto frame = value.FindMember("frame");
        auto file = value.FindMember("file");
        bool hasFrame = frame != value.MemberEnd();
        bool hasFile = file != value.MemberEnd();
        // Equal flags mean that both members are present or neither is, so one comparison refuses
        // both cases.
        if (hasFrame == hasFile)
            return fail(where, "an image needs exactly one of \"frame\" and \"file\"");
        // The iterator of the absent member equals MemberEnd() and must not be dereferenced; only
        // the found one is used.
        const rapidjson::Value& name = hasFrame ? frame->value : file->value;
        if (!name.IsString())
            return fail(where, "image name is not a string");
        out.path = name.GetString();
        out.source = hasFrame ? ImageRef::Source::Frame : ImageRef::Source::File;
        return true;
    }
    return fail(where, "not an image (a name or {\"frame\": ...} or {\"file\": ...})");
}

// A missing member leaves the caller's default in out, which is how readNode gets "Node" for a
// node without a type. A member that is present but null is a wrong type, not a missing one.
bool JsonFields::readString(const rapidjson::Value& obj, const char* key, const std::string& where, std::string& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    if (!it->value.IsString())
        return fail(join(where, key), "not a string");
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

bool JsonFields::readString(const rapidjson::Value& obj, const char* key, const std::string& where,
                            std::optional<std::string>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    if (!it->value.IsString())
        return fail(join(where, key), "not a string");
    // An empty string still sets the optional, so a caller can tell it from an absent member.
    out = std::string(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Both bounds are inclusive. Callers with no limit of their own pass INT_MIN or INT_MAX.
bool JsonFields::readInt(const rapidjson::Value& obj, const char* key, const std::string& where,
                         std::optional<int>& out, int min, int max)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    // IsInt refuses fractions, numbers written like 5.0 and whole numbers beyond int, such as
    // 3000000000.
    if (!it->value.IsInt())
        return fail(join(where, key), "not an integer");
    int v = it->value.GetInt();
    if (v < min || v > max)
        return fail(join(where, key), "integer out of range");
    out = v;
    return true;
}

bool JsonFields::readFloat(const rapidjson::Value& obj, const char* key, const std::string& where,
                           std::optional<float>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    float f = 0.0f;
    if (!valueToFloat(it->value, join(where, key), f))
        return false;
    out = f;
    return true;
}

bool JsonFields::readBool(const rapidjson::Value& obj, const char* key, const std::string& where,
                          std::optional<bool>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    if (!it->value.IsBool())
        return fail(join(where, key), "not true or false");
    out = it->value.GetBool();
    return true;
}

bool JsonFields::readVec2(const rapidjson::Value& obj, const char* key, const std::string& where,
                          std::optional<Vec2>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    // Locals take the pair first, so a bad second number does not leave out half changed.
    float x = 0.0f, y = 0.0f;
    if (!valueToPair(it->value, join(where, key), x, y))
        return false;
    out = Vec2(x, y);
    return true;
}

bool JsonFields::readSize(const rapidjson::Value& obj, const char* key, const std::string& where,
                          std::optional<Size>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    float w = 0.0f, h = 0.0f;
    if (!valueToPair(it->value, join(where, key), w, h))
        return false;
    // Zero is a valid width or height; only values below it are refused.
    if (w < 0.0f || h < 0.0f)
        return fail(join(where, key), "negative size");
    out = Size(w, h);
    return true;
}

bool JsonFields::readRect(const rapidjson::Value& obj, const char* key, const std::string& where,
                          std::optional<Rect>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    const rapidjson::Value& v = it->value;
    if (!v.IsArray() || v.Size() != 4)
        return fail(join(where, key), "not a rectangle [x, y, width, height]");
    // All four numbers must convert before out is set.
    float f[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        if (!valueToFloat(v[i], join(where, key), f[i]))
            return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

bool JsonFields::readColor(const rapidjson::Value& obj, const char* key, const std::string& where,
                           std::optional<Color3B>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    Color3B c;
    if (!valueToColor(it->value, join(where, key), c))
        return false;
    out = c;
    return true;
}

bool JsonFields::readScale(const rapidjson::Value& obj, const char* key, const std::string& where,
                           std::optional<Vec2>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    float x = 0.0f, y = 0.0f;
    // One number stands for both axes: 0.5 gives (0.5, 0.5), while [1, 2] gives (1, 2).
    if (it->value.IsNumber()) {
        if (!valueToFloat(it->value, join(where, key), x))
            return false;
        y = x;
    } else if (!valueToPair(it->value, join(where, key), x, y)) {
        return false;
    }
    out = Vec2(x, y);
    return true;
}

// out is not an optional: when the member is missing, its path stays as it was, and an empty path
// means no picture.
bool JsonFields::readImage(const rapidjson::Value& obj, const char* key, const std::string& where, ImageRef& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    return valueToImage(it->value, join(where, key), out);
}

bool JsonFields::readChoice(const rapidjson::Value& obj, const char* key, const std::string& where,
                            const char* const* names, std::optional<int>& out)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    if (!it->value.IsString())
        return fail(join(where, key), "not a string");
    std::string value = it->value.GetString();
    // The loop stops at the null pointer that must end names. The match is case-sensitive and the
    // position is the result, so "center" in {"left", "center", "right", nullptr} stores 1;
    // reordering a list changes what its words mean.
    for (int i = 0; names[i]; ++i) {
        if (value == names[i]) {
            out = i;
            return true;
        }
    }
    return fail(join(where, key), "not one of the allowed words");
}

// Appends to out; entries read before a bad one stay there when it returns false.
bool JsonFields::readSheets(const rapidjson::Value& doc, std::vector<SheetDesc>& out)
{
    auto it = doc.FindMember("sheets");
    if (it == doc.MemberEnd())
        return true;
    if (!it->value.IsArray())
        return fail("sheets", "not an array");
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const rapidjson::Value& s = it->value[i];
        std::string where = "sheets[" + std::to_string(i) + "]";
        // A fresh description for each entry, so a texture from one sheet cannot carry over to the
        // next.
        SheetDesc sheet;
        if (s.IsString()) {
            sheet.plist = s.GetString();
        } else if (s.IsObject()) {
            if (!readString(s, "plist", where, sheet.plist) || !readString(s, "texture", where, sheet.texture))
                return false;
        } else {
            return fail(where, "a sheet is a file name or {\"plist\": ..., \"texture\": ...}");
        }
        if (sheet.plist.empty())
            return fail(where, "a sheet needs its frame list");
        out.push_back(sheet);
    }
    return true;
}

} // namespace editor
} // namespace cocos2d
