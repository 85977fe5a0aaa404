/*
 * Declares a check box widget made of three background and two cross pictures, of which at most
 * one background and one cross are visible at a time. Loading a picture updates size, layout and
 * visibility together, while a change of state only chooses again among the loaded pictures. The
 * selected and pressed flags are separate, so a press changes the background without touching the
 * cross.
 */
#pragma once

#include <functional>
#include <string>

#include "ui/Widget.h"
#include "ui/WidgetImage.h"

namespace cocos2d {
namespace ui {

// A box that a click checks or unchecks. A click reports SELECTED or UNSELECTED to the event
// callback; setSelected from code reports nothing.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    // The first argument is the check box itself, passed as a Ref; the second is the state after
    // the click.
    typedef std::function<void(Ref*, EventType)> ccCheckBoxCallback;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType texType = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType texType = TextureResType::LOCAL);

    // Replaces any earlier callback.
    void addEventListener(const ccCheckBoxCallback& callback);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Same as setSelected, so it doesn't run the callback either.
    void setSelectedState(bool selected) { setSelected(selected); }
    bool getSelectedState() const { return _selected; }

    // Only the normal background gives the natural size; a larger cross doesn't enlarge the box.
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    // Toggles the state and then runs the callback, in that order.
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Has to follow each change of a picture, or the new one keeps a stale size and visibility.
    void afterLoad();
    void showState();

    WidgetImage _backGround;
    WidgetImage _backGroundSelected;
    WidgetImage _frontCross;
    WidgetImage _backGroundDisabled;
    WidgetImage _frontCrossDisabled;
    bool _selected = false;
    // True only between the pressed hook and the next normal or disabled one; it affects the
    // background alone.
    bool _pressed = false;
    ccCheckBoxCallback _eventCallback;
};

} // namespace ui
} // namespace cocos2d
