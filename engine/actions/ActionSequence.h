#pragma once
#include "actions/ActionInterval.h"
#include "base/Vector.h"
#include <cstddef>
#include <type_traits>
#include <vector>

namespace cocos2d {

namespace detail {
inline FiniteTimeAction* asAction(FiniteTimeAction* action) { return action; }
inline FiniteTimeAction* asAction(std::nullptr_t) { return nullptr; }
// An old-style NULL terminator.
template <typename I, typename std::enable_if<std::is_integral<I>::value, int>::type = 0>
FiniteTimeAction* asAction(I) { return nullptr; }

// Gathers the non-null actions of an argument list; a trailing nullptr ends the list by custom.
template <typename... Rest>
std::vector<FiniteTimeAction*> gatherActions(FiniteTimeAction* first, Rest... rest)
{
    FiniteTimeAction* all[] = {first, asAction(rest)...};
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* action : all)
        if (action)
            out.push_back(action);
    return out;
}
} // namespace detail

// Runs its actions one after another. Each action is started when its turn comes (so a MoveTo
// takes its start position then), and actions of length 0 complete in the same step as the one
// before them: a sequence of instant actions runs all of them in one step.
// Null entries are skipped, so Sequence::create(a, b, nullptr) holds a and b.
class Sequence : public ActionInterval {
public:
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return createWithList(detail::gatherActions(first, rest...));
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    Sequence() = default;
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions; // retained
    std::vector<float> _starts;              // start time of each action in seconds
    size_t _current = 0;                     // first action not yet finished
    bool _currentStarted = false;
    unsigned _run = 0; // changes on every start and stop, so update notices when a callback did either
};

// Runs its actions side by side; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return createWithList(detail::gatherActions(first, rest...));
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions; // retained
    std::vector<bool> _finished;
    unsigned _run = 0; // changes on every start and stop, so update notices when a callback did either
};

} // namespace cocos2d
