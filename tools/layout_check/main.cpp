// Checks layout (.csb.json) and armature (.ExportJson) files and prints what they describe:
//   layout_check FILE...
// A layout prints its sheets, its node tree (type, name, tag, position) and its clips; an
// armature file its armatures and their animations. The exit status is 1 when any file is
// missing or malformed.
#include "support/PrivateWritablePath.h"
#include "editor/ArmatureData.h"
#include "editor/LayoutParser.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace cocos2d::editor;

namespace {

const char* typeName(NodeType type)
{
    static const char* const names[] = {"Node",      "Sprite",    "Layer",      "Layout",     "Button",
                                        "Text",      "TextField", "TextAtlas",  "TextBMFont", "ImageView",
                                        "CheckBox",  "LoadingBar", "ScrollView", "ListView",  "ProjectNode"};
    // Guards the number of names, not their order: a type inserted in the middle of the enum needs
    // its name at the same place here, as the value is used directly as the index.
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(NodeType::ProjectNode) + 1,
                  "one name per node type");
    return names[static_cast<int>(type)];
}

// Prints one line per node, then its children one level deeper, parents before children and
// siblings in file order. Tag, position and visibility are printed by presence, so a tag of 0
// still shows, while a node that says nothing about visibility is not marked hidden.
void printNode(const NodeDesc& node, int depth)
{
    // An empty string padded to `depth * 2` columns makes the indent; the root is printed at depth
    // 1, two spaces in.
    std::printf("%*s%s \"%s\"", depth * 2, "", typeName(node.type), node.name.c_str());
    if (node.tag)
        std::printf(" tag %d", *node.tag);
    if (node.position)
        std::printf(" at (%g, %g)", node.position->x, node.position->y);
    if (node.type == NodeType::ProjectNode)
        std::printf(" -> %s", node.file.c_str());
    if (node.visible && !*node.visible)
        std::printf(" hidden");
    std::printf("\n");
    for (const NodeDesc& child : node.children)
        printNode(child, depth + 1);
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The length is compared first because the unsigned subtraction would wrap for a text shorter
    // than the suffix. For "a.ExportJson", 12 - 11 = 1, so the comparison starts at the dot.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The file name alone picks the parser: .ExportJson, case included, is read as an armature file
// and any other name as a layout. The description is printed only after the whole text has parsed,
// so a malformed file yields just its error line, on standard output like the rest.
bool check(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("%s: cannot be read\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (endsWith(path, ".ExportJson")) {
        ArmatureFileDesc file;
        if (!parseArmatureFile(text.str(), file, error)) {
            std::printf("%s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        std::printf("%s:\n", path.c_str());
        for (const ArmatureDesc& armature : file.armatures) {
            std::printf("  armature \"%s\"\n", armature.name.c_str());
            for (const ArmatureAnimationDesc& animation : armature.animations)
                std::printf("    animation \"%s\": %zu frames%s\n", animation.name.c_str(), animation.frames.size(),
                            animation.loop ? ", looping" : "");
        }
        return true;
    }
    LayoutDesc layout;
    if (!parseLayout(text.str(), layout, error)) {
        std::printf("%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("%s:\n", path.c_str());
    for (const SheetDesc& sheet : layout.sheets)
        std::printf("  sheet %s\n", sheet.plist.c_str());
    printNode(layout.root, 1);
    std::printf("  timeline: %g fps, last frame %d, %zu tracks\n", layout.timeline.fps, layout.timeline.duration,
                layout.timeline.tracks.size());
    for (const ClipDesc& clip : layout.timeline.clips)
        std::printf("    clip \"%s\" %d-%d\n", clip.name.c_str(), clip.start, clip.end);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    usePrivateWritablePath();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    bool ok = true;
    // check() stands left of && so that it runs for every argument; the other way round, the first
    // bad file would stop the remaining ones from being checked. A wrong call exits with 2, a bad
    // file with 1.
    for (int i = 1; i < argc; ++i)
        ok = check(argv[i]) && ok;
    return ok ? 0 : 1;
}
