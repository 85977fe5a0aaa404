#pragma once
#include "common/GrabTable/GrabResultLayer.h"
#include "YE/IYEUISceneCallback.h"

// The San Gong result panel: type names from the text table, the lost mark for a row that did not
// win.
class YEUIResultLayer : public GrabResultLayer {
public:
    static YEUIResultLayer* create();
    YEUIResultLayer();
    void setCallback(IYEUISceneCallback* sceneCallback) { GrabResultLayer::setCallback(sceneCallback); }
};
