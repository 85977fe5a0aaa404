/*
 * Starts the program and shuts it down. Launch creates the window if there is none, sizes it, sets
 * up the resource search paths, loads the server-address settings and only then runs the login
 * scene, which can rely on all of these. Going to the background pauses the music and clears the
 * sound player's active state, and coming back undoes both.
 */
#include "AppDelegate.h"

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "GameHall/LoginScene.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConfig.h"
#include "common/ServerAddressConfig.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ZQHttpRequest.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {
const char* const kWindowTitle = "QixGame";
constexpr float kDesignWidth = 1136.0f;
constexpr float kDesignHeight = 640.0f;
constexpr float kWindowShareOfScreen = 0.8f;
} // namespace

const char* const AppDelegate::kResourceFolders[9] = {"BackGround", "Csb", "Csi", "Fnt", "Public",
                                                      "Sound", "GameHall", "Benz", "Animal"};

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // The order matters: the session first, the sound player last.
    PlatformInfo::destroyInstance();
    ZQHttpRequest::destroyInstance();
    GameConfig::destroyInstance();
    TextTable::destroyInstance();
    ServerAddressConfig::destroyInstance();
    CCSocketServer::destroyInstance();
    SoundPlayer::destroyInstance();
    // Then the engine's own services.
    network::HttpClient::destroyInstance();
    experimental::AudioEngine::end();
}

void AppDelegate::initGLContextAttrs()
{
    // Eight bits each for red, green, blue and alpha, 24 for depth and 8 for stencil. They have to
    // be set before the window is created to affect it.
    GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLViewImpl::createWithRect(kWindowTitle, Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60.0f);

    const float screenWidth = Device::getScreenSize().width;
    // Both sides come from the screen's width, which keeps the design's shape: a 1920-wide screen
    // gives a window of 1536 by about 865. The screen's height is not consulted.
    view->setFrameSize(screenWidth * kWindowShareOfScreen,
                       screenWidth * kDesignHeight * kWindowShareOfScreen / kDesignWidth);
    // SHOW_ALL scales the whole design area evenly, leaving borders if the window has another
    // shape.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);

    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> searchPaths;
    // First in the list, so a downloaded file wins over a bundled one of the same name.
    searchPaths.push_back(files->getWritablePath() + "DownLoad");
    for (const char* folder : kResourceFolders)
        searchPaths.push_back(folder);
    files->setSearchPaths(searchPaths);

    // config.json must be read before the settings take their defaults from it.
    ServerAddressConfig::getInstance();

    director->runWithScene(LoginScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    SoundPlayer::getInstance()->pauseMusic();
    SoundPlayer::getInstance()->clearActive();
}

void AppDelegate::applicationWillEnterForeground()
{
    SoundPlayer::getInstance()->resumeMusic();
    SoundPlayer::getInstance()->setActive();
}
