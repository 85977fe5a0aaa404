// Fuzzes the fishing table scene itself: server messages, pauses and taps (see SceneFuzz.h) met
// by the real scene in the headless engine, seeded from the scripted peers' scenarios.
#include "SceneFuzz.h"

QIX_SCENE_FUZZ_TARGET((fuzz::SceneGame{6, "601", cocos2d::Size(1600.0f, 900.0f)}))
