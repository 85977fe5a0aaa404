// The web-page panels: which address each section and page button hands to the browser.
#include "HallFixture.h"

#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "2d/Layer.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "renderer/FontCache.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace cocos2d;

namespace {

class WebPageTest : public HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        // The two bases differ, so an opened address tells by itself which of them was used.
        addresses()->setPcIP("http://main.test/");
        addresses()->setBYpcIP("http://backup.test/");
        addresses()->setUseBackup(false);
        PlatformInfo::getInstance()->setUid("U1");
        // The key holds `&` and `=` on purpose. Put into a query unescaped it would end at K and
        // start a parameter x; escaped it reads K%26x%3D1.
        PlatformInfo::getInstance()->setKey("K&x=1");
        Scene* scene = Scene::create();
        layer = HALLWebPageLayer::create();
        scene->addChild(layer);
        run(scene);
    }
    static ServerAddressConfig* addresses() { return ServerAddressConfig::getInstance(); }
    static std::string page(const std::string& base, const std::string& file)
    {
        // The expected address is spelled out by hand rather than built with the code under test,
        // so a change in the order or the escaping of the parameters is noticed.
        return base + file + "?uid=U1&key=K%26x%3D1&opentype=2";
    }
    HALLWebPageLayer* layer = nullptr;
};

TEST_F(WebPageTest, EachSectionOpensItsFirstPage)
{
    struct Case {
        int section;
        const char* file;
    } cases[] = {{0, "bank.aspx"},          {1, "bank_Exchange.aspx"}, {2, "stored_value.aspx"},
                 {3, "user_info.aspx"},     {4, "match_info.aspx"},    {5, "lottery.aspx"},
                 {6, "customer.aspx"},      {7, "lottery_SignIn.aspx"}, {8, "promotion_sys.aspx"},
                 {9, "notice.aspx"},        {10, "customer.aspx"},     {11, "default.aspx"},
                 {12, "Reguser.aspx"}};
    for (const Case& c : cases) {
        // Emptied for every section, so a size of 1 means that this one call opened exactly one
        // page.
        opened.clear();
        layer->openSection(c.section);
        ASSERT_EQ(opened.size(), 1u) << c.section;
        EXPECT_EQ(opened[0], page("http://main.test/", c.file)) << c.section;
    }
    opened.clear();
    // -1 and 13 lie just outside the valid sections 0 to 12.
    for (int none : {-1, 13, 100})
        layer->openSection(none);
    EXPECT_TRUE(opened.empty());
}

TEST_F(WebPageTest, BackupAddressForPanelsMainAddressForDirectPages)
{
    // With the backup switched on, section 0 goes to the backup base while section 12 stays on the
    // main one.
    addresses()->setUseBackup(true);
    layer->openSection(0);
    layer->openSection(12);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], page("http://backup.test/", "bank.aspx"));
    EXPECT_EQ(opened[1], page("http://main.test/", "Reguser.aspx"));
}

TEST_F(WebPageTest, PageButtonsOpenTheirPagesAndMoveTheSelection)
{
    // This panel is put together by hand with five pages, so the test knows the order of the
    // entries without relying on a section's own list.
    HALLWebPageNode* panel = HALLWebPageNode::create();
    layer->addChild(panel);
    panel->initUI(1);
    panel->addGroupButton(3, 0);
    for (const char* file : {"user_info.aspx", "game_record.aspx", "finance.aspx", "financedw.aspx", "bank_finance.aspx"})
        panel->addPage(" title ", file, 0);
    panel->finish();
    ASSERT_EQ(panel->getPageEntries().size(), 5u);
    // Tags count up from 1000 in the order the pages were added, so the fifth button has 1004.
    // Inserting a page in the middle would shift the tags after it.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(panel->getPageEntries()[i].button->getTag(), 1000 + static_cast<int>(i));
    // One address has been opened by now although no button was pressed; the counts below build on
    // it.
    ASSERT_EQ(opened.size(), 1u);
    // The handler is called directly with the event type, which separates its logic from touch
    // delivery. The test of the shown panel further down uses real taps.
    panel->onButton(panel->getPageEntries()[4].button, ui::Widget::TouchEventType::ENDED);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], page("http://main.test/", "bank_finance.aspx"));
    // Only a finished tap counts.
    panel->onButton(panel->getPageEntries()[1].button, ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebPageTest, OnlyWebAddressesReachTheBrowser)
{
    // A local file scheme, a script scheme, a bare path and an empty base: none of them begins
    // with http or https, so both sections must leave the browser alone.
    for (const char* base : {"file:///etc/", "javascript:alert(1)//", "/usr/bin/", ""}) {
        addresses()->setPcIP(base);
        layer->openSection(0);
        layer->openSection(11);
    }
    EXPECT_TRUE(opened.empty());
    // Before a login the pages carry no uid and key at all.
    addresses()->setPcIP("https://main.test/");
    // The reset empties uid and key. The query then starts directly at opentype, with no empty
    // uid= or key= in front.
    PlatformInfo::getInstance()->resetDefaults();
    layer->openSection(6);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://main.test/customer.aspx?opentype=2");
}

TEST_F(WebPageTest, WithoutABrowserThePlayerIsToldTheAddress)
{
    cocos2d::setBrowserLaunchHook(nullptr); // the real launch, with no display to open it on
    const char* display = std::getenv("DISPLAY");
    // The value is copied before the variable is removed, because the pointer from getenv may no
    // longer be valid after the environment changes.
    const std::string savedDisplay = display ? display : "";
    ::unsetenv("DISPLAY");
    layer->openSection(0);
    if (!savedDisplay.empty())
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    // No frame is stepped between the call and this lookup, so the warning has to be there as soon
    // as openSection returns.
    Node* warning = layer->getChildByTag(UIWarning::kTopTag);
    ASSERT_NE(warning, nullptr) << "never a silent nothing";
    auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(warning, "UIWarning/Text_context"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("http://main.test/"), std::string::npos) << text->getString();
    // K%26 is how the escaped key begins, so finding it would mean that the query had been shown
    // along with the address.
    EXPECT_EQ(text->getString().find("K%26"), std::string::npos) << "the session key is not shown";
    EXPECT_EQ(text->getString().find("U1"), std::string::npos) << "nor the uid";
}

TEST_F(WebPageTest, ShownPanelOpensThePressedPageAndCloseLeavesNothing)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    harness->step();
    // The baseline is taken after a frame and before the panel exists; the count after closing is
    // compared with it.
    const size_t listenersBefore = dispatcher->getListenerCount();
    layer->openSection(3);
    harness->step();
    auto* panel = dynamic_cast<HALLWebPageNode*>(layer->getChildByTag(HALLWebPageNode::kCloseTag));
    ASSERT_NE(panel, nullptr) << "the section's panel is shown";
    ASSERT_EQ(panel->getPageEntries().size(), 8u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], page("http://main.test/", "user_info.aspx"));

    // The selection is read from the button's normal picture, since that is what the player sees
    // change. The panel starts with entry 0 selected, and the tap moves it to entry 2.
    const auto selected = [&](size_t i) {
        return panel->getPageEntries()[i].button->getNormalTextureName() == "GameHall/dating_btn_zhengchang_02.png";
    };
    EXPECT_TRUE(selected(0));
    ui::Button* third = panel->getPageEntries()[2].button;
    EXPECT_EQ(third->getTitleText(), " 棋牌财务记录 ");
    // A tap at the button's centre goes the whole way through touch delivery, so a panel that is
    // covered or doesn't listen would fail here.
    harness->tap(nodebounds::worldCentre(third));
    harness->step();
    ASSERT_EQ(opened.size(), 2u) << "the pressed page button opens its page";
    EXPECT_EQ(opened[1], page("http://main.test/", "finance.aspx"));
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(0));

    Node* close = ui::Helper::seekNodeByName(panel, "Button_close");
    ASSERT_NE(close, nullptr);
    // Without this reference the closed panel could already be freed when its parent and reference
    // count are read below.
    panel->retain();
    harness->tap(nodebounds::worldCentre(close));
    harness->steps(2);
    EXPECT_EQ(panel->getParent(), nullptr);
    // A count of 1 is the reference taken above. A higher one would mean that something, such as
    // an action or a callback, still keeps the panel alive.
    EXPECT_EQ(panel->getReferenceCount(), 1u) << "only this test still holds the closed panel";
    panel->release();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher->getListenerCount(), listenersBefore) << "no touch listener of the panel is left";
    EXPECT_EQ(opened.size(), 2u);
}

// The account section's eight page buttons do not fit the list: the list shows a bar that stays,
// as the hall's game row does, instead of a last button cut in half with no sign that more follow.
TEST_F(WebPageTest, APageListLongerThanItsViewShowsThatItScrolls)
{
    layer->openSection(3);
    harness->step();
    auto* panel = dynamic_cast<HALLWebPageNode*>(layer->getChildByTag(HALLWebPageNode::kCloseTag));
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<ui::ListView*>(ui::Helper::seekNodeByName(panel, "ListView_buttons"));
    ASSERT_NE(list, nullptr);
    // The list arranges its items lazily, so the layout is forced before the inner height is
    // compared with the visible height.
    list->forceDoLayout();
    // This is the precondition for the rest: if the buttons fitted, the checks of the bar would
    // say nothing about a list that scrolls.
    ASSERT_GT(list->getInnerContainerSize().height, list->getContentSize().height) << "the list scrolls";
    EXPECT_TRUE(list->isScrollBarEnabled());
    EXPECT_FALSE(list->isScrollBarAutoHideEnabled());
    // Seen on the panel's gold: as strong as the game row's bar, wide enough to see, and dark.
    EXPECT_GE(list->getScrollBarOpacity(), 200);
    EXPECT_GE(list->getScrollBarWidth(), 6.0f);
    const Color3B bar = list->getScrollBarColor();
    // The three channels add up to 765 for white, so a sum under 300 keeps their average below
    // 100.
    EXPECT_LT(bar.r + bar.g + bar.b, 300) << "a dark bar on the gold panel";
}

TEST_F(WebPageTest, OneSectionPanelAtATime)
{
    // The sections are opened one after another without closing, and 0 comes after higher numbers.
    // A single child after each step shows that the new panel replaces the old one.
    for (int section : {1, 2, 3, 4, 5, 0, 6}) {
        layer->openSection(section);
        harness->step();
        EXPECT_EQ(layer->getChildrenCount(), 1u) << section;
        EXPECT_NE(layer->getChildByTag(HALLWebPageNode::kCloseTag), nullptr) << section;
    }
}

// A launcher that cannot open anything and, like the real one, repeats its argument in its
// complaint: neither the terminal nor the log may show the session key, and the copy button
// hands the whole address to the clipboard.
TEST_F(WebPageTest, FailedBrowserKeepsTheKeyOutOfSightAndCopiesTheWholeAddress)
{
    TempDir bin;
    // The script repeats its argument on both standard error and standard output and then exits
    // with 3, so a leak through either stream is caught and the launch counts as failed.
    const std::string launcher = bin.write(
        "xdg-open", "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\necho \"$1\"\nexit 3\n");
    ::chmod(launcher.c_str(), 0755);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    ::setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
    ::setenv("DISPLAY", ":0", 1);
    // SDL's clipboard calls near the end need the video subsystem. It is started before the output
    // is redirected, so a failed assertion here can't leave the streams pointing at the file.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    // The terminal is this process's standard output and error, which the launcher inherits.
    const std::string terminal = bin.path() + "terminal";
    // Text still buffered from earlier tests must go out first; otherwise it would be written into
    // the file once descriptors 1 and 2 point there.
    std::fflush(stdout);
    std::fflush(stderr);
    // The copies keep the real output reachable while descriptors 1 and 2 are pointed at the file.
    // A child process inherits descriptors, not C streams, so the redirection has to happen at
    // this level.
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    const int sink = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(sink, 1);
    ::dup2(sink, 2);
    ::close(sink);

    cocos2d::setBrowserLaunchHook(nullptr);
    // This key has letters and digits only, so escaping leaves it unchanged and one search finds
    // it in whatever form it might leak.
    PlatformInfo::getInstance()->setKey("SECRETKEY42");
    layer->openSection(0);
    Node* warning = nullptr;
    // The launcher is a separate process that needs real time, not just game frames. The sleeps
    // give it at least 1.2 seconds over 600 rounds, and the loop stops early once the warning
    // appears.
    for (int i = 0; i < 600 && !warning; ++i) {
        harness->step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        warning = layer->getChildByTag(UIWarning::kTopTag);
    }
    // Flushed while the descriptors still point at the file, so what this process printed itself
    // is searched for the key as well.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    ::setenv("PATH", savedPath.c_str(), 1);
    if (savedDisplay.empty())
        ::unsetenv("DISPLAY");
    else
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);

    // The assertion waits until the streams and the environment are restored, because a failed
    // ASSERT returns from the test at once and would skip the restoring.
    ASSERT_NE(warning, nullptr) << "the failed launch is told";
    std::ifstream shownOnTerminal(terminal);
    std::stringstream printed;
    printed << shownOnTerminal.rdbuf();
    EXPECT_EQ(printed.str().find("SECRETKEY42"), std::string::npos) << printed.str();
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("SECRETKEY42"), std::string::npos) << line;

    auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(warning, "UIWarning/Text_context"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString().find("SECRETKEY42"), std::string::npos);
    EXPECT_NE(text->getString().find("http://main.test/bank.aspx"), std::string::npos);
    // Laid out in its box, no line is a lone mark or character.
    for (const std::string& line : text::layoutLines(text->getString(), text->getFontName(), text->getFontSize(),
                                                     text->getTextAreaSize().width))
        EXPECT_GT(text::countCharacters(line), 2u) << "alone on a line: " << line;

    Node* copy = HeadlessHarness::find(warning, "UIWarning/Node_warning/Button_copy");
    ASSERT_NE(copy, nullptr);
    // Emptied first, so text left over from elsewhere can't pass for the copied address.
    SDL_SetClipboardText("");
    harness->tap(nodebounds::worldCentre(copy));
    harness->step();
    char* clipboard = SDL_GetClipboardText();
    // SDL hands out memory that the caller must release with SDL_free, so the text is copied into
    // a string first.
    const std::string copied = clipboard ? clipboard : "";
    SDL_free(clipboard);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // page() builds the address with the fixture's key. Its escaped form K%26x%3D1 is 9 characters
    // long and is swapped for this test's key, giving key=SECRETKEY42 in an otherwise equal
    // address.
    EXPECT_EQ(copied, page("http://main.test/", "bank.aspx").replace(
                          page("http://main.test/", "bank.aspx").find("K%26x%3D1"), 9, "SECRETKEY42"));
    EXPECT_NE(layer->getChildByTag(UIWarning::kTopTag), nullptr) << "copying leaves the box open";
}

} // namespace
