/*
 * Asks a question over an owner node and answers through a member function of that owner. show
 * updates a dialog already open on the owner, or else has create build one; init itself attaches
 * the dialog, and the owner's reference then keeps it alive. The owner is held as a plain pointer,
 * without a retain. Touches are held back from onEnter until onExit.
 */
#include "common/PublicUI/UIDialog.h"

#include "base/Director.h"
#include "base/ccLog.h"
#include "common/PublicUI/ModalBox.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;

UIDialog* UIDialog::show(const std::string& text, Node* owner, SEL_CallFuncN callback)
{
    if (owner) {
        // The cast skips a child of another type that happens to carry the same tag.
        if (UIDialog* open = dynamic_cast<UIDialog*>(owner->getChildByTag(kTag))) {
            open->setText(text);
            open->setCallback(callback);
            return open;
        }
    }
    return create(text, owner, callback);
}

UIDialog* UIDialog::create(const std::string& text, Node* owner, SEL_CallFuncN callback)
{
    UIDialog* dialog = new UIDialog();
    if (dialog->init(text, owner, callback)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool UIDialog::init(const std::string& text, Node* owner, SEL_CallFuncN callback)
{
    if (!Node::init())
        return false;
    // The dialog is attached to its owner within init, so without one there is nothing to build;
    // create then deletes the object and returns null.
    if (!owner) {
        log("UIDialog: no owner to show \"%s\" on", text.c_str());
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    modalbox::addBackdrop(this, 3.0f);
    const modalbox::WarningLayout layout = modalbox::addWarningLayout(this, "Node_dialog", "UIDialog");
    layoutRoot = layout.root;
    contentText = layout.text;
    panel = layout.panel;
    // Both buttons share one handler, which tells them apart by tag. A missing panel or button is
    // logged and skipped.
    for (const char* name : {"Button_ok", "Button_cancel"})
        if (ui::Button* button = modalbox::findButton(panel, name, "UIDialog"))
            button->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    setText(text);
    this->callback = callback;
    this->owner = owner;
    // A second dialog goes beneath the one already open.
    const int z = owner->getChildByTag(kTag) ? kZOrder - 1 : kZOrder;
    owner->addChild(this, z, kTag);
    setPosition(visible.width / 2, visible.height / 2);
    return true;
}

void UIDialog::setText(const std::string& text)
{
    if (contentText)
        contentText->setString(text);
}

void UIDialog::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    // ENDED means released over the button; a finger that slid off gives CANCELED and is ignored.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    Node* button = dynamic_cast<Node*>(sender);
    if (button && button->getTag() == kOkTag && owner && callback) {
        (owner->*callback)(this);
        // Members must not be used after the callback: it receives the dialog and may have removed
        // it.
        return;
    }
    removeFromParent();
}

void UIDialog::onEnter()
{
    Node::onEnter();
    modalbox::swallowTouches(this);
}

void UIDialog::onExit()
{
    // onEnter registers a new listener each time, so removing the old one here keeps them from
    // piling up.
    modalbox::releaseTouches(this);
    Node::onExit();
}
