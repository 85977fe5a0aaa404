// Fuzzes the reading of layout and armature files, and building and playing what they describe.
#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "editor/ActionTimeline.h"
#include "editor/ArmatureData.h"
#include "editor/LayoutBuilder.h"
#include "editor/LayoutParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    cocos2d::setLogHook([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace cocos2d;
    // Both parsers get the same bytes. The armature result is ignored, so a text that fails there
    // is still tried as a layout.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;

    editor::ArmatureFileDesc armatures;
    editor::parseArmatureFile(text, armatures, error);

    auto layout = std::make_shared<editor::LayoutDesc>();
    if (editor::parseLayout(text, *layout, error)) {
        // Whatever string the builder passes, the callback answers with an empty node.
        editor::LayoutBuilder builder([](const std::string&) { return Node::create(); });
        Node* root = builder.build(layout->root);
        // The aliasing pointer points at the timeline member but shares ownership of the whole
        // LayoutDesc, so the description lives as long as anything holds it.
        auto* timeline = cocostudio::timeline::ActionTimeline::create(
            std::shared_ptr<const editor::TimelineDesc>(layout, &layout->timeline));
        timeline->startWithTarget(root);
        timeline->gotoFrameAndPlay(0, true);
        // Eight steps of 0.05 add up to 0.4 seconds of looped play; the jump to frame 3 then
        // happens whatever length the timeline has.
        for (int i = 0; i < 8; ++i)
            timeline->step(0.05f);
        timeline->gotoFrameAndPause(3);
        timeline->stop();
    }
    // No main loop drains the pool here, so autoreleased nodes would pile up from input to input.
    // This runs after a failed parse too, and only once root and timeline are no longer used.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The director owns the texture cache that placeholders for missing pictures live in.
    Director::destroyInstance();
    return 0;
}
