/*
 * Turns property-list XML into a tree of PlistValue nodes and converts its leaves on request.
 * parse() loads the text with tinyxml2, steps through an optional plist wrapper and hands the
 * first element to readValue(), which calls itself for the contents of dicts and arrays. The tree
 * holds its own copies of the text, so it outlives the XML document. Geometry stays in the tree as
 * plain strings; parsePoint(), parseSize() and parseRect() decode such strings through one shared
 * number scanner.
 */
#include "2d/PlistReader.h"

#include "base/ccLog.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

// The pointer refers into this value's own map, so it lasts only as long as that entry. Values
// other than dicts have an empty map and give null.
const PlistValue* PlistValue::find(const std::string& key) const
{
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::asNumber(double fallback) const
{
    switch (type) {
    case Type::Integer:
    case Type::Real: return number;
    case Type::Boolean: return boolean ? 1 : 0;
    // The fallback covers empty text only. Text without a leading number, such as "abc", reads as
    // 0, and "12px" reads as 12.
    case Type::String: return text.empty() ? fallback : std::strtod(text.c_str(), nullptr);
    default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const
{
    switch (type) {
    case Type::Boolean: return boolean;
    case Type::Integer:
    case Type::Real: return number != 0;
    // The match is exact and case-sensitive; other text is false, whatever the fallback.
    case Type::String: return text == "true" || text == "YES" || text == "1";
    default: return fallback;
    }
}

std::string PlistValue::asString() const
{
    // Numbers come back as they were written. Dicts and arrays give an empty string, since
    // readValue() fills text for leaves only.
    return text;
}

namespace plist {

namespace {

// Bounds the recursion, and so the stack used by deeply nested input. The root is depth 0, so a
// value at depth 64 is still read and one at 65 fails the whole parse.
constexpr int kMaxDepth = 64;

bool readValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth)
{
    if (!e || depth > kMaxDepth)
        return false;
    const char* name = e->Name();
    const char* t = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = PlistValue::Type::Dict;
        const tinyxml2::XMLElement* child = e->FirstChildElement();
        while (child) {
            if (std::strcmp(child->Name(), "key") != 0) {
                child = child->NextSiblingElement();
                continue;
            }
            std::string key = child->GetText() ? child->GetText() : "";
            const tinyxml2::XMLElement* value = child->NextSiblingElement();
            // A last key with no value after it ends the dict; the entries before it are kept.
            if (!value)
                break;
            PlistValue v;
            if (!readValue(value, v, depth + 1))
                return false;
            // When a key occurs twice, the later value replaces the earlier one.
            out.dict[key] = std::move(v);
            child = value->NextSiblingElement();
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = PlistValue::Type::Array;
        for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            PlistValue v;
            if (!readValue(child, v, depth + 1))
                return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    // GetText() is null for an empty element such as <string/>, and a std::string must not be
    // built from null.
    out.text = t ? t : "";
    if (std::strcmp(name, "string") == 0) {
        out.type = PlistValue::Type::String;
    } else if (std::strcmp(name, "integer") == 0) {
        out.type = PlistValue::Type::Integer;
        out.number = std::strtod(out.text.c_str(), nullptr);
    } else if (std::strcmp(name, "real") == 0) {
        out.type = PlistValue::Type::Real;
        out.number = std::strtod(out.text.c_str(), nullptr);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = PlistValue::Type::Boolean;
        // Only "true" and "false" reach this branch, so the first letter decides.
        out.boolean = name[0] == 't';
    } else {
        out.type = PlistValue::Type::String; // data, date: kept as text
    }
    return true;
}

// Collects numbers and skips whatever lies between them, so braces and commas are not checked:
// "{{2,4},{60,-8.5}}" gives 2, 4, 60, -8.5.
std::vector<float> numbersIn(const std::string& s)
{
    std::vector<float> values;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot starts like a number but converts to nothing. Without this step
            // the loop would stay on it forever.
            if (end == p) {
                ++p;
                continue;
            }
            // An overflowing number such as 1e99 becomes 0 instead of being dropped, so the
            // numbers after it keep their places.
            values.push_back(std::isfinite(v) ? v : 0.0f);
            p = end;
        } else {
            ++p;
        }
    }
    return values;
}

} // namespace

bool parse(const std::string& xml, PlistValue& root, const std::string& nameForLog)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist: %s is not well-formed XML", nameForLog.c_str());
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (top && std::strcmp(top->Name(), "plist") == 0)
        top = top->FirstChildElement();
    // Clears what the caller passed in. Malformed XML returns earlier and leaves root untouched,
    // but a failure below can leave it partly filled.
    root = PlistValue();
    if (!top || !readValue(top, root, 0)) {
        log("plist: %s holds no property list", nameForLog.c_str());
        return false;
    }
    return true;
}

Vec2 parsePoint(const std::string& s)
{
    std::vector<float> v = numbersIn(s);
    // Pads or trims to exactly two numbers, which makes the indexing below valid: "{5}" gives (5,
    // 0).
    v.resize(2, 0.0f);
    return Vec2(v[0], v[1]);
}

Size parseSize(const std::string& s)
{
    std::vector<float> v = numbersIn(s);
    v.resize(2, 0.0f);
    return Size(v[0], v[1]);
}

Rect parseRect(const std::string& s)
{
    std::vector<float> v = numbersIn(s);
    v.resize(4, 0.0f);
    return Rect(v[0], v[1], v[2], v[3]);
}

} // namespace plist

} // namespace cocos2d
