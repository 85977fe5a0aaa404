// Renders a named screen headless (software renderer) and saves the frame as a PNG.
//   render_screen <screen> <out.png> [width height]
#include "DemoScreens.h"

#include "base/Director.h"
#include "renderer/Renderer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace cocos2d;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <screen> <out.png> [width height]\nscreens:", argv[0]);
        for (const auto& n : demo::screenNames())
            std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const int width = argc > 4 ? std::atoi(argv[3]) : 1136;
    const int height = argc > 4 ? std::atoi(argv[4]) : 640;
    Renderer* renderer = Renderer::createSoftware(width, height);
    if (!renderer) {
        std::fprintf(stderr, "cannot create a %d x %d software renderer\n", width, height);
        return 1;
    }
    Director::getInstance()->setRenderer(renderer);
    int rc = 0;
    Node* screen = demo::buildScreen(argv[1], static_cast<float>(width), static_cast<float>(height));
    if (!screen) {
        std::fprintf(stderr, "unknown screen: %s\n", argv[1]);
        rc = 2;
    } else {
        screen->retain();
        renderer->beginFrame();
        screen->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        if (!renderer->saveToPNG(argv[2])) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            rc = 1;
        }
        screen->release();
    }
    Director::getInstance()->setRenderer(nullptr);
    Director::destroyInstance();
    delete renderer;
    return rc;
}
