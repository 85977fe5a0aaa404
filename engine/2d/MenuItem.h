#pragma once

#include "2d/Node.h"

#include <functional>
#include <string>

namespace cocos2d {

typedef std::function<void(Ref*)> ccMenuCallback;

// One entry of a Menu: a node that the menu selects while it is pressed and activates when it is
// released over it. Activation runs the callback with the item as sender; a disabled item is
// never selected or activated.
class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);

    bool initWithCallback(const ccMenuCallback& callback);
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }

    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }

    // The item's rectangle in its parent's space.
    Rect rect() const;
    // Whether a point in world (design) coordinates lies on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    std::string getDescription() const override { return "MenuItem"; }

public:
    MenuItem() = default;

protected:

    ccMenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

// A menu item shown by pictures: the normal one, the one while selected and the one while
// disabled (each falls back to the normal picture when not given). The item takes the normal
// picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  const ccMenuCallback& callback);

    bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                              const ccMenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string getDescription() const override { return "MenuItemSprite"; }

public:
    MenuItemSprite() = default;

protected:
    // Replaces one of the three pictures (a child of the item, at its bottom-left corner).
    void replaceImage(Node*& slot, Node* image);
    // Shows exactly the picture that the current state calls for.
    void updateImagesVisibility();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

// A menu item from image files. A file that cannot be found shows the renderer's placeholder that
// names it; an empty name means no picture for that state.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const ccMenuCallback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const ccMenuCallback& callback);

    bool init() override;
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const ccMenuCallback& callback);

    std::string getDescription() const override { return "MenuItemImage"; }

public:
    MenuItemImage() = default;

protected:
};

} // namespace cocos2d
