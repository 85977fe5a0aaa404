/*
 * Feeds JSON text to parseLayout and checks both outcomes: a malformed layout must give false and
 * an error that names the place of the fault, a valid one must fill a LayoutDesc with sorted keys
 * and default values. The faulty inputs form one table run by a single loop, so a new fault needs
 * just a new row. A fresh LayoutDesc and error string per parse keep one case from seeing what
 * another left.
 */
#include "editor/LayoutParser.h"

#include <gtest/gtest.h>

using namespace cocos2d::editor;

TEST(LayoutParser, RejectsMalformedLayoutsNamingTheFault)
{
    struct Case {
        std::string text;
        std::string error;
    };
    // Nests one level more than the limit allows. With a limit of 2 the loop would run three times
    // and give three nodes with child lists plus the innermost {}, which then sits at depth 3
    // below the root's 0.
    std::string deep = R"({"root": )";
    for (int i = 0; i <= kMaxLayoutDepth; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    // Must close as many levels as were opened, or the text would fail as broken JSON instead of
    // for its depth.
    for (int i = 0; i <= kMaxLayoutDepth; ++i)
        deep += "]}";
    deep += "}";

    const Case cases[] = {
        {"[]", "the layout must be an object"},
        {"{}", "root: missing"},
        {R"({"root": {"type": "Widget"}})", "root/type: unknown node type"},
        {R"({"root": {"opacity": 300}})", "root/opacity: integer out of range"},
        {R"({"root": {"position": [1]}})", "root/position: not a pair of numbers"},
        {R"({"root": {"size": [-1, 2]}})", "root/size: negative size"},
        {R"({"root": {"children": [{"color": [1, 2, 256]}]}})", "root/children[0]/color: colour parts"},
        {R"({"root": {"type": "ProjectNode"}})", "root/file: a ProjectNode needs"},
        {R"({"root": {"type": "Sprite", "image": {"frame": "a", "file": "b"}}})", "root/image: an image needs exactly"},
        {R"({"root": {"type": "TextAtlas", "startChar": "ab"}})", "root/startChar: must be one character"},
        {R"({"root": {}, "sheets": "a.plist"})", "sheets: not an array"},
        {R"({"root": {}, "timeline": {"fps": 0}})", "timeline/fps: frame rate must be above 0"},
        {R"({"root": {}, "timeline": {"clips": [{"name": "a", "start": 5, "end": 4}]}})",
         "timeline/clips[0]: a clip ends before it starts"},
        {R"({"root": {}, "timeline": {"tracks": [{"property": "size", "frames": []}]}})",
         "timeline/tracks[0]/property: not one of the allowed words"},
        {R"({"root": {}, "timeline": {"tracks": [{"property": "visible", "frames": [{"frame": 1, "value": 1}]}]}})",
         "timeline/tracks[0]/frames[0]/value: not true or false"},
        {R"({"root": {}, "timeline": {"tracks": [{"property": "opacity", "frames": [{"value": 1}]}]}})",
         "timeline/tracks[0]/frames[0]/frame: missing"},
        {deep, "nodes nested too deeply"},
    };
    for (const Case& c : cases) {
        LayoutDesc layout;
        std::string error;
        EXPECT_FALSE(parseLayout(c.text, layout, error)) << c.text;
        // The table holds just a part of the message, so the search accepts any text around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(LayoutParser, SortsKeyframesAndDerivesTheDuration)
{
    // The keys stand in descending order, 30 before 4, so the sort shows. Duration and fps are
    // left out on purpose, to be filled in by the parser.
    const char* text = R"({
        "root": {"type": "Panel", "children": [{"type": "Button", "tag": 7, "normal": {"file": "b.png"}}]},
        "timeline": {"tracks": [{"target": "a", "property": "opacity",
                                 "frames": [{"frame": 30, "value": 0}, {"frame": 4, "value": 9, "tween": false}]}]}
    })";
    LayoutDesc layout;
    std::string error;
    ASSERT_TRUE(parseLayout(text, layout, error)) << error;
    EXPECT_EQ(layout.root.type, NodeType::Layout);
    ASSERT_EQ(layout.root.children.size(), 1u);
    EXPECT_EQ(layout.root.children[0].tag, 7);
    EXPECT_EQ(layout.root.children[0].normal.source, ImageRef::Source::File);
    // Taken from the highest key, frame 30, not from the key written last.
    EXPECT_EQ(layout.timeline.duration, 30);
    EXPECT_FLOAT_EQ(layout.timeline.fps, 60.0f);
    const auto& frames = layout.timeline.tracks[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame, 4);
    // The tween flag must travel with its key when sorted; frame 30 names none and gets true.
    EXPECT_FALSE(frames[0].tween);
    EXPECT_TRUE(frames[1].tween);
}
