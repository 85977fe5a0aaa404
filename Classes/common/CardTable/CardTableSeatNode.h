#pragma once
// One seat of a five-seat card table: name and address, an action prompt that fades, the mask of
// a seat out of the hand, the draining turn clock with its last-seconds ticks and the chip that
// flies to the seat's bet label.  The tables differ in the layout, the prompt pictures and rule,
// and the tick sound.
#include "2d/Node.h"
#include "common/GameUI/TurnClock.h"

#include <string>

namespace cocos2d {
class ProgressTimer;
class Sprite;
namespace ui {
class Text;
}
} // namespace cocos2d

class CardTableSeatNode : public cocos2d::Node {
public:
    struct Style {
        const char* layout;
        const char* const* prompts; // prompt pictures by kind
        int promptCount;
        const char* tickSound;
    };
    static constexpr float kPromptFade = 3.0f;
    static constexpr float kNameHidden = 2.5f;
    static constexpr float kChipFlight = 0.2f;

    ~CardTableSeatNode() override;
    bool init() override;

    // The player's name on the seat's label; the node itself keeps no name (seats are never found
    // by name).
    void setName(const std::string& text) override;
    void setAddress(const std::string& text);
    // 0 hidden; 1 shown; 2 shown out of the hand (how is the game's); other values nothing.
    virtual void setState(int state);
    // The game's prompt rule; a kind outside its table changes nothing.
    virtual void showPrompt(int kind) = 0;
    void setOutMark(bool shown);
    // A clock of no time, a negative one or one that is not a number shows nothing.
    void startClock(float seconds, bool tick);
    void stopClock();
    // The seat empty: no texts, prompt, mask, clock or chip in flight.
    void reset();
    // A chip flies from the clock's place to `target`, a position in the node's parent.
    void flyChip(const cocos2d::Vec2& target);

    bool isClockRunning() const { return clock.isRunning(); }
    const TurnClock& getClock() const { return clock; }
    cocos2d::ProgressTimer* getClockTimer() const { return clockTimer; }
    cocos2d::Sprite* getPromptSprite() const { return promptSprite; }
    cocos2d::Sprite* getMaskSprite() const { return maskSprite; }
    cocos2d::ui::Text* getNameText() const;

protected:
    explicit CardTableSeatNode(const Style& style) : style(style) {}
    bool isPromptKind(int kind) const { return kind >= 0 && kind < style.promptCount; }
    // The prompt picture at full opacity, fading over 3 s or staying.
    void showPromptImage(int kind, bool fade);
    void hidePrompt();
    // The name hides at once and shows again 2.5 s later.
    void hideNameForAWhile();
    void setNameShown(bool shown);

private:
    void clockStep(float dt);
    void applyClockColour();

    Style style;
    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* promptSprite = nullptr;
    // The prompt's box as laid out; a missing picture's stand-in keeps it rather than its own size.
    cocos2d::Size promptSize;
    cocos2d::Sprite* maskSprite = nullptr;
    cocos2d::Node* clockAnchor = nullptr;
    cocos2d::ProgressTimer* clockTimer = nullptr;
    TurnClock clock;
    bool tickSound = false;
};
