/*
 * Declares the easing wrappers around interval actions. ActionEase handles the inner action, and
 * each subclass supplies only its curve through ease, plus clone and reverse. Curves without
 * parameters come from one template whose arguments are the curve and its counterpart, while
 * curves with a rate or period keep that value as a member and hand it on to copies. An ease needs
 * a successful init before it is started, cloned or reversed, since those calls use the inner
 * action directly.
 */
#pragma once

#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/Easing.h"

namespace eng {

// Runs an inner action through an easing curve: update(t) becomes inner->update(ease(t)).
class ActionEase : public ActionInterval {
public:
    // False for null, leaving m_inner unset. Otherwise retains the action and copies its duration,
    // so a later change to the inner duration is not followed.
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Does nothing while there is no target.
    void update(float t) override;
    ActionEase* clone() const override = 0;
    // Null when the inner action has no reverse, so callers must check.
    ActionEase* reverse() const override = 0;

protected:
    // Maps linear progress to eased progress. Curves such as back and elastic overshoot, so the
    // inner action can receive values outside 0 to 1.
    virtual float ease(float t) const = 0;

    // An owned reference, released in the destructor.
    ActionInterval* m_inner = nullptr;
};

// An easing curve without parameters; Reverse is the curve of the reversed action.
template <float (*Curve)(float), float (*ReverseCurve)(float)>
class CurveEase : public ActionEase {
public:
    static CurveEase* create(ActionInterval* action)
    {
        // Null in, null out: no wrapper is built around a missing action.
        return action ? createAutoreleased<CurveEase>(action) : nullptr;
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    CurveEase* clone() const override { return create(m_inner->clone()); }
    ActionEase* reverse() const override
    {
        ActionInterval* back = m_inner->reverse();
        // The two curves trade places, so EaseSineIn reverses into EaseSineOut, and reversing that
        // gives the EaseSineIn type again.
        return back ? CurveEase<ReverseCurve, Curve>::create(back) : nullptr;
    }

protected:
    // The curve is a template argument, so the object stores nothing for it and each pair of
    // curves is a type of its own.
    float ease(float t) const override { return Curve(t); }
};

using EaseSineIn = CurveEase<easing::sineIn, easing::sineOut>;
using EaseSineOut = CurveEase<easing::sineOut, easing::sineIn>;
using EaseSineInOut = CurveEase<easing::sineInOut, easing::sineInOut>;
using EaseQuadraticActionIn = CurveEase<easing::quadraticIn, easing::quadraticOut>;
using EaseQuadraticActionOut = CurveEase<easing::quadraticOut, easing::quadraticIn>;
using EaseQuadraticActionInOut = CurveEase<easing::quadraticInOut, easing::quadraticInOut>;
using EaseQuadraticIn = EaseQuadraticActionIn;
using EaseQuadraticOut = EaseQuadraticActionOut;
using EaseQuadraticInOut = EaseQuadraticActionInOut;
using EaseCubicActionIn = CurveEase<easing::cubicIn, easing::cubicOut>;
using EaseCubicActionOut = CurveEase<easing::cubicOut, easing::cubicIn>;
using EaseCubicActionInOut = CurveEase<easing::cubicInOut, easing::cubicInOut>;
using EaseCubicIn = EaseCubicActionIn;
using EaseCubicOut = EaseCubicActionOut;
using EaseCubicInOut = EaseCubicActionInOut;
using EaseExponentialIn = CurveEase<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = CurveEase<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = CurveEase<easing::exponentialInOut, easing::exponentialInOut>;
using EaseBackIn = CurveEase<easing::backIn, easing::backOut>;
using EaseBackOut = CurveEase<easing::backOut, easing::backIn>;
using EaseBounceOut = CurveEase<easing::bounceOut, easing::bounceOut>;

// An easing curve with a rate.
class EaseRateAction : public ActionEase {
public:
    // Hides the one-argument version inherited from ActionEase, which is why the implementation
    // calls that one by its qualified name.
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return m_rate; }
    // Takes effect at the next update, as ease reads the rate each time; clones made afterwards
    // carry the new value.
    void setRate(float rate) { m_rate = rate; }

protected:
    float m_rate = 2;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    // With rate 2, progress 0.5 becomes 0.25: a slow start.
    float ease(float t) const override { return easing::easeIn(t, m_rate); }
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    // With rate 2, progress 0.25 becomes 0.5: a fast start.
    float ease(float t) const override { return easing::easeOut(t, m_rate); }
};

// Rate 2 when none is given.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate = 2.0f);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::easeInOut(t, m_rate); }
};

// Lets the inner action swing past its end before it settles, with the period shaping the swing.
// Its reverse applies the same curve and period to the reversed inner action.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    float getPeriod() const { return m_period; }
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticOut(t, m_period); }

    float m_period = 0.3f;
};

} // namespace eng
