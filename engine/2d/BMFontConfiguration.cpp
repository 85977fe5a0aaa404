/*
 * Reads a text .fnt description into line metrics, page files, glyphs and kerning pairs. load
 * finds the file and hands its text to parse, which splits each line into a tag and fields and
 * stores them by tag. Page names are turned into paths after a successful parse.
 */
#include "2d/BMFontConfiguration.h"

#include "platform/FileUtils.h"

#include <cstdlib>
#include <sstream>

namespace cocos2d {

namespace {

// key=value pairs of one line; quoted values may hold spaces.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag)
{
    // For the line: char id=65 x=10, the tag is "char" and the map holds id as "65" and x as "10".
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    tag = line.substr(0, i);
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ')
            ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without an equals sign is dropped; so is the empty key left by trailing blanks or
        // a carriage return.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            // A quote that is not closed takes the rest of the line as its value.
            value = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty())
            out[key] = value;
    }
    return out;
}

float num(const std::map<std::string, std::string>& f, const char* key)
{
    auto it = f.find(key);
    // A missing key and a value that does not start with a number both read as 0.
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

} // namespace

bool BMFontConfiguration::parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string tag;
        auto f = fields(line, tag);
        if (tag == "common") {
            lineHeight = num(f, "lineHeight");
            base = num(f, "base");
        } else if (tag == "page") {
            // A page line without a file stores an empty name, which load leaves untouched.
            pages[static_cast<int>(num(f, "id"))] = f["file"];
        } else if (tag == "char") {
            const float id = num(f, "id");
            // Checked before the cast, since converting a negative float to unsigned is undefined.
            // A float holds whole numbers exactly up to 16777216, well above this limit.
            if (id < 0 || id > 0x10FFFF)
                continue;
            Glyph g;
            g.rect = Rect(num(f, "x"), num(f, "y"), num(f, "width"), num(f, "height"));
            g.xOffset = num(f, "xoffset");
            g.yOffset = num(f, "yoffset");
            g.xAdvance = num(f, "xadvance");
            g.page = static_cast<int>(num(f, "page"));
            glyphs[static_cast<unsigned>(id)] = g;
        } else if (tag == "kerning") {
            // The pair is ordered: an amount for A then V does not apply to V then A.
            kerning[{static_cast<unsigned>(num(f, "first")), static_cast<unsigned>(num(f, "second"))}] =
                num(f, "amount");
        }
    }
    return !glyphs.empty() && lineHeight > 0;
}

bool BMFontConfiguration::load(const std::string& fntFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fntFile))
        return false;
    const std::string path = files->fullPathForFilename(fntFile);
    if (!parse(files->getStringFromFile(path)))
        return false;
    // The slash stays in the folder part: "fonts/a.fnt" gives "fonts/", and page "a.png" becomes
    // "fonts/a.png". Without a slash the folder is empty and the name stays as it was.
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (auto& page : pages)
        if (!page.second.empty() && !FileUtils::isAbsolutePath(page.second))
            page.second = dir + page.second;
    return true;
}

} // namespace cocos2d
