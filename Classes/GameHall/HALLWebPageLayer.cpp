/*
 * Turns a section number into a panel of web pages. openSection() looks the number up in a fixed
 * table, builds the panel as the section's kind demands, and present() puts it in the middle of
 * the window in place of an earlier one. Sections of the direct kind open their page without being
 * presented.
 */
#include "GameHall/HALLWebPageLayer.h"

#include "GameHall/HALLWebPageNode.h"
#include "base/Director.h"
#include "common/ServerAddressConfig.h"

#include <utility>
#include <vector>

namespace {

using Page = std::pair<const char*, const char*>; // page file, button title

// Single has one page and no page buttons, Multi has a titled button for each page, and Direct
// opens its page at once.
enum class SectionKind { Single, Multi, Direct };

struct Section {
    SectionKind kind;
    std::vector<Page> pages;
};

// The position in the list is the section number, which the hall's button table refers to, so new
// sections belong at the end. The list is built on the first call and then reused.
const std::vector<Section>& sections()
{
    static const std::vector<Section> kSections = {
        {SectionKind::Single, {{"bank.aspx", ""}}},
        {SectionKind::Multi, {{"bank_Exchange.aspx", " 兑换 "}, {"exchange_record.aspx", " 兑换记录 "}}},
        {SectionKind::Multi, {{"stored_value.aspx", " 账户充值 "}, {"web_stored_record.aspx", " 充值记录 "}}},
        {SectionKind::Multi,
         {{"user_info.aspx", " 个人信息 "},
          {"game_record.aspx", " 游戏记录 "},
          {"finance.aspx", " 棋牌财务记录 "},
          {"financedw.aspx", " 电玩财务记录 "},
          {"bank_finance.aspx", " 银行中心财务记录 "},
          {"ac_security.aspx", " 账户安全 "},
          {"user_info_edit.aspx", " 修改个人信息 "},
          {"report_record.aspx", " 举报记录 "}}},
        {SectionKind::Multi,
         {{"match_info.aspx", " 赛事安排 "},
          {"instant_ranking.aspx", " 即时排名 "},
          {"history_ranking.aspx", " 历史排名 "},
          {"my_results.aspx", " 我的成绩 "},
          {"points_race.aspx", " 流水排名赛 "}}},
        {SectionKind::Multi,
         {{"lottery.aspx", " 活动信息 "},
          {"lottery_game1.aspx", " 棋牌抽奖 "},
          {"lottery_stored.aspx", " 充值抽奖 "},
          {"lottery_water.aspx", " 棋牌流水兑换 "},
          {"lottery_water_fishing.aspx", " 捕鱼流水兑换 "},
          {"lottery_rebate_intro2.aspx", " 满局送分 "},
          {"lottery_SignIn.aspx", " 签到奖励 "},
          {"lottery_special.aspx", " 特别活动 "}}},
        {SectionKind::Single, {{"customer.aspx", ""}}},
        {SectionKind::Single, {{"lottery_SignIn.aspx", ""}}},
        {SectionKind::Single, {{"promotion_sys.aspx", ""}}},
        {SectionKind::Single, {{"notice.aspx", ""}}},
        {SectionKind::Single, {{"customer.aspx", ""}}},
        {SectionKind::Direct, {{"default.aspx", ""}}},
        {SectionKind::Direct, {{"Reguser.aspx", ""}}},
    };
    return kSections;
}

} // namespace

using namespace cocos2d;

void HALLWebPageLayer::openSection(int number)
{
    // The hall's tables use -1 for buttons without a section; this check makes such a number do
    // nothing.
    if (number < 0 || number >= static_cast<int>(sections().size()))
        return;
    const Section& section = sections()[static_cast<size_t>(number)];
    HALLWebPageNode* panel = HALLWebPageNode::create();
    if (!panel)
        return;
    switch (section.kind) {
    case SectionKind::Single:
        panel->clearEntries();
        panel->initUI(0);
        panel->addFirstLevelPage(section.pages.front().first, number);
        panel->finish();
        present(panel);
        break;
    case SectionKind::Multi:
        panel->initUI(1);
        if (number == 2)
            panel->setFlag(1);
        // The group comes before its pages, which are added in table order; finish() follows once
        // all are in.
        panel->addGroupButton(number, 0);
        for (const Page& page : section.pages)
            panel->addPage(page.second, page.first, 0);
        panel->finish();
        present(panel);
        break;
    case SectionKind::Direct:
        panel->setFlag(1);
        panel->clearEntries();
        panel->initUI(0);
        panel->addFirstLevelPage(section.pages.front().first, number);
        // The address is the configured server address directly followed by the file name. This
        // panel is neither finished nor added to the layer.
        panel->openPage(ServerAddressConfig::getInstance()->getPcIP() + section.pages.front().first);
        break;
    }
}

// The panel stays over the scene, centred in the window, until its close button (or the back
// key) removes it; its page buttons open the section's other pages.  One panel at a time: a
// newer section replaces the one shown.
void HALLWebPageLayer::present(HALLWebPageNode* panel)
{
    if (!panel)
        return;
    // Removing the old panel first keeps the tag unique, so the back key, which looks the panel up
    // by this tag, finds the one on show.
    if (Node* shown = getChildByTag(HALLWebPageNode::kCloseTag))
        shown->removeFromParent();
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    // The visible origin is added because the visible area need not start at (0, 0).
    panel->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(panel, 0, HALLWebPageNode::kCloseTag);
}
