/*
 * Draws a blinking caret beside a text field and filters what is typed into it. The field's events
 * drive it: gaining the keyboard or changing the text leads through updateCursor to getCursorX,
 * which first cleans the text and then measures it. Placing the caret therefore also changes the
 * field. The caret has no position inside the text; it stands at the end.
 */
#include "GameHall/CursorTextField.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "actions/ActionFade.h"
#include "actions/ActionInterval.h"
#include "actions/ActionRepeat.h"
#include "actions/ActionSequence.h"
#include "renderer/Texture2D.h"

#include <regex>
#include <vector>

using namespace cocos2d;

CursorTextField* CursorTextField::create(ui::TextField* target, const std::string& fontName, int fontSize)
{
    auto* node = new CursorTextField();
    if (node->init(target, fontName, fontSize)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CursorTextField::init(ui::TextField* field, const std::string& font, int size)
{
    if (!Node::init() || !field)
        return false;
    setTarget(field, font, size);
    initCursor();
    // The field keeps a callback to this node and the node keeps a bare pointer to the field, so
    // the two must live equally long.
    target->addEventListener([this](Ref* sender, ui::TextField::EventType type) { onTextFieldEvent(sender, type); });
    return true;
}

void CursorTextField::setTarget(ui::TextField* field, const std::string& font, int size)
{
    target = field;
    fontName = font;
    fontSize = size;
}

void CursorTextField::initCursor()
{
    const int height = fontSize > 0 ? fontSize : 1;
    // Three pixels wide at three bytes each, all white: a font size of 20 needs 180 bytes. The
    // height is at least 1 so that the texture is never empty.
    std::vector<unsigned char> pixels(static_cast<size_t>(3 * height) * 3, 0xff);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGB888, 3, height);
    cursor = Sprite::createWithTexture(texture);
    // The sprite holds its own reference, so this gives up the one from new.
    texture->release();
    if (!cursor)
        cursor = Sprite::create();
    cursor->setContentSize(Size(2, 20));
    // The field's position is in its parent's space, so this node must sit unmoved in the same
    // parent for the two to line up.
    cursor->setPositionY(target->getPositionY() - 2);
    cursor->setVisible(false);
    addChild(cursor);
    // Blinking changes the opacity alone, so it can run on without end while setVisible decides
    // whether the caret shows.
    blinkAction = RepeatForever::create(Sequence::create(FadeOut::create(0.7f), FadeIn::create(0.7f), nullptr));
    cursor->runAction(blinkAction);
}

void CursorTextField::onTextFieldEvent(Ref*, ui::TextField::EventType type)
{
    switch (type) {
    case ui::TextField::EventType::ATTACH_WITH_IME:
        focused = true;
        updateCursor();
        break;
    case ui::TextField::EventType::DETACH_WITH_IME:
        focused = false;
        cursor->setVisible(false);
        break;
    case ui::TextField::EventType::INSERT_TEXT:
    case ui::TextField::EventType::DELETE_BACKWARD:
        updateCursor();
        break;
    }
}

void CursorTextField::updateCursor()
{
    cursor->setVisible(true);
    cursor->setPositionX(static_cast<float>(getCursorX()));
}

void CursorTextField::attachWithIME() { target->attachWithIME(); }

std::string CursorTextField::keepLettersAndDigits(const std::string& text)
{
    std::string kept;
    // Works on bytes: those of a multi-byte UTF-8 character lie outside these ranges, so such a
    // character vanishes whole.
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            kept += static_cast<char>(c);
    }
    return kept;
}

float CursorTextField::measure(const std::string& text) const
{
    if (text.empty())
        return 0;
    // A throwaway label gives the width, so the font and size must be those of the field.
    Label* label = Label::createWithTTF(text, fontName, static_cast<float>(fontSize));
    return label ? label->getContentSize().width : 0;
}

int CursorTextField::getCursorX()
{
    std::string text = target->getString();
    // Just a short cut for text that is already fine. Text of other lengths is filtered too but
    // not cut or refused: "ab" fails the match and comes out unchanged.
    static const std::regex kClean("[0-9a-zA-Z]{4,23}");
    if (!std::regex_match(text, kClean)) {
        const std::string kept = keepLettersAndDigits(text);
        if (kept != text)
            target->setString(kept);
        text = kept;
    }
    const float fieldWidth = target->getContentSize().width;
    float x;
    if (passwordMode) {
        // The field shows stars, so the width is one star times the number of characters. Taking
        // off half the field's width assumes a field anchored at its middle: at x = 200, 300 wide,
        // five stars of 10 put the caret at 100.
        x = target->getPositionX() + measure("*") * static_cast<float>(text.size()) - fieldWidth / 2;
    } else {
        float w = measure(text);
        if (w > fieldWidth)
            w = fieldWidth;
        x = target->getPositionX() + w - fieldWidth / 2 + 5;
    }
    return static_cast<int>(x);
}
