#include "common/GameUI/SlideWhenStill.h"

#include "2d/Node.h"
#include "actions/Actions.h"

#include <utility>

using namespace cocos2d;

void slideWhenStill(Node* runner, int retryTag, std::function<bool()> sliding, std::function<void()> slide)
{
    if (!runner)
        return;
    runner->stopAllActionsByTag(retryTag);
    if (!sliding()) {
        slide();
        return;
    }
    // A slide lasts 0.2 to 0.3 s; look again shortly after the running one may have ended.
    auto again = [runner, retryTag, sliding = std::move(sliding), slide = std::move(slide)] {
        slideWhenStill(runner, retryTag, sliding, slide);
    };
    Action* retry = Sequence::create(DelayTime::create(0.05f), CallFunc::create(std::move(again)), nullptr);
    retry->setTag(retryTag);
    runner->runAction(retry);
}
