/*
 * Feeds scenario texts to the parser and checks both sides of its contract: malformed input is
 * refused with a telling message, and good input lands in the right fields. A last test loads the
 * scenario files in the test data folder, so a change to the grammar that breaks one of them shows
 * up here.
 */
#include "peer/Scenario.h"

#include <dirent.h>
#include <gtest/gtest.h>

namespace {

TEST(ScenarioFile, RefusesWhatItDoesNotUnderstandWithItsLine)
{
    // Each error is only a fragment that must occur somewhere in the message, so the wording
    // around it may change.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[server a]\nexpect x\n", "line 2: expect wants a command pattern"},
        {"bogus 1\n", "line 1: unknown setting bogus"},
        {"encrypt 2\n", "encrypt wants 0, 1 or 9"},
        {"[hall]\nroom nogame 1 a 1.0 1.0 9000\n", "line 2: room wants"},
        {"[server a]\n[server a]\n", "server a named twice"},
        {"[server a]\nraw \\x4\n", "bad escape"},
        {"[server a]\non 24 expect 25\n", "on wants send"},
        {"[lobby]\n", "unknown section"},
        {"[server a]\nport 70000\n", "port wants a number"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        qixpeer::Scenario scenario;
        std::string error;
        EXPECT_FALSE(qixpeer::parseScenario(row.text, scenario, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}

TEST(ScenarioFile, ReadsStepsRulesAndEscapes)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario("# comment\ntimeout 5\n[server a]\nexpect 1@*&demo\n"
                                       "on 24@-1 send 25@1&{0}\nraw a\\0b\\x01\\\\\nwait 20\n",
                                       scenario, error))
        << error;
    ASSERT_EQ(scenario.servers.size(), 1u);
    const qixpeer::GameServerScript& server = scenario.servers[0];
    // expect, raw and wait become steps in file order; the "on" line goes to rules instead and
    // does not count here.
    ASSERT_EQ(server.steps.size(), 3u);
    EXPECT_EQ(server.steps[0].pattern.describe(), "1@*&demo");
    EXPECT_EQ(server.steps[1].text, std::string("a\0b\x01\\", 5));
    EXPECT_EQ(server.steps[2].millis, 20);
    ASSERT_EQ(server.rules.size(), 1u);
    qixpeer::ClientMessage pass{24, {"-1"}, ""};
    qixpeer::ClientMessage play{24, {"3,4"}, ""};
    EXPECT_TRUE(server.rules[0].pattern.matches(pass));
    EXPECT_FALSE(server.rules[0].pattern.matches(play));
    EXPECT_EQ(scenario.timeoutSeconds, 5);
}

TEST(ScenarioFile, EveryScenarioOfTheProjectLoads)
{
    const std::string folder = std::string(QIX_TEST_DATA_DIR) + "/scenarios";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test comes first: for a name such as ".." the subtraction would wrap around
        // and compare would throw.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".peer") == 0) {
            qixpeer::Scenario scenario;
            std::string error;
            EXPECT_TRUE(qixpeer::loadScenarioFile(folder + "/" + name, scenario, error)) << error;
            ++count;
        }
    }
    closedir(dir);
    // Without this an empty folder would pass with nothing loaded.
    EXPECT_GT(count, 0);
}

} // namespace
