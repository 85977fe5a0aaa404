#pragma once
#include <rapidjson/document.h>

#include <string>

// The texts shown to the player, by key, from "chinese.json": a JSON array of objects mapping keys
// to UTF-8 texts; the first object holding a key gives its text.
class TextTable {
public:
    static TextTable* getInstance();
    static void destroyInstance();

    bool init();
    bool load();

    // The text of `key`; empty when no object has it or the file could not be read.
    std::string getString(const std::string& key) const;

    ~TextTable() = default;

private:
    TextTable() = default;

    rapidjson::Document _document;
};
