// Fuzzes the fruit machine table scene itself: server messages, pauses and taps (see SceneFuzz.h) met
// by the real scene in the headless engine, seeded from the scripted peers' scenarios.
#include "SceneFuzz.h"

QIX_SCENE_FUZZ_TARGET((fuzz::SceneGame{13, "1301", cocos2d::Size(1536.0f, 1536.0f * 640 / 1136)}))
