/*
 * Renders a hall screen with the exit question over it and checks the picture by reading single
 * pixels. The fixture starts the harness with drawing on, buildScreen fills the owner, and a pixel
 * read before the dialog opens is the reference for the same pixel afterwards. Each reading comes
 * after a harness step, so that it sees the frame with the latest nodes in it.
 */
#include "PublicUIFixture.h"

#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "renderer/Renderer.h"
#include "support/TempDir.h"
#include "ui/Text.h"

#include <sys/stat.h>

using namespace cocos2d;

namespace {

class DrawnDialogTest : public PublicUITest {
protected:
    void SetUp() override
    {
        HeadlessHarness::Options options;
        options.draw = true;
        start(options);
    }

    Color4B pixel(int x, int y)
    {
        Color4B c;
        EXPECT_TRUE(harness->renderer()->readPixel(x, y, &c));
        return c;
    }
};

// A hall-like screen under the exit question.
void buildScreen(Node* owner)
{
    owner->addChild(LayerColor::create(Color4B(40, 110, 60, 255)));
    ui::Text* title = ui::Text::create("\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xA7\xE5\x8E\x85", "Fnt/MicrosoftYaHeiGB.ttf", 40);
    title->setPosition(Vec2(568, 560));
    owner->addChild(title);
    for (int i = 0; i < 4; ++i) {
        ui::Button* game = ui::Button::create("GameHall/qp_btn_game.png");
        game->setContentSize(Size(200, 140));
        game->setPosition(Vec2(220 + i * 232, 300));
        owner->addChild(game);
    }
    UINotice* notice = UINotice::create();
    notice->setPosition(270, 600);
    owner->addChild(notice);
    notice->show("\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4", 1);
    owner->addChild(UIMainMenu::create(), 2000);
}

} // namespace

TEST_F(DrawnDialogTest, TheQuestionIsDrawnOverADimmedScreen)
{
    buildScreen(owner);
    harness->step();
    const Color4B screen = pixel(20, 20);
    UIDialog::show("\xE7\xA1\xAE\xE5\xAE\x9A\xE8\xA6\x81\xE9\x80\x80\xE5\x87\xBA\xE6\xB8\xB8\xE6\x88\x8F\xE5\x90\x97\xEF\xBC\x9F",
                   owner, callfuncN_selector(TestOwner::onFirst));
    harness->step();

    // Outside the box the screen shows through the backdrop, darker.
    const Color4B dimmed = pixel(20, 20);
    EXPECT_LT(dimmed.g, screen.g);
    // The layer behind has a green of 110. A half-opaque black over it would give 55, between the
    // two bounds, while an opaque black would give 0 and fail here.
    EXPECT_GT(dimmed.g, 20);
    // The box's frame and its dark inside.
    const Color4B frame = pixel(568 - 295, 320);
    EXPECT_GT(frame.r, 150);
    const Color4B inside = pixel(568, 250);
    EXPECT_LT(inside.r, 100);

    TempDir dir;
    EXPECT_TRUE(harness->saveFrame(dir.path() + "dialog.png"));
    struct stat st {};
    // stat returns 0 for a path that exists, so the file itself is checked besides saveFrame's own
    // result.
    EXPECT_EQ(::stat((dir.path() + "dialog.png").c_str(), &st), 0);
    // A copy for a look by eye.
    if (const char* keep = std::getenv("QIX_KEEP_DIALOG_PNG"))
        harness->saveFrame(keep);
}
