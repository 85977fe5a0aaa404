/*
 * Checks how the modal boxes of the public UI share one owner node: which box is on top, which one
 * gets a tap, what its OK and cancel buttons run and when the box goes away. A test creates boxes
 * on the owner, steps the harness, taps buttons found by their layout path and then reads the
 * calls the owner recorded. Boxes are told apart by tag: 999 for the dialog that show reuses, and
 * numbers counting down from 50000 for warnings.
 */
#include "PublicUIFixture.h"

#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

const SEL_CallFuncN kFirst = callfuncN_selector(TestOwner::onFirst);
const SEL_CallFuncN kSecond = callfuncN_selector(TestOwner::onSecond);

// The layout path is built from the panel and button names, and a node that is missing or is no
// button gives null.
ui::Button* buttonOf(Node* box, const std::string& panel, const std::string& name)
{
    return dynamic_cast<ui::Button*>(HeadlessHarness::find(box, "UIWarning/" + panel + "/" + name));
}

std::string textOf(Node* box)
{
    auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(box, "UIWarning/Text_context"));
    // A missing label gives a marker text, so a failure can be told from a label that is empty.
    return text ? text->getString() : "<none>";
}

} // namespace

class DialogTest : public PublicUITest {};

TEST_F(DialogTest, ShowReusesTheOpenDialogWithTheSecondTextAndCallback)
{
    UIDialog* first = UIDialog::show("leave the game?", owner, kFirst);
    ASSERT_NE(first, nullptr);
    UIDialog* second = UIDialog::show("leave the hall?", owner, kSecond);
    harness->step();
    EXPECT_EQ(second, first);
    EXPECT_EQ(owner->getChildrenCount(), 1);
    EXPECT_EQ(first->getTag(), 999);
    EXPECT_EQ(first->getLocalZOrder(), 30000);
    EXPECT_EQ(textOf(first), "leave the hall?");
    EXPECT_EQ(first->getPosition(), Vec2(568, 320));

    // OK runs the second callback with the dialog and leaves it open; a second OK runs it again.
    ui::Button* ok = buttonOf(first, "Node_dialog", "Button_ok");
    ASSERT_NE(ok, nullptr);
    tap(ok);
    tap(ok);
    EXPECT_TRUE(owner->firstCalls.empty());
    // The recorder keeps the node each call was given, so this checks both the count and that the
    // sender is the dialog, not the button.
    EXPECT_EQ(owner->secondCalls, (std::vector<Node*>{first, first}));
    EXPECT_EQ(owner->getChildByTag(999), first);
}

TEST_F(DialogTest, OnlyItsOwnPanelShowsAndAllButtonsAreThere)
{
    UIDialog* dialog = UIDialog::create("question", owner, kFirst);
    UIWarning* warning = UIWarning::create("message", owner);
    harness->step();
    EXPECT_TRUE(HeadlessHarness::find(dialog, "UIWarning/Node_dialog")->isVisible());
    EXPECT_FALSE(HeadlessHarness::find(dialog, "UIWarning/Node_warning")->isVisible());
    EXPECT_TRUE(HeadlessHarness::find(warning, "UIWarning/Node_warning")->isVisible());
    EXPECT_FALSE(HeadlessHarness::find(warning, "UIWarning/Node_dialog")->isVisible());
    EXPECT_EQ(buttonOf(dialog, "Node_dialog", "Button_ok")->getTag(), 100);
    EXPECT_NE(buttonOf(dialog, "Node_dialog", "Button_cancel")->getTag(), 100);
    EXPECT_NE(buttonOf(warning, "Node_warning", "Button_ok"), nullptr);
    EXPECT_FALSE(logged("the layout has no"));
}

TEST_F(DialogTest, CancelAndOkWithoutCallbackCloseTheDialog)
{
    struct Case {
        const char* button;
        SEL_CallFuncN callback;
    };
    // Cancel gets a callback that must stay unused, while OK gets none and must fall back to
    // closing. The first round has to leave no dialog, or show would reuse it in the second.
    for (const Case& c : {Case{"Button_cancel", kFirst}, Case{"Button_ok", nullptr}}) {
        SCOPED_TRACE(c.button);
        UIDialog* dialog = UIDialog::show("question", owner, c.callback);
        harness->step();
        tap(buttonOf(dialog, "Node_dialog", c.button));
        EXPECT_EQ(owner->getChildByTag(999), nullptr);
        EXPECT_TRUE(owner->firstCalls.empty());
    }
}

TEST_F(DialogTest, ADialogCreatedOverAnOpenOneLiesBeneathIt)
{
    UIDialog* open = UIDialog::create("first", owner, kFirst);
    UIDialog* later = UIDialog::create("second", owner, kSecond);
    harness->step();
    EXPECT_EQ(open->getLocalZOrder(), 30000);
    // create doesn't reuse a dialog as show does; the newcomer goes one z-order lower, 30000 and
    // then 29999.
    EXPECT_EQ(later->getLocalZOrder(), 29999);
    // Both OK buttons lie at the same place: the open dialog's is hit.
    tap(buttonOf(open, "Node_dialog", "Button_ok"));
    EXPECT_EQ(owner->firstCalls.size(), 1u);
    EXPECT_TRUE(owner->secondCalls.empty());
}

TEST_F(DialogTest, WarningsStackDownwardsFromTheTopTag)
{
    UIWarning* first = UIWarning::create("first", owner);
    UIWarning* second = UIWarning::create("second", owner);
    UIWarning* third = UIWarning::create("third", owner);
    harness->step();
    // Tag and z-order are the same number, so a warning's tag also tells its place in the stack.
    for (auto [warning, tag] : {std::pair{first, 50000}, std::pair{second, 49999}, std::pair{third, 49998}}) {
        EXPECT_EQ(warning->getTag(), tag);
        EXPECT_EQ(warning->getLocalZOrder(), tag);
    }
    // The first is on top: its OK takes the tap at the shared place.
    tap(buttonOf(first, "Node_warning", "Button_ok"));
    EXPECT_EQ(owner->getChildByTag(50000), nullptr);
    EXPECT_EQ(owner->getChildByTag(49999), second);

    // The next one takes 50000 again and lies above the remaining two.
    UIWarning* fourth = UIWarning::create("fourth", owner);
    harness->step();
    EXPECT_EQ(fourth->getTag(), 50000);
    tap(buttonOf(fourth, "Node_warning", "Button_ok"));
    EXPECT_EQ(owner->getChildByTag(50000), nullptr);
    // Closing the top one doesn't renumber the others: they keep 49999 and 49998.
    EXPECT_EQ(owner->getChildByTag(49999), second);
    EXPECT_EQ(owner->getChildByTag(49998), third);
}

TEST_F(DialogTest, WarningOkWithACallbackRunsItAndStays)
{
    UIWarning* warning = UIWarning::create("connection lost", owner, kFirst);
    harness->step();
    tap(buttonOf(warning, "Node_warning", "Button_ok"));
    tap(buttonOf(warning, "Node_warning", "Button_ok"));
    EXPECT_EQ(owner->firstCalls, (std::vector<Node*>{warning, warning}));
    EXPECT_EQ(owner->getChildByTag(50000), warning);
}

TEST_F(DialogTest, PressOnAButtonAndReleaseOutsideDoesNothing)
{
    struct Case {
        bool dialog;
        const char* panel;
        const char* button;
    };
    for (const Case& c : {Case{true, "Node_dialog", "Button_ok"}, Case{true, "Node_dialog", "Button_cancel"},
                          Case{false, "Node_warning", "Button_ok"}}) {
        SCOPED_TRACE(c.button);
        // Both kinds get a callback, so a release that still counted as a click would show in
        // firstCalls.
        Node* box = c.dialog ? static_cast<Node*>(UIDialog::create("question", owner, kFirst))
                             : static_cast<Node*>(UIWarning::create("message", owner, kFirst));
        harness->step();
        harness->touchBegan(centreOf(buttonOf(box, c.panel, c.button)));
        harness->touchMoved(Vec2(1000, 600));
        harness->touchEnded(Vec2(1000, 600));
        harness->step();
        EXPECT_EQ(box->getParent(), owner);
        EXPECT_TRUE(owner->firstCalls.empty());
        // The box has to go before the next case, since a new dialog would lie beneath it and the
        // old one would take the press.
        box->removeFromParent();
    }
}

TEST_F(DialogTest, ATouchOutsideTheBoxReachesNothingBelow)
{
    int clicks = 0;
    ui::Button* below = addButtonBelow(Vec2(60, 40), &clicks);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        Node* box = kind == 0 ? static_cast<Node*>(UIDialog::create("question", owner, kFirst))
                              : static_cast<Node*>(UIWarning::create("message", owner));
        harness->step();
        tap(below);
        EXPECT_EQ(clicks, 0);
        box->removeFromParent();
        harness->step();
        // The same tap now counts once, which shows that the box, not a misplaced button, held
        // back the first one.
        tap(below);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
}

TEST_F(DialogTest, NoOwnerGivesNoBox)
{
    EXPECT_EQ(UIDialog::show("question", nullptr, kFirst), nullptr);
    EXPECT_EQ(UIWarning::create("message", nullptr), nullptr);
    EXPECT_TRUE(logged("no owner"));
}

TEST_F(DialogTest, AFloodOfWarningsKeepsAFewAndTheWayOut)
{
    UIWarning* exit = UIWarning::create("table closed", owner, kFirst);
    UIWarning* repeat = UIWarning::create("low balance", owner);
    EXPECT_EQ(UIWarning::create("low balance", owner), repeat) << "a repeat shows nothing new";
    EXPECT_NE(UIWarning::create("table closed", owner), exit) << "same text, other OK action";
    // Each text is different, so the rule about repeats can't be what limits the number.
    for (int i = 0; i < 2000; ++i)
        UIWarning::create("message " + std::to_string(i), owner);
    harness->step();

    int shown = 0;
    // A child that is a UIWarning adds 1 and another kind adds 0.
    for (Node* child : owner->getChildren())
        shown += dynamic_cast<UIWarning*>(child) != nullptr;
    EXPECT_EQ(shown, UIWarning::kMostShown);
    EXPECT_EQ(exit->getParent(), owner) << "the warning that leaves the game stays";
    EXPECT_NE(owner->getChildByTag(UIWarning::kTopTag), nullptr);
    // Tags run down from kTopTag, so with a limit of 5 the lowest would be kTopTag - 4, and
    // kTopTag - 5 has to be free.
    EXPECT_EQ(owner->getChildByTag(UIWarning::kTopTag - UIWarning::kMostShown), nullptr);
}
