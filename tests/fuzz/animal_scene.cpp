// Fuzzes the Animal wheel table scene itself: server messages, pauses and taps (see SceneFuzz.h) met
// by the real scene in the headless engine, seeded from the scripted peers' scenarios.
#include "SceneFuzz.h"

QIX_SCENE_FUZZ_TARGET((fuzz::SceneGame{10, "1001"}))
