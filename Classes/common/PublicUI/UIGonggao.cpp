/*
 * Shows a scrolling notice board over an owner, or puts new text on the board already open there.
 * Text goes through setText, which caps its length, has wrap insert the line breaks and then fits
 * the scroll area to the label. wrap works byte by byte, and endsOnCharacter keeps it from
 * breaking inside a multi-byte character. Touches are held back from onEnter until onExit.
 */
#include "common/PublicUI/UIGonggao.h"

#include "base/Director.h"
#include "base/ccLog.h"
#include "common/PublicUI/ModalBox.h"
#include "editor/CSLoader.h"
#include "renderer/FontCache.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

#include <algorithm>
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// Line widths are measured in this font, whichever one the layout gives the label.
const char* const kMeasureFont = "Fnt/MicrosoftYaHeiGB.ttf";

// True when the line ends after a whole UTF-8 character (not inside a multi-byte sequence).
bool endsOnCharacter(const std::string& line)
{
    size_t i = line.size();
    size_t continuation = 0;
    // Steps back over the trailing continuation bytes (10xxxxxx) to the lead byte. For E4 BD it
    // stops at E4 having seen one where two are needed, so the character is incomplete.
    while (i > 0 && (static_cast<unsigned char>(line[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuation;
    }
    // An empty line counts as whole; continuation bytes without a lead byte do not.
    if (i == 0)
        return continuation == 0;
    const unsigned char lead = static_cast<unsigned char>(line[i - 1]);
    size_t need = 0;
    if (lead < 0x80)
        need = 0;
    else if ((lead & 0xE0) == 0xC0)
        need = 1;
    else if ((lead & 0xF0) == 0xE0)
        need = 2;
    else if ((lead & 0xF8) == 0xF0)
        need = 3;
    else
        return true; // not a lead byte: nothing to wait for
    return continuation >= need;
}

} // namespace

bool UIGonggao::show(const std::string& text, Node* owner)
{
    if (!owner) {
        log("UIGonggao: no owner to show the board on");
        return false;
    }
    if (UIGonggao* open = dynamic_cast<UIGonggao*>(owner->getChildByTag(kTag))) {
        open->setText(text);
        return true;
    }
    UIGonggao* board = new UIGonggao();
    if (board->init(text, owner))
        board->autorelease();
    else
        delete board;
    return true;
}

bool UIGonggao::init(const std::string& text, Node* owner)
{
    if (!Node::init() || !owner)
        return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    modalbox::addBackdrop(this, 1.0f);
    layoutRoot = CSLoader::createNode("UIGonggao.csb");
    addChild(layoutRoot);
    scrollView = dynamic_cast<ui::ScrollView*>(layoutRoot->getChildByName("ScrollView_text"));
    if (scrollView)
        contentText = dynamic_cast<ui::Text*>(scrollView->getChildByName("Text_context"));
    if (!scrollView || !contentText)
        log("UIGonggao: the layout has no scroll view \"ScrollView_text\" with a label \"Text_context\"");
    if (ui::Button* close = modalbox::findButton(layoutRoot, "Button_close", "UIGonggao"))
        close->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onCloseClicked(sender, type); });
    setText(text);
    owner->addChild(this, kZOrder, kTag);
    setPosition(visible.width / 2, visible.height / 2);
    return true;
}

std::string UIGonggao::wrap(const std::string& text, float fontSize, float limit)
{
    std::string finished;
    std::string line;
    size_t count = 0;
    for (char c : text) {
        if (c == '\n') {
            // Line breaks already in the text are kept, and the byte count starts again after
            // each.
            finished += line;
            finished += '\n';
            line.clear();
            count = 0;
            continue;
        }
        line += c;
        // Counts bytes, not characters. Up to kUnmeasuredBytes the line is taken as fitting, which
        // spares a measurement for each early byte.
        ++count;
        // A line cut inside a character measures as empty, so only whole characters end a line.
        if (count > kUnmeasuredBytes && endsOnCharacter(line) &&
            text::measure(line, kMeasureFont, fontSize).width > limit) {
            // The character that crossed the limit stays on this line: with a limit of 300, a line
            // growing from 290 to 310 is broken at 310. The limit therefore has to be narrower
            // than the view, which is why setText takes off kWrapMargin.
            finished += line;
            finished += '\n';
            line.clear();
            count = 0;
        }
    }
    finished += line;
    return finished;
}

void UIGonggao::setText(const std::string& text)
{
    // With either piece missing the text is dropped, but the board itself still opens.
    if (!scrollView || !contentText)
        return;
    const Size view = scrollView->getContentSize();
    // A board is read, not searched: past a few thousand characters the rest of a notice is cut,
    // so a huge reply can never hold up the frame while it is wrapped and drawn.
    constexpr size_t kMostShownBytes = 16 * 1024;
    // The appended bytes are an ellipsis in UTF-8; its 3 bytes come on top of the 16384.
    const std::string shown = text.size() > kMostShownBytes ? cutUtf8(text, kMostShownBytes) + "\xE2\x80\xA6" : text;
    contentText->setString(wrap(shown, contentText->getFontSize(), view.width - kWrapMargin));
    // Read after setString, because the label's height follows its text. In a view 400 high, a
    // label of 250 gives 400 and one of 900 gives 900.
    const float innerHeight = std::max(view.height, contentText->getContentSize().height);
    scrollView->setInnerContainerSize(Size(view.width, innerHeight));
    // With y growing upwards, innerHeight is the container's top edge, so short text also starts
    // at the top.
    contentText->setPosition(Vec2(0, innerHeight));
    // A reused board may have been scrolled down; new text is shown from its beginning.
    scrollView->jumpToTop();
}

void UIGonggao::onCloseClicked(Ref*, ui::Widget::TouchEventType type)
{
    if (type == ui::Widget::TouchEventType::ENDED)
        removeFromParent();
}

void UIGonggao::onEnter()
{
    Node::onEnter();
    modalbox::swallowTouches(this);
}

void UIGonggao::onExit()
{
    // Undoes what onEnter registered, so a board that enters again has one listener, not two.
    modalbox::releaseTouches(this);
    Node::onExit();
}
