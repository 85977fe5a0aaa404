// Program entry: the arguments are ignored; the application delegate runs the loop.
#include "AppDelegate.h"

int main(int, char**)
{
    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}
