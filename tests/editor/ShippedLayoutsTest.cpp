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

// The length check comes first because the subtraction is unsigned: for "a" and ".csb.json" it
// would wrap round to a huge position, and compare would throw.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Binary mode hands over the bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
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
    // The default-made iterator marks the end. With the error_code forms a failed step ends the
    // loop instead of throwing.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        const std::string name = it->path().filename().string();
        std::string error;
        // The name's ending picks the parser; files with other endings are passed over. EXPECT
        // rather than ASSERT lets one run report several bad files.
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

namespace {

// Searches depth first, a node before its children, so of two nodes with one name the first in
// that order is returned. The pointer leads into the given tree and is good just as long as that
// tree lives; no match gives null.
const cocos2d::editor::NodeDesc* findNamed(const cocos2d::editor::NodeDesc& node, const std::string& name)
{
    if (node.name == name)
        return &node;
    for (const auto& child : node.children)
        if (const auto* found = findNamed(child, name))
            return found;
    return nullptr;
}

} // namespace

// The card tables' settlements open over the shown hands: the panel under their rows is solid, so
// no card shows through the text.
TEST(ShippedLayouts, SettlementPanelsAreOpaque)
{
    const struct {
        const char* file;
        const char* panel;
    } panels[] = {{"DDZResultNode", "Panel_bg"}, {"NNResultNode", "Panel_bg"},    {"YEResultNode", "Panel_bg"},
                  {"JinhuaResultNode", "Panel_bg"}, {"SHResultNode", "Panel_bg"}, {"DZResultNode", "ResultKuang"}};
    for (const auto& p : panels) {
        const fs::path path = fs::path(QIX_SOURCE_DIR) / "Resources" / "Csb" / (std::string(p.file) + ".csb.json");
        cocos2d::editor::LayoutDesc layout;
        std::string error;
        // A layout that cannot be read ends the whole test here, so the panels after it in the
        // table go unchecked in that run.
        ASSERT_TRUE(cocos2d::editor::parseLayout(readAll(path), layout, error)) << p.file << ": " << error;
        const cocos2d::editor::NodeDesc* panel = findNamed(layout.root, p.panel);
        ASSERT_NE(panel, nullptr) << p.file;
        EXPECT_TRUE(panel->backgroundColor.has_value()) << p.file;
        // The two fallbacks differ: a missing background opacity counts as 0 and fails, while a
        // missing node opacity counts as 255 and passes.
        EXPECT_EQ(panel->backgroundOpacity.value_or(0), 255) << p.file;
        EXPECT_EQ(panel->opacity.value_or(255), 255) << p.file;
    }
}
