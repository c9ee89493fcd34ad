#include "games/table_frame/CountdownPulse.h"

#include "engine/2d/Node.h"
#include "engine/2d/actions/Actions.h"

CountdownPulse::CountdownPulse(float peak, float rest)
    : m_pulse(eng::Sequence::create(eng::FadeIn::create(0.02f), eng::ScaleTo::create(0.05f, peak),
                                    eng::ScaleTo::create(0.05f, rest), eng::DelayTime::create(0.85f),
                                    eng::FadeOut::create(0.03f)))
{
}

CountdownPulse::~CountdownPulse() = default;

void CountdownPulse::Play(eng::Node* label)
{
    // Off the label it ran on before, should that one still be shown.
    label->stopAction(m_pulse.get());
    label->stopAllActions();
    label->setOpacity(0);
    label->runAction(m_pulse.get());
}
