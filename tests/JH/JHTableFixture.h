#pragma once
// The Zha Jin Hua table against a scripted game server, headless, with stepped frames and
// injected touches.
#include "JH/JHGameScene.h"
#include "support/CardTablePeerFixture.h"

class JHTableFixture : public CardTablePeerFixture<JHGameScene> {
protected:
    JHTableFixture() : CardTablePeerFixture("jinhua", "4", 4) {}
};
