/*
 * Types into text fields through the headless harness and checks the text, the events and which
 * field holds the keyboard. Typed text goes to the attached field, so each test attaches one
 * first, by a tap or by attachWithIME. Fields made by field() report to one shared log, which lets
 * a test compare the order of events across several fields. The last test checks the same split
 * for a check box: taps report, changes from code do not.
 */
#include "UIFixture.h"

#include "2d/Label.h"
#include "base/IMEDelegate.h"

using namespace cocos2d;
using FieldEvent = ui::TextField::EventType;

namespace {

// One reported event with the name of its field; the comparison lets a whole log be checked
// against an expected list.
struct Logged {
    std::string field;
    FieldEvent type;
    bool operator==(const Logged& o) const { return field == o.field && type == o.type; }
};

// Lets the test framework print a log that differs; the event shows as its number.
std::ostream& operator<<(std::ostream& out, const Logged& l)
{
    return out << l.field << ":" << static_cast<int>(l.type);
}

} // namespace

// Adds a field maker and the event log to the UI fixture. The log is shared by the fields of a
// test and keeps the order in which they report.
class TextFieldTest : public UITest {
protected:
    ui::TextField* field(const std::string& name, const Vec2& at)
    {
        ui::TextField* f = ui::TextField::create("placeholder", "", 20);
        f->setName(name);
        f->setContentSize(Size(200, 40));
        f->setPosition(at);
        f->addEventListener([this](Ref* sender, FieldEvent type) {
            log.push_back({static_cast<Node*>(sender)->getName(), type});
        });
        scene->addChild(f);
        return f;
    }

    std::vector<Logged> log;
};

TEST_F(TextFieldTest, OneFieldHoldsTheKeyboardAndEventsComeInOrder)
{
    ui::TextField* a = field("a", Vec2(300, 400));
    ui::TextField* b = field("b", Vec2(300, 300));

    harness->tap(Vec2(300, 400));
    // Two characters typed in one go make a single INSERT_TEXT event.
    harness->typeText("ab");
    harness->tap(Vec2(300, 300)); // b takes the keyboard from a
    harness->typeText("x");
    harness->backspace();
    harness->backspace(); // empty: nothing to delete, no event
    a->attachWithIME();   // from code, as a Tab key does

    // The field that loses the keyboard reports before the one that gains it, both after a tap and
    // after a call from code.
    EXPECT_EQ(log, (std::vector<Logged>{{"a", FieldEvent::ATTACH_WITH_IME},
                                       {"a", FieldEvent::INSERT_TEXT},
                                       {"a", FieldEvent::DETACH_WITH_IME},
                                       {"b", FieldEvent::ATTACH_WITH_IME},
                                       {"b", FieldEvent::INSERT_TEXT},
                                       {"b", FieldEvent::DELETE_BACKWARD},
                                       {"b", FieldEvent::DETACH_WITH_IME},
                                       {"a", FieldEvent::ATTACH_WITH_IME}}));
    EXPECT_EQ(a->getString(), "ab");
    EXPECT_EQ(b->getString(), "");
    EXPECT_TRUE(a->getAttachWithIME());
    EXPECT_FALSE(b->getAttachWithIME());
}

TEST_F(TextFieldTest, SetStringIsSilentAndTypingGoesOnFromIt)
{
    ui::TextField* a = field("a", Vec2(300, 400));
    a->attachWithIME();
    // Attaching has already logged an event, which must not hide one from setString.
    log.clear();
    a->setString("abc");
    EXPECT_TRUE(log.empty());
    harness->typeText("d");
    EXPECT_EQ(a->getString(), "abcd");
    // A callback may rewrite the field while it reports (a filter does).
    a->addEventListener([](Ref* sender, FieldEvent) { static_cast<ui::TextField*>(sender)->setString("z"); });
    // The field holds "abcde" when it reports, and the callback's "z" must survive. As setString
    // is silent, the callback does not call itself again.
    harness->typeText("e");
    EXPECT_EQ(a->getString(), "z");
}

TEST_F(TextFieldTest, TypedTextRules)
{
    // text is the field's real content and shown is what its label draws; they differ for a
    // password and for an empty field.
    struct Case {
        const char* name;
        bool password;
        int maxLength; // 0 = none
        std::vector<std::string> typed;
        int backspaces;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", false, 0, {"ab", "c"}, 0, "abc", "abc"},
        {"control characters dropped", false, 0, {"a\tb\n", "\x7f"}, 0, "ab", "ab"},
        {"utf-8 kept whole", false, 0, {"\xe4\xbd\xa0\xe5\xa5\xbd"}, 1, "\xe4\xbd\xa0", "\xe4\xbd\xa0"},
        {"password", true, 0, {"pa\xe4\xbd\xa0"}, 0, "pa\xe4\xbd\xa0", "***"},
        {"max length", false, 4, {"abc", "def"}, 0, "abcd", "abcd"},
        {"empty shows placeholder", false, 0, {"a"}, 1, "", "placeholder"},
    };
    // Lengths count characters, not bytes: "pa" and one three-byte character show three stars, and
    // one backspace removes all three bytes of a character. With a limit of 4, "abc" leaves room
    // for one more, so "def" adds only its "d".
    for (const Case& c : cases) {
        ui::TextField* f = field(c.name, Vec2(300, 400));
        f->setPasswordEnabled(c.password);
        // Zero leaves the limit switched off.
        if (c.maxLength) {
            f->setMaxLengthEnabled(true);
            f->setMaxLength(c.maxLength);
        }
        f->attachWithIME();
        for (const std::string& t : c.typed)
            harness->typeText(t);
        for (int i = 0; i < c.backspaces; ++i)
            harness->backspace();
        EXPECT_EQ(f->getString(), c.text) << c.name;
        EXPECT_EQ(static_cast<Label*>(f->getVirtualRenderer())->getString(), c.shown) << c.name;
        // All rows use the same spot, and leaving the scene gives up the keyboard before the next
        // field takes it.
        f->removeFromParent();
    }
}

TEST_F(TextFieldTest, FieldLeavingTheSceneGivesTheKeyboardBack)
{
    ui::TextField* a = field("a", Vec2(300, 400));
    a->attachWithIME();
    a->removeFromParent();
    // The dispatcher must not keep pointing at a field that has left the scene.
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
    harness->typeText("x"); // goes nowhere, harmlessly
}

TEST_F(UITest, CheckBoxClicksReportAndCodeIsSilent)
{
    ui::CheckBox* box = ui::CheckBox::create("ui_button.png", "ui/pressed.png", ui::Widget::TextureResType::LOCAL);
    box->setPosition(Vec2(300, 300));
    scene->addChild(box);
    std::vector<ui::CheckBox::EventType> events;
    box->addEventListener([&](Ref*, ui::CheckBox::EventType t) { events.push_back(t); });

    harness->tap(Vec2(300, 300));
    EXPECT_TRUE(box->isSelected());
    harness->tap(Vec2(300, 300));
    EXPECT_FALSE(box->isSelected());
    // Neither call adds an event, so the list below holds only the two taps.
    box->setSelected(true);
    box->setSelected(false);
    harness->touchBegan(Vec2(300, 300));
    // The press starts on the box but ends 100 above its centre, well outside the 80 x 30 picture.
    harness->touchEnded(Vec2(300, 400)); // released outside: no change
    EXPECT_EQ(events, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                            ui::CheckBox::EventType::UNSELECTED}));
    EXPECT_FALSE(box->isSelected());
}
