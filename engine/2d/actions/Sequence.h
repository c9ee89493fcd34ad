#pragma once

#include <initializer_list>
#include <vector>

#include "engine/2d/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace eng {

// Runs its members one after another. Each member starts (and reads its start values) when it
// is reached; time left over after a member ends flows into the next, so zero-length members
// in a row all run in the same step.
class Sequence : public ActionInterval {
public:
    // Stops at the first null (a trailing nullptr is accepted).
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        FiniteTimeAction* const actions[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return createWithArray(actions, 1 + sizeof...(rest));
    }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithArray(FiniteTimeAction* const* actions, std::size_t count);

    Sequence() : ActionInterval(WithMembers{}) {}
    ~Sequence() override;

    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    std::size_t getActionCount() const { return m_steps.size(); }
    bool isDone() const override { return m_index >= m_steps.size(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Driven by an easing wrapper: moves the members to time t * duration.
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    double advanceMembers(double dt) override;

private:
    double runMembers(double dt);

    std::vector<MemberStep> m_steps; // the actions (retained), in order
    MemberStep m_current{nullptr}; // m_steps[m_index], at hand without a look into the list
    std::size_t m_index = 0;
    double m_exactDuration = 0;
};

} // namespace eng
