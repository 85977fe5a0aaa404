// Program entry: hands control to the application delegate's loop.
#if __has_include("AppDelegate.h")
#include "AppDelegate.h"
#include "platform/Application.h"

int main(int, char**)
{
    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}
#else
#include <cstdio>
int main(int, char**)
{
    std::puts("qixgame: the application delegate is not built yet");
    return 0;
}
#endif
