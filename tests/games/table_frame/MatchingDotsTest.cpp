#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "games/table_frame/MatchingDots.h"
#include "support/Host.h"

namespace {

// The second and third dots after a matching title run one, two, three, one, ...
TEST(MatchingDotsTest, EachStepShowsOneMoreDotUntilAllThreeThenBackToOne)
{
    eng::test::Host host;
    struct Case {
        bool second, third;
        bool secondAfter, thirdAfter;
    };
    const Case cases[] = {
        {false, false, true, false}, // one dot: two
        {true, false, true, true},   // two: three
        {true, true, false, false},  // three: back to one
        {false, true, false, true},  // only the third: left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.second) + std::to_string(c.third));
        eng::RefPtr<eng::Node> second(eng::Node::create());
        eng::RefPtr<eng::Node> third(eng::Node::create());
        second->setVisible(c.second);
        third->setVisible(c.third);
        tableui::StepMatchingDots(second.get(), third.get());
        EXPECT_EQ(second->isVisible(), c.secondAfter);
        EXPECT_EQ(third->isVisible(), c.thirdAfter);
    }
    eng::RefPtr<eng::Node> second(eng::Node::create());
    second->setVisible(false);
    tableui::StepMatchingDots(second.get(), nullptr);
    EXPECT_FALSE(second->isVisible()) << "nothing without both dots";
}

} // namespace
