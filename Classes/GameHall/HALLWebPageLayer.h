#pragma once

#include "2d/Layer.h"

class HALLWebPageNode;

// Turns a section number of the hall's web pages into a panel; the panel opens the section's
// first page in the browser as it is built.
class HALLWebPageLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(HALLWebPageLayer);
    bool init() override { return cocos2d::Layer::init(); }

    // Sections 0 to 12; any other number does nothing.
    void openSection(int section);
    void present(HALLWebPageNode* panel);
};
