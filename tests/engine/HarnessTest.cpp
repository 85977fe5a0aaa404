/*
 * Exercises the headless harness itself: finding nodes, stepping time, typing text and launching
 * an application. A test builds a harness first, then drives the engine through it and reads the
 * result back from the nodes, the view or a recording object. Text goes through one keyboard focus
 * shared by all fields, so the order in which fields attach decides who receives it. A launched
 * application works on the view that the harness has already given to the director.
 */
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/IMEDelegate.h"
#include "base/Director.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

class Field : public IMEDelegate {
public:
    std::string text;
    std::vector<std::string> events;
    void didAttachWithIME() override { events.push_back("attach"); }
    void didDetachWithIME() override { events.push_back("detach"); }
    void insertText(const char* t, size_t n) override { text.append(t, n); }
    void deleteBackward() override
    {
        // pop_back on an empty string is undefined, so a backspace in an empty field does nothing.
        if (!text.empty())
            text.pop_back();
    }
};

} // namespace

TEST(Harness, FindsNodesByNamePath)
{
    HeadlessHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* panel = Node::create();
    scene->addChild(panel, 0, "Panel");
    Node* ok = Node::create();
    panel->addChild(ok, 0, "Button_ok");
    EXPECT_EQ(h.find("Panel/Button_ok"), ok);
    EXPECT_EQ(h.find("Panel"), panel);
    // A path starts at the direct children of its root: the button is a grandchild of the scene,
    // so its bare name finds nothing here, yet succeeds from the panel.
    EXPECT_EQ(h.find("Button_ok"), nullptr);
    EXPECT_EQ(h.find("Panel/Missing/Deeper"), nullptr);
    EXPECT_EQ(HeadlessHarness::find(panel, "Button_ok"), ok);
}

TEST(Harness, ClockAndFrames)
{
    HeadlessHarness h;
    h.runScene(Scene::create());
    h.advance(1.0f);
    // One second at 1/60 s a frame.
    EXPECT_EQ(h.frames(), 60u);
    EXPECT_NEAR(h.now(), 1.0, 1e-4);
    EXPECT_EQ(h.view()->getPresentedFrames(), 60u);
}

TEST(Harness, TypedTextGoesToTheFocusedField)
{
    HeadlessHarness h;
    Field account, password;
    // No field is attached yet, so this text is dropped; the later check of account.text would
    // show it otherwise.
    h.typeText("nobody");
    EXPECT_TRUE(account.attachWithIME());
    EXPECT_TRUE(h.view()->isIMEKeyboardOpen());
    h.typeText("ab\xE4\xB8\xAD");
    h.backspace();
    EXPECT_EQ(account.text, "ab\xE4\xB8"); // the field decides how to delete whole characters
    // Attaching the second field takes the keyboard from the first, which gets its detach event
    // without asking for it.
    EXPECT_TRUE(password.attachWithIME());
    EXPECT_FALSE(account.isAttachedWithIME());
    h.typeText("pw");
    EXPECT_EQ(password.text, "pw");
    EXPECT_EQ(account.events, (std::vector<std::string>{"attach", "detach"}));
    EXPECT_FALSE(account.detachWithIME()); // does not hold the keyboard
    EXPECT_TRUE(password.detachWithIME());
    EXPECT_FALSE(h.view()->isIMEKeyboardOpen());
}

namespace {
// Sizes its window from the screen as the start-up does, onto whatever view the director has.
class SizingApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        // Used without a null check, so a view must be set before the launch.
        GLView* view = Director::getInstance()->getOpenGLView();
        float w = Device::getScreenSize().width * 0.8f;
        view->setFrameSize(w, w * 640.0f / 1136.0f);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void initGLContextAttrs() override { attrsSet = true; }
    bool attrsSet = false;
};
} // namespace

TEST(Harness, LaunchesAnApplicationOnTheHeadlessView)
{
    HeadlessHarness h;
    SizingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(h.launch(app));
    EXPECT_TRUE(app.attrsSet);
    EXPECT_EQ(h.director()->getOpenGLView(), h.view());
    // 0.8 of a screen 1920 wide is 1536, and 1536 * 640 / 1136 gives the height of about 865.35.
    EXPECT_FLOAT_EQ(h.view()->getFrameSize().width, 1536.0f);
    EXPECT_NEAR(h.view()->getFrameSize().height, 865.35f, 0.01f);
    EXPECT_EQ(h.director()->getWinSize(), Size(1136, 640));
    h.step();
    EXPECT_NE(h.runningScene(), nullptr);
}
