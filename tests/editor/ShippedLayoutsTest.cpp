// Every layout and armature file the program ships must read without a fault, so a mistake in
// one shows up here rather than as an empty screen.
#include "editor/ArmatureData.h"
#include "editor/LayoutParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ShippedLayouts, AllReadWithoutFaults)
{
    const fs::path root = fs::path(QIX_SOURCE_DIR) / "Resources";
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        GTEST_SKIP() << "no resources folder";
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        const std::string name = it->path().filename().string();
        std::string error;
        if (endsWith(name, ".csb.json")) {
            cocos2d::editor::LayoutDesc layout;
            EXPECT_TRUE(cocos2d::editor::parseLayout(readAll(it->path()), layout, error))
                << it->path() << ": " << error;
        } else if (endsWith(name, ".ExportJson")) {
            cocos2d::editor::ArmatureFileDesc armatures;
            EXPECT_TRUE(cocos2d::editor::parseArmatureFile(readAll(it->path()), armatures, error))
                << it->path() << ": " << error;
        }
    }
}
