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
        FiniteTimeAction* const actions[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return createWithArray(actions, 1 + sizeof...(rest));
    }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithArray(FiniteTimeAction* const* actions, std::size_t count);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    Spawn() : ActionInterval(WithMembers{}) {}
    ~Spawn() override;

    std::size_t getActionCount() const { return m_members.size(); }
    bool isDone() const override { return m_running == 0; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    double advanceMembers(double dt) override;

private:
    double runMembers(double dt);

    // A member (retained) and whether it ended in this run; one buffer, filled by init.
    struct Member {
        FiniteTimeAction* action = nullptr;
        MemberStep step{nullptr};
        bool finished = false;
    };
    std::vector<Member> m_members;
    std::size_t m_running = 0;
    bool m_started = false; // the members' flags belong to a run
};

} // namespace eng
