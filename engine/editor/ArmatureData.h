#pragma once
#include "editor/LayoutDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
namespace editor {

struct ArmatureFrameDesc {
    ImageRef image;
    float duration = 0.1f; // seconds
};

// A named animation: pictures shown one after the other, each for its own time.
struct ArmatureAnimationDesc {
    std::string name;
    bool loop = true; // what play() does when the caller leaves it to the animation
    std::vector<ArmatureFrameDesc> frames;
};

struct ArmatureDesc {
    std::string name;
    std::optional<Size> size; // the content size; else the first picture's size
    std::vector<ArmatureAnimationDesc> animations;
};

struct ArmatureFileDesc {
    std::vector<SheetDesc> sheets;
    std::vector<ArmatureDesc> armatures;
};

// Reads an armature file (docs/layouts.md); `error` names the first fault and where it is.
bool parseArmatureFile(const std::string& text, ArmatureFileDesc& out, std::string& error);

} // namespace editor
} // namespace cocos2d
