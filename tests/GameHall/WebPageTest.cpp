// The web-page panels: which address each section and page button hands to the browser.
#include "HallFixture.h"

#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "2d/Layer.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

class WebPageTest : public HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        addresses()->setPcIP("http://main.test/");
        addresses()->setBYpcIP("http://backup.test/");
        addresses()->setUseBackup(false);
        PlatformInfo::getInstance()->setUid("U1");
        PlatformInfo::getInstance()->setKey("K&x=1");
        Scene* scene = Scene::create();
        layer = HALLWebPageLayer::create();
        scene->addChild(layer);
        run(scene);
    }
    static ServerAddressConfig* addresses() { return ServerAddressConfig::getInstance(); }
    static std::string page(const std::string& base, const std::string& file)
    {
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
        opened.clear();
        layer->openSection(c.section);
        ASSERT_EQ(opened.size(), 1u) << c.section;
        EXPECT_EQ(opened[0], page("http://main.test/", c.file)) << c.section;
    }
    opened.clear();
    for (int none : {-1, 13, 100})
        layer->openSection(none);
    EXPECT_TRUE(opened.empty());
}

TEST_F(WebPageTest, BackupAddressForPanelsMainAddressForDirectPages)
{
    addresses()->setUseBackup(true);
    layer->openSection(0);
    layer->openSection(12);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], page("http://backup.test/", "bank.aspx"));
    EXPECT_EQ(opened[1], page("http://main.test/", "Reguser.aspx"));
}

TEST_F(WebPageTest, PageButtonsOpenTheirPagesAndMoveTheSelection)
{
    HALLWebPageNode* panel = HALLWebPageNode::create();
    layer->addChild(panel);
    panel->initUI(1);
    panel->addGroupButton(3, 0);
    for (const char* file : {"user_info.aspx", "game_record.aspx", "finance.aspx", "financedw.aspx", "bank_finance.aspx"})
        panel->addPage(" title ", file, 0);
    panel->finish();
    ASSERT_EQ(panel->getPageEntries().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(panel->getPageEntries()[i].button->getTag(), 1000 + static_cast<int>(i));
    ASSERT_EQ(opened.size(), 1u);
    panel->onButton(panel->getPageEntries()[4].button, ui::Widget::TouchEventType::ENDED);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], page("http://main.test/", "bank_finance.aspx"));
    // Only a finished tap counts.
    panel->onButton(panel->getPageEntries()[1].button, ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebPageTest, OnlyWebAddressesReachTheBrowser)
{
    for (const char* base : {"file:///etc/", "javascript:alert(1)//", "/usr/bin/", ""}) {
        addresses()->setPcIP(base);
        layer->openSection(0);
        layer->openSection(11);
    }
    EXPECT_TRUE(opened.empty());
    // Before a login the pages carry no uid and key at all.
    addresses()->setPcIP("https://main.test/");
    PlatformInfo::getInstance()->resetDefaults();
    layer->openSection(6);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://main.test/customer.aspx?opentype=2");
}

TEST_F(WebPageTest, WithoutABrowserThePlayerIsToldTheAddress)
{
    cocos2d::setBrowserLaunchHook(nullptr); // the real launch, with no display to open it on
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    ::unsetenv("DISPLAY");
    layer->openSection(0);
    if (!savedDisplay.empty())
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    Node* warning = layer->getChildByTag(UIWarning::kTopTag);
    ASSERT_NE(warning, nullptr) << "never a silent nothing";
    auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(warning, "UIWarning/Text_context"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("http://main.test/"), std::string::npos) << text->getString();
    EXPECT_EQ(text->getString().find("K%26"), std::string::npos) << "the session key is not shown";
    EXPECT_EQ(text->getString().find("U1"), std::string::npos) << "nor the uid";
}

} // namespace
