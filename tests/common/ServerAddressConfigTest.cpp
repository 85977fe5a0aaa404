/*
 * Checks how the server addresses are read from config.json, a Base64 text holding a JSON array of
 * objects. The first getInstance call reads the file, so a test restarts the settings, writes the
 * file and only then asks for the object. Refused input leaves the four addresses empty and logs a
 * line. The last test leaves the temporary folders and reads the project's own resources.
 */
#include "SettingsFixture.h"

namespace {

using ServerAddressTest = SettingsFixture;

struct Addresses {
    const char* pc;
    const char* byPc;
    const char* phone;
    const char* byPhone;
};

// Creates the config object if none exists, which reads config.json as it stands at that moment;
// the file must therefore be written before this call.
void expectAddresses(const Addresses& want, const std::string& what)
{
    ServerAddressConfig* c = ServerAddressConfig::getInstance();
    EXPECT_EQ(c->getPcIP(), want.pc) << what;
    EXPECT_EQ(c->getBYpcIP(), want.byPc) << what;
    EXPECT_EQ(c->getPhoneIP(), want.phone) << what;
    EXPECT_EQ(c->getBYphoneIP(), want.byPhone) << what;
}

TEST_F(ServerAddressTest, ReadsTheAddressArray)
{
    // Objects are applied in order and field by field: in the first case the second object
    // replaces pcIP but leaves the earlier BYpcIP alone. In the third a numeric pcIP is passed
    // over while BYpcIP in the same object still counts.
    struct Case {
        const char* json;
        Addresses want;
    } cases[] = {
        {R"([{"pcIP":"http://a/","BYpcIP":"http://b/"},{"pcIP":"http://c/"}])",
         {"http://c/", "http://b/", "", ""}},
        {R"([{"phoneIP":"p","BYphoneIP":"q","pcIP":"r","BYpcIP":"s","other":1}])", {"r", "s", "p", "q"}},
        {R"([7, "x", {"pcIP": 5, "BYpcIP":"b"}, null])", {"", "b", "", ""}}, // wrong kinds skipped
        {R"([])", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // Without this the object from the previous case would answer with its old addresses.
        restart();
        writeConfig(c.json);
        expectAddresses(c.want, c.json);
    }
}

TEST_F(ServerAddressTest, RefusedFilesLeaveTheAddressesEmpty)
{
    // Trailing spaces are valid JSON, so only the length can cause the refusal: 22 + 800 bytes
    // become 1096 Base64 characters.
    std::string longJson = R"([{"pcIP":"http://a/"}])" + std::string(800, ' ');
    std::string longText = base64Encode(reinterpret_cast<const unsigned char*>(longJson.data()),
                                        static_cast<unsigned int>(longJson.size()));
    ASSERT_GT(longText.size(), kConfigTextMax);
    struct Case {
        std::string text;
        const char* logLine;
    } cases[] = {
        {longText, "get json data err!"},                        // longer than the limit
        {"W3sicGNJUCI6Imh0dHA6Ly9hLyJ9XQ==!!", "get json data err!"}, // not Base64
        {"W3si cGNJUCI6Imh0dHA6Ly9hLyJ9XQ==", "get json data err!"},
        {"W3sicGNJUCI6Imh0dHA6Ly9hLyJ9XQ=", "get json data err!"},  // broken padding
        {"bm90IGpzb24=", "get json data err!"},                    // "not json"
        {"eyJwY0lQIjoiaHR0cDovL2EvIn0=", "get json data err!"},    // an object, not an array
        {"", "get json data err!"},
    };
    for (const Case& c : cases) {
        restart();
        // Lines pile up in the fixture, and one left from an earlier case would satisfy the check
        // below.
        logLines.clear();
        resources.write("config.json", c.text);
        expectAddresses({"", "", "", ""}, c.text);
        EXPECT_TRUE(logged(c.logLine)) << c.text;
        // A repeated load of the same bad file must fail as well, not just the first read.
        EXPECT_FALSE(ServerAddressConfig::getInstance()->load()) << c.text;
    }
}

TEST_F(ServerAddressTest, AcceptedTextForms)
{
    // 22 + 740 bytes become 1016 characters, which still fit the limit.
    std::string longJson = R"([{"pcIP":"http://a/"}])" + std::string(740, ' ');
    std::string longest = base64Encode(reinterpret_cast<const unsigned char*>(longJson.data()),
                                       static_cast<unsigned int>(longJson.size()));
    ASSERT_LE(longest.size(), kConfigTextMax);
    struct Case {
        std::string text;
        const char* pc;
    } cases[] = {
        {"W3sicGNJUCI6Imh0dHA6Ly9oL35+fiJ9XQ==", "http://h/~~~"}, // uses "+"
        {"W3sicGNJUCI6Imh0dHA6Ly9oLz8/PyJ9XQ==", "http://h/???"}, // uses "/"
        {"W3sicGNJUCI6Imh0dHA6Ly9oL35+fiJ9XQ==\r\n", "http://h/~~~"}, // an editor's line end
        {"W3sicGNJUCI6Imh0dHA6Ly9oL35+fiJ9XQ", "http://h/~~~"},   // no padding
        {longest, "http://a/"},
    };
    for (const Case& c : cases) {
        restart();
        resources.write("config.json", c.text);
        EXPECT_EQ(ServerAddressConfig::getInstance()->getPcIP(), c.pc) << c.text;
    }
}

TEST_F(ServerAddressTest, MissingFileAndBackupSwitch)
{
    // The resource folder is still empty here, so creating the object logs the missing file.
    ServerAddressConfig* c = ServerAddressConfig::getInstance();
    EXPECT_TRUE(logged("json file is not find [config.json]"));
    EXPECT_EQ(c->getCurrentPcIP(), "");

    restart();
    writeConfig(R"([{"pcIP":"http://main/","BYpcIP":"http://backup/"}])");
    // restart() destroyed the object c pointed to, so it has to be fetched again.
    c = ServerAddressConfig::getInstance();
    EXPECT_EQ(c->getCurrentPcIP(), "http://main/");
    // The switch affects only the current address; getPcIP keeps returning the main one.
    c->setUseBackup(true);
    EXPECT_EQ(c->getCurrentPcIP(), "http://backup/");
    EXPECT_EQ(c->getPcIP(), "http://main/");
}

// The decoder returns the byte count and stops at a foreign character, keeping what came before:
// "TWFu!TWFu" gives "Man". Loading is stricter and refuses a whole file with such a character.
TEST(DecodeConfigText, GroupsAndPadding)
{
    struct Case {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TWFuTWE=", "ManMa"}, {"TWFu!TWFu", "Man"}, {"", ""},
    };
    for (const Case& c : cases) {
        // One byte more than the decoded maximum leaves room for the terminator, which the
        // returned count leaves out.
        char out[kConfigDecodedMax + 1];
        int n = decodeConfigText(c.text, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.bytes) << c.text;
        EXPECT_EQ(out[n], '\0');
    }
}

TEST(DeployedConfig, PointsAtTheLocalDemoHall)
{
    // This test has no fixture, so it resets both singletons itself, before use and again at the
    // end, to keep the real resource root from reaching other tests.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setResourceRoot(std::string(QIX_SOURCE_DIR) + "/Resources");
    ServerAddressConfig::destroyInstance();
    ServerAddressConfig* c = ServerAddressConfig::getInstance();
    EXPECT_EQ(c->getPcIP(), "http://127.0.0.1:18080/");
    EXPECT_EQ(c->getBYpcIP(), "http://127.0.0.1:18081/");
    ServerAddressConfig::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
}

} // namespace
