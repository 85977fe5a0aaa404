/*
 * Checks text lookup from chinese.json, first against small files written for each case and then
 * against the deployed resources. The table is a singleton that outlives a single lookup, so each
 * case destroys it before the file changes and the next getInstance works from the new content.
 * Failures show up in two ways, as an empty string to the caller and as a line in the captured
 * log.
 */
#include "SettingsFixture.h"

namespace {

using TextTableTest = SettingsFixture;

TEST_F(TextTableTest, LooksUpKeysInArrayOrder)
{
    struct Case {
        const char* file;
        const char* key;
        const char* text;
    } cases[] = {
        {R"([{"a":"one","b":"two"}])", "b", "two"},
        {R"([{"a":"one"}])", "unknown", ""},
        {R"([{"a":"one"},{"k":"second"}])", "k", "second"},
        {R"([{"k":"first"},{"k":"second"}])", "k", "first"},
        {R"([{"k":5},{"k":"text"}])", "k", "text"}, // only a text member counts
        {R"([3,"x",{"k":"after"}])", "k", "after"},
        {R"([])", "k", ""},
        {"[{\"k\":\"\xe4\xb8\xad\xe6\x96\x87\"}]", "k", "\xe4\xb8\xad\xe6\x96\x87"},
    };
    for (const Case& c : cases) {
        // Without this the table built for the previous row would answer, and the new file would
        // go unread.
        TextTable::destroyInstance();
        // The rows cover the search rule: objects are tried from the front, so with "first" and
        // "second" both under "k" the answer is "first". Elements that are not objects, and
        // members that are not text, are passed over without ending the search.
        resources.write("chinese.json", c.file);
        EXPECT_EQ(TextTable::getInstance()->getString(c.key), c.text) << c.file << " " << c.key;
    }
}

TEST_F(TextTableTest, BrokenOrMissingFileGivesEmptyTexts)
{
    // The row without a file has to come first, because nothing in the loop removes a file that a
    // later row has written.
    struct Case {
        const char* file; // null: no file
        const char* logLine;
    } cases[] = {
        {nullptr, "json file is not find [chinese.json]"},
        {R"({"k":"v"})", "get json data err!"},
        {R"([{"k":"v")", "get json data err!"},
        {"", "get json data err!"},
    };
    for (const Case& c : cases) {
        TextTable::destroyInstance();
        logLines.clear();
        if (c.file)
            resources.write("chinese.json", c.file);
        cocos2d::FileUtils::getInstance()->purgeCachedEntries(); // written behind its back
        EXPECT_EQ(TextTable::getInstance()->getString("k"), "");
        EXPECT_TRUE(logged(c.logLine)) << (c.file ? c.file : "no file");
        // Emptied between the two lookups so that the check below sees only what the second one
        // logs.
        logLines.clear();
        TextTable::getInstance()->getString("k");
        EXPECT_TRUE(logLines.empty()); // logged once, at loading
    }
}

TEST(DeployedTexts, EveryKeyTheClientAsksForHasAText)
{
    // Starts from fresh file utilities, so that no root or cached entry from an earlier test hides
    // the deployed file.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setResourceRoot(std::string(QIX_SOURCE_DIR) + "/Resources");
    TextTable::destroyInstance();
    const char* keys[] = {
        "WantToExitGame", "Connect_Timeout", "Disconnect", "Connect_Error", "login_error", "login_exit",
        "getRoom_error", "room_name", "USER_NOT_MONEY", "coin_not_enough", "ROOM_TABLE_NOT_CREATE",
        "Shuihu_prize", "Benz_up_person_can_chip", "Benz_up_common_can_chip", "bjl_other_error", "bjl_nomoney",
        "bjl_system_is_banker", "bjl_up_area_can_chip", "bjl_up_common_can_chip", "bjl_up_zxp_can_chip",
        "bjl_applying_or_in_banker", "bjl_nomoney_apply_banker", "bjl_bankerlist_is_full",
        "bjl_chip_paijushu_error", "bjl_notin_xiazhu", "bjl_banker_cannot_chip", "bjl_upspeed_apply_banker",
        "bjl_upspeed_apply_playerlist", "niuniu2_nomoney", "niuniu2_up_can_chip", "SSGoo_MSG_BET_BEISHU",
        "SSGoo_MSG_IS_BET_BEISHU", "SSGoo_Wrong_1", "SSGoo_Wrong_2", "SSGoo_Wrong_3", "SSGoo_Wrong_4",
        "SSGoo_Wrong_5", "SSGoo_Wrong_6", "SSGoo_Wrong_9", "SSGoo_Wrong_PLEASE_BET", "uupan_da", "uupan_xiao",
        "uupan_dan", "uupan_shuang", "uupan_hong", "uupan_hei", "uupan_qian", "uupan_hou", "uupan_zhong",
        "uupan_heng", "yeyeye_1dian", "yeyeye_9dian", "yeyeye_10dian", "yeyeye_yeyeye", "yeyeye_zhadan",
    };
    for (const char* key : keys)
        EXPECT_FALSE(TextTable::getInstance()->getString(key).empty()) << key;
    // Texts used as printf formats carry exactly the conversions their callers fill in.
    EXPECT_NE(TextTable::getInstance()->getString("SSGoo_MSG_BET_BEISHU").find("%d"), std::string::npos);
    std::string prize = TextTable::getInstance()->getString("Shuihu_prize");
    size_t count = 0;
    // Visits each percent sign, resuming one character after the last hit. Every one must begin
    // "%s", so "%d" or an escaped "%%" fails too; a sign at the very end reads the string's
    // terminating null and fails the same way.
    for (size_t p = prize.find('%'); p != std::string::npos; p = prize.find('%', p + 1)) {
        EXPECT_EQ(prize[p + 1], 's');
        ++count;
    }
    EXPECT_EQ(count, 3u);
    // Leaves neither the deployed texts nor their resource root behind for tests that run later.
    TextTable::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
}

} // namespace
