// The caret over a text field: what it keeps of the text and where it stands.
#include "GameHall/CursorTextField.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cocos2d;

namespace {

// Checks that a caret laid over a text field filters what is typed and stands at the end of the
// text. The fixture puts one field and the caret bound to it into a scene, and the tests type
// through the harness once the caret has the input focus. Expected positions are the field's left
// edge plus a measured text width, so the field, the caret and the measuring label must share this
// font and the size 26. The filter function is also tested alone, without a scene.
const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";

class CursorTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        // Set before the field and caret are created, since they name their font by a path under
        // this root.
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        field = ui::TextField::create("", kFont, 26);
        field->setContentSize(Size(300, 40));
        field->setPosition(Vec2(400, 300));
        layer->addChild(field);
        caret = CursorTextField::create(field, kFont, 26);
        layer->addChild(caret);
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        FileUtils::destroyInstance();
    }

    // Measured with a real label, so no glyph widths are written into the tests.
    static float width(const std::string& text) { return Label::createWithTTF(text, kFont, 26)->getContentSize().width; }
    // The field is 300 wide and centred on x = 400, so its left edge is at 250.
    float left() const { return 400 - 150; }
    float caretX() const { return caret->getCursor()->getPositionX(); }

    std::unique_ptr<HeadlessHarness> harness;
    ui::TextField* field = nullptr;
    CursorTextField* caret = nullptr;
};

TEST(CursorTextFieldFilter, KeepsOnlyAsciiLettersAndDigits)
{
    // Bytes outside ASCII are dropped one and all, and the last case shows that the filter itself
    // sets no limit at 30 characters.
    const char* cases[][2] = {
        {"abc", "abc"},           {"a-b", "ab"},          {"demo 123", "demo123"},   {"\xE4\xBD\xA0\xE5\xA5\xBDx", "x"},
        {"A_Z.0!9", "AZ09"},      {"", ""},               {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorTextField::keepLettersAndDigits(c[0]), c[1]) << c[0];
}

TEST_F(CursorTextFieldTest, TypingFiltersAndMovesTheCaret)
{
    EXPECT_FALSE(caret->getCursor()->isVisible());
    caret->attachWithIME();
    harness->step();
    EXPECT_TRUE(caret->isFocused());
    EXPECT_TRUE(caret->getCursor()->isVisible());
    // An empty field has the caret 5 to the right of its edge, at 255. Both sides are cut to whole
    // numbers, so fractions do not matter.
    EXPECT_EQ(static_cast<int>(caretX()), static_cast<int>(left() + 5));

    harness->typeText("a");
    harness->typeText("-");
    harness->typeText("b");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(static_cast<int>(caretX()), static_cast<int>(left() + width("ab") + 5));

    harness->typeText("\xE4\xBD\xA0");
    EXPECT_EQ(field->getString(), "ab");
    // Two backspaces are enough only because the rejected input left nothing behind.
    harness->backspace();
    harness->backspace();
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(caret->getCursor()->isVisible());
    EXPECT_EQ(static_cast<int>(caretX()), static_cast<int>(left() + 5));

    // A text wider than the field puts the caret at its right edge.
    harness->typeText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(field->getString().size(), 30u);
    // All 30 characters stay in the field; only the caret is held back, at 250 + 300 + 5 = 555.
    EXPECT_EQ(static_cast<int>(caretX()), static_cast<int>(left() + 300 + 5));
}

TEST_F(CursorTextFieldTest, PasswordModeCountsStars)
{
    caret->setPasswordMode(true);
    caret->attachWithIME();
    harness->typeText("abc123");
    // The position follows six stars, not the width of the typed letters, and here no 5 is added.
    EXPECT_EQ(static_cast<int>(caretX()), static_cast<int>(left() + width("*") * 6));
    // The focus is taken from the field, not through the caret, which has to notice it by the next
    // step.
    field->detachWithIME();
    harness->step();
    EXPECT_FALSE(caret->isFocused());
    EXPECT_FALSE(caret->getCursor()->isVisible());
}

} // namespace
