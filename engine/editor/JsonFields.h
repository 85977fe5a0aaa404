#pragma once
#include "base/Types.h"
#include "editor/LayoutDescription.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
namespace editor {

// Typed reads of optional members of a JSON object, shared by the layout and armature readers.
// Each returns false and records the first error (with the member's path) when the member is
// present with the wrong type or out of range; an absent member leaves the output untouched.
class JsonFields {
public:
    const std::string& error() const { return _error; }
    bool fail(const std::string& where, const char* what);

    static std::string join(const std::string& where, const char* key);

    // Parses `text` (comments allowed) into `doc`, which must be an object; otherwise sets `error`
    // to the parse error's offset and reason, or to "the <what> must be an object".
    static bool parseObject(const std::string& text, const char* what, rapidjson::Document& doc, std::string& error);

    bool readString(const rapidjson::Value& obj, const char* key, const std::string& where, std::string& out);
    bool readString(const rapidjson::Value& obj, const char* key, const std::string& where,
                    std::optional<std::string>& out);
    bool readInt(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<int>& out,
                 int min, int max);
    bool readFloat(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<float>& out);
    bool readBool(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<bool>& out);
    bool readVec2(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<Vec2>& out);
    bool readSize(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<Size>& out);
    bool readRect(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<Rect>& out);
    bool readColor(const rapidjson::Value& obj, const char* key, const std::string& where,
                   std::optional<Color3B>& out);
    // A number (both axes) or [x, y].
    bool readScale(const rapidjson::Value& obj, const char* key, const std::string& where, std::optional<Vec2>& out);
    bool readImage(const rapidjson::Value& obj, const char* key, const std::string& where, ImageRef& out);
    // A string member that must be one of `names` (null-terminated list); stores its index.
    bool readChoice(const rapidjson::Value& obj, const char* key, const std::string& where, const char* const* names,
                    std::optional<int>& out);

    // The "sheets" member of a layout or armature file: names of frame lists, or objects
    // {"plist": ..., "texture": ...}.
    bool readSheets(const rapidjson::Value& doc, std::vector<SheetDesc>& out);

    // The same for a value already at hand.
    bool valueToImage(const rapidjson::Value& value, const std::string& where, ImageRef& out);
    bool valueToPair(const rapidjson::Value& value, const std::string& where, float& x, float& y);
    bool valueToColor(const rapidjson::Value& value, const std::string& where, Color3B& out);
    bool valueToFloat(const rapidjson::Value& value, const std::string& where, float& out);

private:
    std::string _error;
};

} // namespace editor
} // namespace cocos2d
