#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/actions/Easing.h"

using namespace eng;

namespace {

const double kPi = 3.14159265358979323846;

struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    std::function<double(double)> closedForm;
};

double bounce(double t)
{
    const double k = 7.5625;
    if (t < 1 / 2.75)
        return k * t * t;
    if (t < 2 / 2.75)
        return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75)
        return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

const std::vector<CurveCase>& curveCases()
{
    static const std::vector<CurveCase> cases = {
        {"EaseInRate3", [](float t) { return easing::easeIn(t, 3); }, [](double t) { return std::pow(t, 3.0); }},
        {"EaseOutRate3", [](float t) { return easing::easeOut(t, 3); }, [](double t) { return std::pow(t, 1 / 3.0); }},
        {"EaseInOutDefault", [](float t) { return easing::easeInOut(t); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 2.0) : 1 - 0.5 * std::pow(2 - 2 * t, 2.0); }},
        {"EaseInOutRate3", [](float t) { return easing::easeInOut(t, 3); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 3.0) : 1 - 0.5 * std::pow(2 - 2 * t, 3.0); }},
        {"SineIn", easing::sineIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"SineOut", easing::sineOut, [](double t) { return std::sin(t * kPi / 2); }},
        {"SineInOut", easing::sineInOut, [](double t) { return 0.5 * (1 - std::cos(kPi * t)); }},
        {"CubicOut", easing::cubicOut, [](double t) { return 1 - std::pow(1 - t, 3.0); }},
        {"QuadraticOut", easing::quadraticOut, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"QuadraticInOut", easing::quadraticInOut,
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {"ExponentialOut", easing::exponentialOut, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {"BackOut", easing::backOut,
         [](double t) { return 1 + 2.70158 * std::pow(t - 1, 3.0) + 1.70158 * std::pow(t - 1, 2.0); }},
        {"ElasticOut", [](float t) { return easing::elasticOut(t); },
         [](double t) {
             return t == 0 || t == 1 ? t : std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
         }},
        {"BounceOut", easing::bounceOut, bounce},
    };
    return cases;
}

class EasingCurveTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EasingCurveTest, MatchesClosedFormAtFixedPoints)
{
    const CurveCase& c = curveCases()[GetParam()];
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_NEAR(c.curve(t), c.closedForm(t), 1e-6) << "t = " << t;
    // The ends are exact so eased actions land on their targets.
    EXPECT_EQ(c.curve(0.0f), 0.0f);
    EXPECT_EQ(c.curve(1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, EasingCurveTest, ::testing::Range<std::size_t>(0, curveCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(curveCases()[info.param].name);
                         });

TEST(EasingTest, KnownMidpoints)
{
    EXPECT_FLOAT_EQ(easing::easeIn(0.5f, 2), 0.25f);
    EXPECT_FLOAT_EQ(easing::easeOut(0.25f, 2), 0.5f);
    EXPECT_FLOAT_EQ(easing::easeInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easing::easeInOut(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(easing::sineInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easing::quadraticInOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easing::cubicOut(0.5f), 0.875f);
    EXPECT_GT(easing::backOut(0.75f), 1.0f); // overshoots before settling
}

} // namespace
