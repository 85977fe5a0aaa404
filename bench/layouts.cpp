// Reading and building a screen-sized layout, and playing a timeline with many tracks.
#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "editor/ActionTimeline.h"
#include "editor/LayoutBuilder.h"
#include "editor/LayoutParser.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace cocos2d;

namespace {

// A root with `groups` panels of ten marker nodes each, and a position and opacity track for
// every panel over 60 frames.
std::string makeLayout(int groups)
{
    std::string text = R"({"root": {"name": "Scene", "children": [)";
    for (int g = 0; g < groups; ++g) {
        // The comma goes before each element but the first, so the JSON stays valid for one group
        // and for none.
        if (g)
            text += ",";
        // Panel names must be unique, because the tracks below find their target by name. The ten
        // markers repeat their names and tags in every panel, and Node_pos3 cannot be mistaken for
        // the panel Node_3.
        text += R"({"name": "Node_)" + std::to_string(g) + R"(", "tag": )" + std::to_string(100 + g) +
                R"(, "position": [10, 20], "children": [)";
        for (int i = 0; i < 10; ++i) {
            if (i)
                text += ",";
            text += R"({"name": "Node_pos)" + std::to_string(i) + R"(", "tag": )" + std::to_string(1000 + i) +
                    R"(, "position": [)" + std::to_string(i * 7) + R"(, 3], "anchor": [0.5, 0.5], "visible": true})";
        }
        text += "]}";
    }
    text += R"(]}, "timeline": {"fps": 60, "clips": [{"name": "kaishi", "start": 0, "end": 60}], "tracks": [)";
    for (int g = 0; g < groups; ++g) {
        if (g)
            text += ",";
        std::string target = "\"Node_" + std::to_string(g) + "\"";
        // This track ends in a comma because the opacity track of the same panel follows it. Two
        // tracks per panel make 100 for 50 groups.
        text += R"({"target": )" + target + R"(, "property": "position", "frames": [{"frame": 0, "value": [0, 0]},)"
                R"({"frame": 30, "value": [100, 50]}, {"frame": 60, "value": [0, 0]}]},)";
        text += R"({"target": )" + target + R"(, "property": "opacity", "frames": [{"frame": 0, "value": 0},)"
                R"({"frame": 60, "value": 255}]})";
    }
    text += "]}}";
    return text;
}

void BM_ParseLayout(benchmark::State& state)
{
    const std::string text = makeLayout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh layout and error string per pass keep earlier results out of the parse; their
        // construction and destruction are timed with it.
        editor::LayoutDesc layout;
        std::string error;
        bool ok = editor::parseLayout(text, layout, error);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLayout)->Arg(10)->Arg(50);

void BM_BuildLayout(benchmark::State& state)
{
    editor::LayoutDesc layout;
    std::string error;
    editor::parseLayout(makeLayout(static_cast<int>(state.range(0))), layout, error);
    editor::LayoutBuilder builder([](const std::string&) { return Node::create(); });
    for (auto _ : state) {
        Node* root = builder.build(layout.root);
        benchmark::DoNotOptimize(root);
        // Frees the autoreleased tree of this pass; without it the trees would pile up over the
        // run. The teardown is therefore part of the measured time.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Director::destroyInstance();
}
BENCHMARK(BM_BuildLayout)->Arg(10)->Arg(50);

// One frame of a timeline driving two properties of every panel.
void BM_TimelineFrame(benchmark::State& state)
{
    auto layout = std::make_shared<editor::LayoutDesc>();
    std::string error;
    editor::parseLayout(makeLayout(static_cast<int>(state.range(0))), *layout, error);
    editor::LayoutBuilder builder([](const std::string&) { return Node::create(); });
    Node* root = builder.build(layout->root);
    // The root comes back autoreleased, so this reference keeps it alive until the release after
    // the loop.
    root->retain();
    // The aliasing shared_ptr points at the timeline member but shares ownership of the whole
    // LayoutDesc, so the description lives as long as the timeline holds the pointer.
    auto* timeline =
        cocostudio::timeline::ActionTimeline::create(std::shared_ptr<const editor::TimelineDesc>(layout, &layout->timeline));
    timeline->retain();
    timeline->startWithTarget(root);
    // The name must match the clip written by makeLayout. It spans 60 frames at 60 fps, so the
    // looping clip starts over after about 60 steps.
    timeline->play("kaishi", true);
    for (auto _ : state)
        timeline->step(1.0f / 60.0f);
    // The timeline is stopped and let go while its target still exists; the root goes after it.
    timeline->stop();
    timeline->release();
    root->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    Director::destroyInstance();
}
BENCHMARK(BM_TimelineFrame)->Arg(10)->Arg(50);

} // namespace
