/*
 * Opens the in-game question box for its types and checks what it shows, what it reports to its
 * callback and when it closes. The callback is a recorder that writes the calls into one list, so
 * their order is checked as well as their content. The open box is found through shareGameTip,
 * which gives null once it has closed, by a button or by its countdown.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "framework/QZGameText.h"
#include "framework/TKConf.h"
#include "games/congklak/Mancala_GameTip.h"
#include "scene/GameSceneBase.h"
#include "scene/LabelAsciiEx.h"
#include "tests/games/congklak/CongklakLayerFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_GameTip;

// Writes down what the question box reports.
class TipCalls : public CongklakRecorder {
public:
    void CallBackSelectResult(int selection) override { answers.push_back("select:" + std::to_string(selection)); }
    void CallBackParentPtrToNull(int type) override { answers.push_back("null:" + std::to_string(type)); }
    void CallBackLeaveGame() override { answers.push_back("leave"); }
    // One list for all three calls, so a test sees that a selection is reported before the pointer
    // is dropped.
    std::vector<std::string> answers;
};

class Mancala_GameTipTest : public eng::test::HostFixture {
protected:
    Mancala_GameTipTest()
    {
        // The configuration state is global. It is reset here and again in the destructor, so this
        // test neither inherits settings nor leaves any behind.
        ResetConfState();
        GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
        // The shipped sheet holds the box's pictures.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CKK_baseui.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/lobby_reward.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameui/GameUI.plist");
    }
    ~Mancala_GameTipTest() override { ResetConfState(); }

    // Sets the box up before adding it to the scene, then plays a step so that it is on screen
    // when the test looks at it. The box reports to the fixture's own recorder.
    Mancala_GameTip* show(int type)
    {
        Mancala_GameTip* tip = Mancala_GameTip::create();
        tip->initGameResult(&calls, type);
        host.add(tip, 120);
        step();
        return tip;
    }
    static eng::ui::Button* button(const std::string& name)
    {
        // Asks for the open box anew at each call and gives null if there is none or the name is
        // not found, so a test can check that a button is absent.
        Mancala_GameTip* tip = Mancala_GameTip::shareGameTip();
        return tip ? dynamic_cast<eng::ui::Button*>(eng::test::findOne(tip, name)) : nullptr;
    }

    TipCalls calls;
};

TEST_F(Mancala_GameTipTest, QuestionAndAnswersByType)
{
    const struct {
        int type;
        const char* no;
        const char* yes;
    } cases[] = {{0, "renShuN", "renShuY"}, {1, "qiuHeN", "qiuHeY"}, {2, "tongYiQiuHeN", "tongYiQiuHeY"}};
    for (const auto& c : cases) {
        Mancala_GameTip* tip = show(c.type);
        EXPECT_TRUE(tip->GetNeedDiableOtherTouch());
        EXPECT_EQ(tip->getType(), c.type);
        ASSERT_NE(button(c.no), nullptr) << c.type;
        ASSERT_NE(button(c.yes), nullptr) << c.type;
        ASSERT_NE(button("close"), nullptr);
        auto* question = dynamic_cast<eng::Label*>(eng::test::findOne(tip, "question"));
        ASSERT_NE(question, nullptr);
        EXPECT_FALSE(question->getString().empty());
        // The three questions are consecutive texts: 39 for type 0, 40 for type 1 and 41 for type
        // 2.
        EXPECT_EQ(question->getString(), QZGameText::getInstance()->GetTextString(104, 39 + c.type));
        EXPECT_EQ(tip->GetCountdown()->GetShownText(), "10");
        // Taken away without an answer, to make room for the next type.
        tip->removeFromParent();
    }
    // A type without a question still gets the close button, so the box can always be left.
    Mancala_GameTip* none = show(3);
    EXPECT_EQ(eng::test::findOne(none, "question"), nullptr);
    EXPECT_NE(button("close"), nullptr);
    EXPECT_EQ(button("renShuY"), nullptr);
}

// Every answer tells the callback its choice (or none) and closes the box.
TEST_F(Mancala_GameTipTest, EachButtonSelectsAndCloses)
{
    // Yes reports the type itself as the selection: 0, 1 or 2. For types 0 and 1, no and close
    // select nothing. Type 2 needs a reply either way, so no and close both report 3. Type 3 has
    // just the close button, which leaves the game. The dropped pointer, with the type, comes last
    // in each row.
    const struct {
        int type;
        const char* button;
        std::vector<std::string> answers;
    } cases[] = {
        {0, "renShuY", {"select:0", "null:0"}},
        {0, "renShuN", {"null:0"}},
        {0, "close", {"null:0"}},
        {1, "qiuHeY", {"select:1", "null:1"}},
        {1, "qiuHeN", {"null:1"}},
        {2, "tongYiQiuHeY", {"select:2", "null:2"}},
        {2, "tongYiQiuHeN", {"select:3", "null:2"}},
        {2, "close", {"select:3", "null:2"}},
        {3, "close", {"leave", "null:3"}},
    };
    for (const auto& c : cases) {
        // The list is shared by the cases and compared whole, so it has to start empty.
        calls.answers.clear();
        show(c.type);
        ASSERT_NE(button(c.button), nullptr) << c.button;
        ASSERT_TRUE(host.click(button(c.button))) << c.button;
        EXPECT_EQ(calls.answers, c.answers) << c.type << " " << c.button;
        EXPECT_EQ(Mancala_GameTip::shareGameTip(), nullptr) << c.button;
    }
}

// The countdown counts down on its number; at its end only the draw offer is answered (no).
TEST_F(Mancala_GameTipTest, CountdownEndsTheQuestion)
{
    // One type that ends in silence and one that must be answered.
    for (int type : {0, 2}) {
        calls.answers.clear();
        Mancala_GameTip* tip = show(type);
        // Three full seconds with 0.05 s to spare: 10 - 3 = 7.
        host.stepSeconds(3.05);
        ASSERT_EQ(Mancala_GameTip::shareGameTip(), tip);
        EXPECT_EQ(tip->SecondsLeft(), 7);
        EXPECT_EQ(tip->GetCountdown()->GetShownText(), "7");
        EXPECT_TRUE(calls.answers.empty());
        // Brings the total to 10.15 s, just past the tenth tick.
        host.stepSeconds(7.1);
        EXPECT_EQ(Mancala_GameTip::shareGameTip(), nullptr);
        // Running out counts like pressing close: selection 3 for type 2, no selection for type 0.
        const std::vector<std::string> expected =
            type == 2 ? std::vector<std::string>{"select:3", "null:2"} : std::vector<std::string>{"null:0"};
        EXPECT_EQ(calls.answers, expected);
    }
}

} // namespace
