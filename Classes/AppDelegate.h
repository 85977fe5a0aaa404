#pragma once

#include "platform/Application.h"

// The program's application object: opens the window, sets the frame rate, resolution and resource
// search order, reads the server-address file, runs the first scene, and follows the program into
// the background and back. Its destructor tears the shared singletons down.
class AppDelegate : public cocos2d::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The resource folders searched after the downloaded-resources folder, in order.
    static const char* const kResourceFolders[9];
};
