/*
 * Answers text lookups from a JSON array that is read once, when the instance is first asked for.
 * A lookup walks the objects in file order and returns the first string stored under the key.
 * Whatever fails on the way, the document stays an array, so lookups then return empty text.
 */
#include "common/TextTable.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"

namespace {
TextTable* g_instance = nullptr;
const char* const kFileName = "chinese.json";
} // namespace

TextTable* TextTable::getInstance()
{
    if (!g_instance) {
        g_instance = new TextTable();
        // The outcome of the load is not passed on, so after a failure the instance stays and
        // later calls do not try again.
        g_instance->init();
    }
    return g_instance;
}

void TextTable::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

bool TextTable::init()
{
    load();
    return true;
}

bool TextTable::load()
{
    _document.SetArray(); // what lookups see if the file cannot be used
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) {
        cocos2d::log("json file is not find [%s]", kFileName);
        return false;
    }
    std::string text = files->getStringFromFile(kFileName);
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        cocos2d::log("get json data err!");
        return false;
    }
    // Swapped in only after the checks, so a broken file leaves the empty array in place.
    _document.Swap(doc);
    return true;
}

std::string TextTable::getString(const std::string& key) const
{
    if (!_document.IsArray())
        return {};
    for (const auto& element : _document.GetArray()) {
        if (!element.IsObject())
            continue;
        auto it = element.FindMember(rapidjson::StringRef(key.data(), key.size()));
        // A value that is not a string is passed over, and later objects may still supply the key.
        if (it != element.MemberEnd() && it->value.IsString())
            return std::string(it->value.GetString(), it->value.GetStringLength());
    }
    return {};
}
