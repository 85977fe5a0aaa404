/*
 * Builds menu entries and keeps the picture each one shows in step with its state. The create
 * functions lead into a chain of init methods in which file names become sprites, sprites become
 * children of the item, and the callback and state flags are set first because the choice of
 * picture reads them. Selecting, unselecting and enabling change the base class flags and then
 * choose the visible picture again. Activation only runs the callback and leaves flags and
 * pictures as they are.
 */
#include "2d/MenuItem.h"

#include "2d/Sprite.h"

#include <new>

namespace cocos2d {

namespace {

// Runs the given init on a new item and returns it autoreleased, so a caller that wants to keep it
// must retain it or add it to a parent. A failed allocation or init gives null.
template <class T, class F>
T* make(F&& init)
{
    T* item = new (std::nothrow) T();
    if (item && init(item)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// A file's picture; a missing file gives the placeholder that names it, an empty name nothing.
Node* imageFromFile(const std::string& filename)
{
    return filename.empty() ? nullptr : Sprite::create(filename);
}

} // namespace

// ---- MenuItem ----

MenuItem* MenuItem::create() { return create(ccMenuCallback()); }

MenuItem* MenuItem::create(const ccMenuCallback& callback)
{
    return make<MenuItem>([&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback)
{
    if (!Node::init())
        return false;
    // Position places the item's centre: an unscaled 100 by 40 item at (200, 100) covers x 150 to
    // 250 and y 80 to 120.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate()
{
    // Calling an empty std::function throws, so an item without a callback does nothing here.
    if (!_enabled || !_callback)
        return;
    // The callback may remove this item or replace the callback itself.
    retain();
    // Run from the member, the function object and its captures could be destroyed by setCallback
    // in the middle of their own call.
    ccMenuCallback callback = _callback;
    callback(this);
    release();
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

Rect MenuItem::rect() const { return getBoundingBox(); }

// Tests in the item's own space, so scale and rotation of the item and its ancestors count. For a
// 100 by 40 item, local (30, 10) hits and (-1, 10) misses.
bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, ccMenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const ccMenuCallback& callback)
{
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const ccMenuCallback& callback)
{
    return make<MenuItemSprite>([&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const ccMenuCallback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Setting the same picture again must stop here, or the code below would remove it as the old
    // one.
    if (image == slot)
        return;
    if (image) {
        // A node that still has a parent is refused by addChild.
        image->removeFromParent();
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    if (slot)
        removeChild(slot, true);
    // The slot is a plain pointer; the reference that keeps the picture is the one held by the
    // list of children.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(_normalImage, image);
    // This size is the touch area, which the selected and disabled pictures never change.
    setContentSize(_normalImage ? _normalImage->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image); }

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    // Without this, an item disabled while pressed would show its selected picture once enabled
    // again. The base version is called because the pictures are refreshed below anyway.
    if (!enabled && _selected)
        MenuItem::unselected();
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // A disabled item without a disabled picture shows the normal one, even if a selected picture
    // exists.
    Node* shown = _normalImage;
    if (!_enabled && _disabledImage)
        shown = _disabledImage;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image)
            image->setVisible(image == shown);
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create()
{
    return make<MenuItemImage>([](MenuItemImage* item) { return item->init(); });
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage)
{
    return create(normalImage, selectedImage, std::string(), ccMenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const ccMenuCallback& callback)
{
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback)
{
    return make<MenuItemImage>([&](MenuItemImage* item) {
        return item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemImage::init() { return initWithNormalImage(std::string(), std::string(), std::string(), ccMenuCallback()); }

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const ccMenuCallback& callback)
{
    // With names for the first two pictures and an empty third, the disabled slot stays null and a
    // disabled item looks normal.
    return initWithNormalSprite(imageFromFile(normalImage), imageFromFile(selectedImage), imageFromFile(disabledImage),
                                callback);
}

} // namespace cocos2d
