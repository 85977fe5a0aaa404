/*
 * Checks two widgets on the owner layer. The update node must show the one panel that matches its
 * state and pass a percentage on to its loading bar. The scroll view must report touches through
 * its three callbacks, which here append a letter each to a string, so both their order and their
 * number can be compared.
 */
#include "PublicUIFixture.h"

#include "common/PublicUI/CallbackScrollView.h"
#include "common/PublicUI/UpdateNode.h"
#include "ui/LoadingBar.h"

using namespace cocos2d;

class UpdateNodeTest : public PublicUITest {};

TEST_F(UpdateNodeTest, EachStateShowsItsOwnPanelOnly)
{
    UpdateNode* node = UpdateNode::create(owner);
    ASSERT_NE(node, nullptr);
    owner->addChild(node);
    const char* const panels[] = {"Node_start", "Node_update", "Node_faild", "Node_finish"};
    // Panel i belongs to state i + 1, so state 3 shows only Node_faild; 0, 5 and -1 match no panel
    // and hide all four.
    for (int state : {1, 2, 3, 4, 0, 5, -1}) {
        SCOPED_TRACE(state);
        node->setState(state);
        EXPECT_EQ(node->getState(), state);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(HeadlessHarness::find(node, std::string("UpdateNode/") + panels[i])->isVisible(), state == i + 1)
                << panels[i];
    }
    // The state is still -1 here, so the bar takes its value while its panel is hidden.
    node->setPercent(42);
    auto* bar = dynamic_cast<ui::LoadingBar*>(HeadlessHarness::find(node, "UpdateNode/Node_update/LoadingBar_update"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 42);
    EXPECT_FALSE(logged("the layout has no"));
}

TEST_F(UpdateNodeTest, CallbackScrollViewReportsTheTouchesItHandles)
{
    CallbackScrollView* view = CallbackScrollView::create();
    view->setAnchorPoint(Vec2(0, 0));
    view->setContentSize(Size(300, 200));
    view->setInnerContainerSize(Size(300, 600));
    view->setPosition(Vec2(100, 100));
    view->setTouchEnabled(true);
    owner->addChild(view);
    std::string calls;
    view->onTouchBeganCallback = [&calls] { calls += "b"; };
    view->onTouchMovedCallback = [&calls] { calls += "m"; };
    view->onTouchEndedCallback = [&calls] { calls += "e"; };
    harness->step();
    const float top = view->getInnerContainerPosition().y;

    harness->drag(Vec2(250, 150), Vec2(250, 250), 2);
    harness->step();
    // One touch down, the two moves of the drag, one release.
    EXPECT_EQ(calls, "bmme");
    // A drag scrolls the content like any scroll view.
    EXPECT_NE(view->getInnerContainerPosition().y, top);

    calls.clear();
    harness->tap(Vec2(600, 500)); // outside the view
    harness->step();
    EXPECT_EQ(calls, "");
}
