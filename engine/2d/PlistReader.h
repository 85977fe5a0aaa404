#pragma once
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// The property-list XML format of sprite sheets, read into a small value tree.
struct PlistValue {
    enum class Type { None, String, Integer, Real, Boolean, Dict, Array };
    Type type = Type::None;
    std::string text; // strings, and numbers as written
    double number = 0;
    bool boolean = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    const PlistValue* find(const std::string& key) const;
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString() const;
};

namespace plist {

// False (with a log line naming the file) when the text is not a property list.
bool parse(const std::string& xml, PlistValue& root, const std::string& nameForLog);
// "{x,y}" and "{{x,y},{w,h}}" as sheet tools write them; missing numbers read as 0.
Vec2 parsePoint(const std::string& s);
Size parseSize(const std::string& s);
Rect parseRect(const std::string& s);

} // namespace plist

} // namespace cocos2d
