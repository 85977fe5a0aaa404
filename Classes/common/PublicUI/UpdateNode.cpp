/*
 * Shows one of four panels of an update layout, chosen by state, with a progress bar. create and
 * init load the layout and look the widgets up once; afterwards setState and setPercent drive the
 * node, and neither affects the other.
 */
#include "common/PublicUI/UpdateNode.h"

#include "base/ccLog.h"
#include "common/PublicUI/ModalBox.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/LoadingBar.h"

using namespace cocos2d;

namespace {

// A missing panel is only logged; the null is kept, and hideAllPanels and setState step over it.
Node* findPanel(Node* root, const char* name)
{
    Node* panel = root->getChildByName(name);
    if (!panel)
        log("UpdateNode: the layout has no panel \"%s\"", name);
    return panel;
}

} // namespace

// init only stores the owner and does not add the node to it; the caller must add or retain the
// returned node before the autorelease pool drains.
UpdateNode* UpdateNode::create(Node* owner)
{
    UpdateNode* node = new UpdateNode();
    if (node->init(owner)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool UpdateNode::init(Node* owner)
{
    if (!Node::init())
        return false;
    this->owner = owner;
    buildUI();
    return true;
}

// Selects no state: until the first setState the panels stay as the layout has them.
void UpdateNode::buildUI()
{
    layoutRoot = CSLoader::createNode("UpdateNode.csb");
    addChild(layoutRoot);
    startPanel = findPanel(layoutRoot, "Node_start");
    updatePanel = findPanel(layoutRoot, "Node_update");
    failedPanel = findPanel(layoutRoot, "Node_faild");
    finishPanel = findPanel(layoutRoot, "Node_finish");
    startButton = modalbox::findButton(startPanel, "Button_start", "UpdateNode");
    failedButton = modalbox::findButton(failedPanel, "Button_faild", "UpdateNode");
    finishButton = modalbox::findButton(finishPanel, "Button_finish", "UpdateNode");
    for (ui::Button* button : {startButton, failedButton, finishButton})
        if (button)
            button->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    if (updatePanel)
        progressBar = dynamic_cast<ui::LoadingBar*>(updatePanel->getChildByName("LoadingBar_update"));
    if (!progressBar)
        log("UpdateNode: the layout has no loading bar \"LoadingBar_update\"");
}

void UpdateNode::setPercent(float percent)
{
    if (progressBar)
        progressBar->setPercent(percent);
}

void UpdateNode::hideAllPanels()
{
    for (Node* panel : {startPanel, updatePanel, failedPanel, finishPanel})
        if (panel)
            panel->setVisible(false);
}

void UpdateNode::setState(int state)
{
    this->state = state;
    hideAllPanels();
    // The order matches the states, counted from 1: state 2 picks index 1, the update panel. A
    // state outside kStart to kFinished is stored but leaves every panel hidden.
    Node* panels[] = {startPanel, updatePanel, failedPanel, finishPanel};
    if (state >= kStart && state <= kFinished && panels[state - 1])
        panels[state - 1]->setVisible(true);
}

// What the update screen's buttons do is up to the screen that drives the node.
void UpdateNode::onButtonClicked(Ref*, ui::Widget::TouchEventType) {}
