#pragma once
#include "common/GrabTable/GrabEffect.h"
#include "common/Cards/CardRowNode.h"

// A Niu Niu hand of five cards with the no-niu effect.
class NNHandCardNode : public CardRowNode {
public:
    static NNHandCardNode* create();
    bool init() override;
    void showNoNiu(bool show);
    // Hides the five cards (their faces stay) and the effect.
    void reset();
    const GrabEffect& getNoNiuEffect() const { return noNiu; }

private:
    GrabEffect noNiu;
};

// A Niu Niu hand of five cards with the niu effect (the type's image) and the golden-niu effect.
class NNHandCardNode2 : public CardRowNode {
public:
    static NNHandCardNode2* create();
    bool init() override;
    // 11: the golden-niu effect; 1 to 10: the niu effect with the type's image; a type outside
    // the table shows neither (with a log line); 0 plays the niu effect without an image.
    void showNiuType(int niuType);
    const GrabEffect& getNiuEffect() const { return niu; }
    const GrabEffect& getGoldenEffect() const { return golden; }

private:
    GrabEffect golden;
    GrabEffect niu;
};
