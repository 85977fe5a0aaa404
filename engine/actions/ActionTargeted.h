#pragma once
#include "actions/ActionInterval.h"

namespace cocos2d {

class Node;

// Runs an action on another node than the one it is run on, for example a step of one node's
// sequence that animates a second node. The other node is retained while this action exists.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return _forcedTarget; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;

protected:
    TargetedAction() = default;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    FiniteTimeAction* _action = nullptr; // retained
    Node* _forcedTarget = nullptr;       // retained
    bool _innerRunning = false;
};

} // namespace cocos2d
