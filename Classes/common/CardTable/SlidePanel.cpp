/*
 * Runs a slide as one action sequence on the node; its last step clears the moving flag and
 * applies the requested visibility, so this object must still exist when the sequence ends.
 */
#include "common/CardTable/SlidePanel.h"

#include "2d/Node.h"
#include "actions/Actions.h"

using namespace cocos2d;

bool SlidePanel::slide(Node* node, bool show)
{
    if (moving || !node)
        return false;
    moving = true;
    shown = show;
    if (show)
        node->setPosition(hiddenAt);
    // A panel being hidden also has to be visible while it moves; the callback turns it off on
    // arrival.
    node->setVisible(true);
    node->runAction(Sequence::create(MoveTo::create(seconds, show ? shownAt : hiddenAt), CallFunc::create([this, node] {
                                         moving = false;
                                         node->setVisible(shown);
                                     }),
                                     nullptr));
    return true;
}
