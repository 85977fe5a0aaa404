// Renders a named screen headless (software renderer, design size) and saves a frame as a PNG.
//   render_screen <screen> <out.png> [width height [frames]]
// The screen runs as the director's scene for the given number of frames (default 1) first, so
// entering, timers and actions have taken effect.
#include "support/PrivateWritablePath.h"
#include "DemoScreens.h"

#include "2d/Scene.h"
#include "platform/HeadlessHarness.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace cocos2d;

int main(int argc, char** argv)
{
    usePrivateWritablePath();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <screen> <out.png> [width height [frames]]\nscreens:", argv[0]);
        for (const auto& n : demo::screenNames())
            std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const int width = argc > 4 ? std::atoi(argv[3]) : 1136;
    const int height = argc > 4 ? std::atoi(argv[4]) : 640;
    const int frames = argc > 5 ? std::atoi(argv[5]) : 1;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || frames < 1 || frames > 100000) {
        std::fprintf(stderr, "bad size or frame count\n");
        return 2;
    }
    HeadlessHarness::Options options;
    options.designSize = Size(static_cast<float>(width), static_cast<float>(height));
    options.frameSize = options.designSize;
    options.draw = true;
    HeadlessHarness harness(options);
    if (!harness.renderer()) {
        std::fprintf(stderr, "cannot create a %d x %d software renderer\n", width, height);
        return 1;
    }
    Scene* scene = demo::buildScreen(argv[1], static_cast<float>(width), static_cast<float>(height));
    if (!scene) {
        std::fprintf(stderr, "unknown screen: %s\n", argv[1]);
        return 2;
    }
    harness.runScene(scene);
    harness.steps(frames);
    if (!harness.saveFrame(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
