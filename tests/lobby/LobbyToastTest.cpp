/*
 * Shows toasts on a started scene and inspects the bubbles under the toast's root node: where the
 * root hangs, how a bubble is sized, and how long it stays. Every bubble is a child named
 * "toastBg", so the tests follow its life by collecting those children again after stepping time.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using lobbytest::LobbyFixture;

class LobbyToastTest : public LobbyFixture {
protected:
    // The root attaches to the game scene, so the scene is started before a toast is shown.
    LobbyToastTest() { startScene(); }
    eng::Node* root() { return LobbyToast::getInstance()->GetRootNode(); }
    std::vector<eng::Node*> bubbles()
    {
        std::vector<eng::Node*> found;
        for (eng::Node* child : root()->getChildren())
            if (child->getName() == "toastBg")
                found.push_back(child);
        return found;
    }
    // The single-line height of the label model at size 30.
    static float lineHeight() { return 1.25f * 30; }
};

TEST_F(LobbyToastTest, TheRootLivesOnTheGameSceneAtTheCentre)
{
    LobbyToast::getInstance()->show("Hello", 0);
    ASSERT_EQ(GameSceneBase::m_pGameScene, root()->getParent());
    EXPECT_EQ(LobbyToast::kZOrder, root()->getLocalZOrder());
    // The middle of a 1280 by 720 window.
    EXPECT_EQ(eng::Vec2(640, 360), root()->getPosition());
    EXPECT_EQ("Hello", LobbyToast::getInstance()->GetLastText());
}

TEST_F(LobbyToastTest, BubbleSizeFollowsTheText)
{
    struct Case {
        std::string text;
        float width, height;
    };
    // The text may take 70 percent of the window, 896, so the long case expects a bubble 956 wide
    // and 2 * 37.5 + 68 = 143 high.
    const float wide = 0.7f * 1280;
    const Case cases[] = {
        {"Hi", 2 * 15 + 60.0f, 76}, // one word: at least 76 high
        {std::string(120, 'x') + " " + std::string(120, 'y'), wide + 60, std::max(2 * lineHeight() + 68, 76.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        LobbyToast::getInstance()->show(c.text, 0);
        // No time passes between the cases, so the earlier bubble is still there and the newest is
        // last.
        eng::Node* bubble = bubbles().back();
        EXPECT_FLOAT_EQ(c.width, bubble->getContentSize().width);
        EXPECT_FLOAT_EQ(c.height, bubble->getContentSize().height);
        auto* label = dynamic_cast<eng::Label*>(bubble->getChildByName("txtDesc"));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.text, label->getString());
        // Centred but raised by 10: the 90 by 76 bubble of "Hi" has its label at (45, 48).
        EXPECT_EQ(eng::Vec2(c.width / 2, c.height / 2 + 10), label->getPosition());
    }
}

TEST_F(LobbyToastTest, BubbleRisesStaysAndGoes)
{
    LobbyToast::getInstance()->show("One", 0);
    eng::Node* bubble = bubbles().front();
    EXPECT_EQ(0, bubble->getOpacity());
    host.stepSeconds(0.31);
    EXPECT_EQ(255, bubble->getOpacity());
    EXPECT_FLOAT_EQ(40, bubble->getPosition().y);
    LobbyToast::getInstance()->show("Two", 0);
    EXPECT_EQ(2u, bubbles().size()) << "no queue: both show";
    // The first bubble is now 2.31 seconds old and past its 2.3, while the second is only 2.0.
    host.stepSeconds(2.0);
    EXPECT_EQ(1u, bubbles().size()) << "the first leaves 2.3 s after it started";
    // Brings the second to 2.4 seconds, so it has gone too.
    host.stepSeconds(0.4);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(LobbyToastTest, TheFrameworkToastShowsTheLobbyToast)
{
    BaseLogic::getInstance()->ShowToast("From the framework");
    EXPECT_EQ("From the framework", lastToast());
    // One call through the framework makes one bubble, with no second toast beside it.
    EXPECT_EQ(1u, bubbles().size());
}

} // namespace
