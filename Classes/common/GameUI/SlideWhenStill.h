#pragma once
// The card tables' slide-in panels drop a request that comes while they slide. A table whose turn
// must not lose its panel asks through this instead: at once when the panel is still, otherwise
// again every 50 ms until it is. A newer request replaces one still waiting, so the latest wins.
#include <functional>

namespace cocos2d {
class Node;
}

// The waiting request runs as an action of `runner` tagged `retryTag`; stopping the runner's
// actions drops it.
void slideWhenStill(cocos2d::Node* runner, int retryTag, std::function<bool()> sliding, std::function<void()> slide);
