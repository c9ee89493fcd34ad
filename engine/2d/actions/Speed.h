#pragma once

#include "engine/2d/actions/ActionInterval.h"

namespace eng {

// Runs an action with its time scaled by a factor (2 = twice as fast).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner; }

    bool isDone() const override { return m_inner->ended(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;

private:
    ActionInterval* m_inner = nullptr;
    float m_speed = 1;
};

} // namespace eng
