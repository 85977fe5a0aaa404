/*
 * Records which single delegate holds the keyboard and passes typed text and deletions to it.
 * Delegates go through the shared dispatcher to attach, detach and, on destruction, drop out. The
 * record changes before the view or a did...() callback is called, so a callback that asks who is
 * attached gets the new answer.
 */
#include "base/IMEDelegate.h"

#include "base/Director.h"
#include "platform/GLView.h"

namespace cocos2d {

namespace {
void setKeyboardState(bool open)
{
    // Without a view the request is dropped, yet the attachment itself stands.
    if (GLView* view = Director::getInstance()->getOpenGLView())
        view->setIMEKeyboardState(open);
}
} // namespace

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this; }

const std::string& IMEDelegate::getContentText()
{
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string empty;
    return empty;
}

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate)
        return false;
    if (_attached == delegate)
        return true;
    if (!delegate->canAttachWithIME())
        return false;
    // The old holder may refuse, which leaves everything unchanged; otherwise it is told before
    // the new one takes over, and the keyboard is not closed in between.
    if (IMEDelegate* previous = _attached) {
        if (!previous->canDetachWithIME())
            return false;
        _attached = nullptr;
        previous->didDetachWithIME();
    }
    _attached = delegate;
    setKeyboardState(true);
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || _attached != delegate || !delegate->canDetachWithIME())
        return false;
    _attached = nullptr;
    setKeyboardState(false);
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    // Neither canDetachWithIME() nor didDetachWithIME() is called: in the base destructor the
    // derived part is already gone.
    if (delegate && _attached == delegate) {
        _attached = nullptr;
        setKeyboardState(false);
    }
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length)
{
    if (_attached && text && length > 0)
        _attached->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_attached)
        _attached->deleteBackward();
}

} // namespace cocos2d
