#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// Something that takes typed text (a text field). At most one delegate holds the keyboard at a time:
// attaching one detaches the previous holder first.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Takes the keyboard; false when canAttachWithIME() refuses.
    virtual bool attachWithIME();
    // Gives the keyboard back; false when this delegate does not hold it or refuses.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    // UTF-8 text typed while this delegate holds the keyboard.
    virtual void insertText(const char* text, size_t length) { (void)text; (void)length; }
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();

protected:
    IMEDelegate() = default;
};

// Routes typed text to the delegate that holds the keyboard and tells the view to show or hide
// its text input.
class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();
    static IMEDispatcher* getInstance() { return sharedDispatcher(); }

    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    // Called by a delegate's destructor.
    void removeDelegate(IMEDelegate* delegate);
    IMEDelegate* getAttachedDelegate() const { return _attached; }
    bool isAnyDelegateAttachedWithIME() const { return _attached != nullptr; }

    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();

private:
    IMEDelegate* _attached = nullptr;
};

} // namespace cocos2d
