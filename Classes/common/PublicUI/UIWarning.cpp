/*
 * Builds message boxes on an owner and keeps their number bounded. create first looks among the
 * owner's shown boxes for the same message and action, then has makeRoom close old ones, and only
 * then builds a box, whose init adds itself to the owner. A click on OK goes through
 * onButtonClicked to the owner's callback or removes the box.
 */
#include "common/PublicUI/UIWarning.h"

#include "base/Director.h"
#include "base/ccLog.h"
#include "common/PublicUI/ModalBox.h"
#include "platform/SystemBrowser.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {
// Shared by all owners and only counted up, so a higher order means a younger box.
unsigned long long nextOrder = 0;
} // namespace

std::vector<UIWarning*> UIWarning::shownOn(Node* owner)
{
    std::vector<UIWarning*> shown;
    // Four tags, 50000 to 49997, for at most three boxes: all three are still found when another
    // child holds one of the tags.
    for (int tag = kTopTag; tag >= kTopTag - kMostShown; --tag)
        if (auto* warning = dynamic_cast<UIWarning*>(owner->getChildByTag(tag)))
            shown.push_back(warning);
    return shown;
}

void UIWarning::makeRoom(Node* owner)
{
    std::vector<UIWarning*> shown = shownOn(owner);
    while (static_cast<int>(shown.size()) >= kMostShown) {
        // Plain messages go before those whose OK leaves the screen, each kind oldest first.
        const auto rank = [](const UIWarning* w) { return std::make_pair(w->callback != nullptr, w->order); };
        // False sorts before true: when box 1 has a callback and boxes 2 and 3 are plain, the
        // ranks are (true, 1), (false, 2) and (false, 3), and box 2 is closed.
        const auto oldest = std::min_element(shown.begin(), shown.end(),
                                             [&](const UIWarning* a, const UIWarning* b) { return rank(a) < rank(b); });
        log("UIWarning: more than %d warnings; closing \"%s\"", kMostShown, (*oldest)->message.c_str());
        (*oldest)->removeFromParent();
        shown.erase(oldest);
    }
}

UIWarning* UIWarning::create(const std::string& text, Node* owner, SEL_CallFuncN callback)
{
    if (owner) {
        // Compares the text given at creation, which setText leaves unchanged. The search precedes
        // makeRoom so that a repeat closes nothing.
        for (UIWarning* shown : shownOn(owner))
            if (shown->message == text && shown->callback == callback)
                return shown;
        makeRoom(owner);
    }
    UIWarning* warning = new UIWarning();
    if (warning->init(text, owner, callback)) {
        warning->autorelease();
        return warning;
    }
    delete warning;
    return nullptr;
}

bool UIWarning::init(const std::string& text, Node* owner, SEL_CallFuncN callback)
{
    if (!Node::init())
        return false;
    if (!owner) {
        log("UIWarning: no owner to show \"%s\" on", text.c_str());
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    modalbox::addBackdrop(this, 3.0f);
    const modalbox::WarningLayout layout = modalbox::addWarningLayout(this, "Node_warning", "UIWarning");
    layoutRoot = layout.root;
    contentText = layout.text;
    panel = layout.panel;
    if (ui::Button* ok = modalbox::findButton(panel, "Button_ok", "UIWarning"))
        ok->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    setText(text);
    this->callback = callback;
    this->owner = owner;
    message = text;
    order = ++nextOrder;
    int tag = kTopTag;
    // A tag freed by a closed box is taken again: with 50000 gone and 49999 left, the next box
    // gets 50000 and lies on top. So age is read from order, not from the tag.
    while (owner->getChildByTag(tag))
        --tag;
    owner->addChild(this, tag, tag);
    setPosition(visible.width / 2, visible.height / 2);
    return true;
}

void UIWarning::setText(const std::string& text)
{
    if (contentText)
        contentText->setString(text);
}

void UIWarning::addCopyButton(const std::string& title, const std::string& clipboardText)
{
    auto* ok = panel ? dynamic_cast<ui::Button*>(panel->getChildByName("Button_ok")) : nullptr;
    if (!ok || panel->getChildByTag(kCopyTag))
        return;
    auto* copy = dynamic_cast<ui::Button*>(ok->clone());
    if (!copy)
        return;
    copy->setName("Button_copy");
    copy->setTag(kCopyTag);
    copy->setTitleText(title);
    const Vec2 middle = ok->getPosition();
    ok->setPosition(Vec2(middle.x - 120, middle.y));
    copy->setPosition(Vec2(middle.x + 120, middle.y));
    // Replaces any listener the clone brought along, so this button does not act as OK; the text
    // is captured by value and outlives the call.
    copy->addTouchEventListener([clipboardText](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED)
            copyToClipboard(clipboardText);
    });
    panel->addChild(copy);
}

void UIWarning::onButtonClicked(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    if (owner && callback) {
        (owner->*callback)(this);
        // The callback may have removed the box, so nothing may touch its members from here on.
        return;
    }
    removeFromParent();
}

void UIWarning::onEnter()
{
    Node::onEnter();
    modalbox::swallowTouches(this);
}

void UIWarning::onExit()
{
    modalbox::releaseTouches(this);
    Node::onExit();
}
