/*
 * Checks what GameConfig remembers from one run of the program to the next, and the password,
 * identifier and text helpers it relies on. Setters change memory only; save() writes the store,
 * and restart() begins the next run, so most tests set, save, restart and read again. The server
 * addresses are an exception: they come from config.json at every start. The password is stored in
 * protected form, with its key in a separate file, so both must be intact for it to come back.
 */
#include "SettingsFixture.h"

#include "common/PasswordProtection.h"

#include <cctype>
#include <sys/stat.h>

namespace {

class GameConfigTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the config file is written into what it
        // prepares.
        SettingsFixture::SetUp();
        writeConfig(R"([{"pcIP":"http://main/","BYpcIP":"http://backup/","phoneIP":"http://phone/",
                         "BYphoneIP":"http://byphone/"}])");
    }
    // Reads the file itself and not the store object, so a test sees what has really reached the
    // disk. It gives an empty text while there is no file.
    std::string storeFile() const { return home.read("UserDefault.json"); }
    cocos2d::UserDefault* store() { return cocos2d::UserDefault::getInstance(); }
};

// Accepts 36 characters with dashes at 8, 13, 18 and 23, which makes groups of 8, 4, 4, 4 and 12.
// The hex letters must be capitals.
bool isGuidText(const std::string& g)
{
    if (g.size() != 36)
        return false;
    for (size_t i = 0; i < g.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? g[i] != '-' : !(std::isdigit(static_cast<unsigned char>(g[i])) || (g[i] >= 'A' && g[i] <= 'F')))
            return false;
    }
    return true;
}

TEST_F(GameConfigTest, FirstRunDefaults)
{
    GameConfig* c = GameConfig::getInstance();
    EXPECT_EQ(c->getIP(), "http://main/");
    EXPECT_EQ(c->getPort(), 9090);
    EXPECT_EQ(c->getAccount(), "");
    EXPECT_EQ(c->getPassword(), "");
    EXPECT_TRUE(c->getRememberPwd());
    EXPECT_EQ(c->getPCIP(), "http://main/");
    EXPECT_EQ(c->getPhoneIP(), "http://phone/");
    EXPECT_EQ(c->getBYPCIP(), "http://backup/");
    EXPECT_EQ(c->getBYPhoneIP(), "http://byphone/");
    EXPECT_EQ(c->getBanBenHao(), 0);
    EXPECT_EQ(c->getExtraInt(), 0);
    EXPECT_EQ(c->getIsEncrypt(), "0");
    // The registration page is the main address with the page name appended.
    EXPECT_EQ(c->getRegPage(), "http://main/rg.aspx");
    EXPECT_TRUE(isGuidText(c->getGUID())) << c->getGUID();
    EXPECT_EQ(storeFile(), ""); // nothing is written before save
}

TEST_F(GameConfigTest, SavedValuesComeBackAfterARestart)
{
    GameConfig* c = GameConfig::getInstance();
    c->setIP("http://ip/");
    c->setPort(9100);
    c->setAccount("player1");
    c->setPassword("pa55 word");
    c->setRememberPwd(false);
    // Set to values that must not survive: after the restart the addresses have to be those of
    // config.json again.
    c->setPCIP("http://stale/");
    c->setBYPhoneIP("http://stale2/");
    c->setBanBenHao(12);
    c->setIsEncrypt("9");
    c->setRegPage("http://old/reg");
    c->setExtraInt(4);
    std::string guid = c->getGUID();
    c->save();

    restart();
    c = GameConfig::getInstance();
    EXPECT_EQ(c->getIP(), "http://ip/");
    EXPECT_EQ(c->getPort(), 9100);
    EXPECT_EQ(c->getAccount(), "player1");
    EXPECT_EQ(c->getPassword(), "pa55 word");
    EXPECT_FALSE(c->getRememberPwd());
    EXPECT_EQ(c->getBanBenHao(), 12);
    EXPECT_EQ(c->getIsEncrypt(), "9");
    EXPECT_EQ(c->getGUID(), guid); // the same identifier from the first save on
    // The server addresses and the registration page start from config.json and the built-in page.
    EXPECT_EQ(c->getPCIP(), "http://main/");
    EXPECT_EQ(c->getBYPhoneIP(), "http://byphone/");
    EXPECT_EQ(c->getRegPage(), "http://main/rg.aspx");
    EXPECT_EQ(c->getExtraInt(), 0); // never stored

    // Setters alone change nothing on disk.
    c->setAccount("other");
    restart();
    EXPECT_EQ(GameConfig::getInstance()->getAccount(), "player1");
}

TEST_F(GameConfigTest, EncipherModeIsReadFromTheStore)
{
    // Goes past GameConfig and writes the store directly. The flush is needed before the restart,
    // since the new run reads from disk.
    store()->setStringForKey("ISENCRYPT", "1");
    store()->flush();
    restart();
    EXPECT_EQ(GameConfig::getInstance()->getIsEncrypt(), "1");
}

TEST_F(GameConfigTest, PasswordIsNeverStoredInClear)
{
    const std::string password = "s3cret-Pass";
    GameConfig::getInstance()->setPassword(password);
    GameConfig::getInstance()->save();
    // Kept to compare with the text of the second save, which must differ although the password is
    // the same.
    std::string first = store()->getStringForKey("PASSWORD");
    GameConfig::getInstance()->save();

    std::string file = storeFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find(password), std::string::npos);
    // The shifted text is ruled out as well, because shiftDecode turns it back without any key.
    EXPECT_EQ(file.find(shiftEncode(password)), std::string::npos);
    std::string stored = store()->getStringForKey("PASSWORD");
    EXPECT_NE(stored, password);
    EXPECT_TRUE(isProtectedPassword(stored));
    EXPECT_NE(stored, first); // a fresh nonce on every save

    // The key lives in a file of its own that only the user may read.
    struct stat st {};
    // The mask removes the file type from the mode and leaves the permissions; 0600 is read and
    // write for the owner alone.
    ASSERT_EQ(::stat((home.path() + kPasswordKeyFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    restart();
    EXPECT_EQ(GameConfig::getInstance()->getPassword(), password);
}

TEST_F(GameConfigTest, ClearPasswordOfAnEarlierVersionIsStillRead)
{
    // A stored value that is not in protected form is taken as the password itself. The next save
    // replaces it with the protected form.
    store()->setStringForKey("PASSWORD", "legacy pw");
    store()->flush();
    restart();
    EXPECT_EQ(GameConfig::getInstance()->getPassword(), "legacy pw");
    GameConfig::getInstance()->save(); // and from now on kept protected
    EXPECT_EQ(storeFile().find("legacy pw"), std::string::npos);
    restart();
    EXPECT_EQ(GameConfig::getInstance()->getPassword(), "legacy pw");
}

TEST_F(GameConfigTest, UnreadableProtectedPasswordIsEmpty)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because none of the lambdas captures anything.
        void (*damage)(TempDir& home, cocos2d::UserDefault* store);
    } cases[] = {
        {"key file lost", [](TempDir& h, cocos2d::UserDefault*) { ::unlink((h.path() + kPasswordKeyFile).c_str()); }},
        {"key file cut short", [](TempDir& h, cocos2d::UserDefault*) { h.write(kPasswordKeyFile, "short"); }},
        {"another key", [](TempDir& h, cocos2d::UserDefault*) { h.write(kPasswordKeyFile, std::string(32, 'k')); }},
        {"value altered",
         [](TempDir&, cocos2d::UserDefault* s) {
             // Swaps one character near the end for a letter that is sure to differ: A becomes B,
             // and anything else becomes A. The length stays the same, so only the content can
             // give the change away.
             std::string v = s->getStringForKey("PASSWORD");
             v[v.size() - 3] = v[v.size() - 3] == 'A' ? 'B' : 'A';
             s->setStringForKey("PASSWORD", v);
             s->flush();
         }},
        {"value cut short", [](TempDir&, cocos2d::UserDefault* s) {
             s->setStringForKey("PASSWORD", s->getStringForKey("PASSWORD").substr(0, 12));
             s->flush();
         }},
    };
    for (const Case& c : cases) {
        // Each case begins with a new run and without a key file, so the key damaged by the case
        // before it is not used again.
        restart();
        ::unlink((home.path() + kPasswordKeyFile).c_str());
        GameConfig::getInstance()->setPassword("pw");
        GameConfig::getInstance()->save();
        // The damage is done after the save and before the restart, so that the new run is the
        // first to meet it.
        c.damage(home, store());
        restart();
        // Cleared so that the line about the password must come from this reading and not from an
        // earlier case.
        logLines.clear();
        EXPECT_EQ(GameConfig::getInstance()->getPassword(), "") << c.what;
        EXPECT_TRUE(logged("password")) << c.what;
        // A new password can be remembered again afterwards.
        GameConfig::getInstance()->setPassword("again");
        GameConfig::getInstance()->save();
        restart();
        EXPECT_EQ(GameConfig::getInstance()->getPassword(), "again") << c.what;
    }
}

TEST(Guid, FormatAndRandomness)
{
    Guid g;
    g.data1 = 0x01234567;
    g.data2 = 0x89AB;
    g.data3 = 0xCDEF;
    // The first two bytes form the fourth group, 0123, and the other six the last one. The leading
    // zeros must be kept, or the groups would lose their fixed width.
    const uint8_t tail[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::copy(tail, tail + 8, g.data4);
    EXPECT_EQ(formatGuid(g), "01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(formatGuid(Guid()), "00000000-0000-0000-0000-000000000000");

    std::string a = createGuidString(), b = createGuidString();
    EXPECT_TRUE(isGuidText(a)) << a;
    EXPECT_NE(a, b);
    // Position 14 is the first digit of the third group, where a UUID states its version; 4 stands
    // for random.
    EXPECT_EQ(a[14], '4'); // a random identifier
}

TEST(ShiftText, DecodeUndoesEncode)
{
    // The bytes ff and 01 lie at the ends of the byte range, where a shift has to wrap round for
    // decoding to restore them. The length of 6 is given explicitly.
    const std::string text = std::string("abc\xff\x01 ", 6);
    EXPECT_NE(shiftEncode(text), text);
    EXPECT_EQ(shiftDecode(shiftEncode(text)), text);
}

} // namespace
