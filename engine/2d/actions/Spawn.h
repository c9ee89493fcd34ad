#pragma once

#include <initializer_list>
#include <vector>

#include "engine/2d/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace eng {

// Runs its members side by side; done when the longest is done.
class Spawn : public ActionInterval {
public:
    // Stops at the first null (a trailing nullptr is accepted).
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return createWithList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::size_t getActionCount() const { return m_actions.size(); }
    bool isDone() const override { return m_running == 0; }
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    double runMembers(double dt);

    Vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
    std::size_t m_running = 0;
};

} // namespace eng
