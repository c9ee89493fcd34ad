/*
 * Checks a single card node: the picture for its byte, when it takes taps, and the looks laid over
 * it. The fixture's card() creates a node, hooks up a tap counter and puts it in the scene at
 * height 0, so any lift can be read straight from its y position. SetCanSendState is the central
 * switch, since it moves the card, adds or removes the hint, gates taps and drops the frozen look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vudu_plus/VuduPlus_Card.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_Card;
using vuduplus::Card;

namespace {

class VuduPlusCardTest : public vuduplus::VuduPlusFixture {
protected:
    VuduPlus_Card* card(int byte, int* taps = nullptr)
    {
        VuduPlus_Card* node = VuduPlus_Card::create(static_cast<char>(byte));
        // The height 0 is the resting position that the lift and hop tests compare with.
        node->setPosition(640, 0);
        if (taps)
            node->m_funcClick = [taps] { ++*taps; };
        host.add(node);
        host.step();
        return node;
    }
    // The sprite frame the button shows.
    static std::string picture(VuduPlus_Card* node)
    {
        // A card without a button gives an empty name instead of a null access.
        return node->GetButton() ? node->GetButton()->getNormalFile() : "";
    }
};

TEST_F(VuduPlusCardTest, EachByteShowsItsPicture)
{
    struct Case {
        int byte;
        int number;
    };
    // Bytes 0 to 69 have a picture each, 70 to 83 share 70, and 84 upwards share 72. Number 71
    // belongs to no byte; it is the gold look tested below.
    for (const Case& c : {Case{0, 0}, Case{69, 69}, Case{70, 70}, Case{71, 70}, Case{83, 70}, Case{84, 72},
                          Case{127, 72}}) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(c.number, VuduPlus_Card::PictureNumber(static_cast<signed char>(c.byte)));
        VuduPlus_Card* node = card(c.byte);
        ASSERT_NE(nullptr, node->GetButton());
        EXPECT_EQ("vudu_card_" + std::to_string(c.number) + ".png", picture(node));
        EXPECT_EQ(0, node->GetButton()->getZoomScale()) << "no zoom on press";
        // Each card sits at the same place, so the old one goes before the next is added.
        node->removeFromParent();
    }
}

TEST_F(VuduPlusCardTest, OnlyAPlayableCardTakesTaps)
{
    int taps = 0;
    VuduPlus_Card* node = card(Card(2, 5), &taps);
    const std::string path = std::string(VuduPlus_Card::kButtonName);
    // The tap lands on the button, hence true, but the card itself ignores it while it can't be
    // sent.
    ASSERT_TRUE(host.tapNode(path, node));
    EXPECT_EQ(0, taps) << "the can-send flag is off";

    node->SetCanSendState(true);
    EXPECT_FLOAT_EQ(VuduPlus_Card::kLiftY, node->getPositionY());
    ASSERT_NE(nullptr, node->GetHintAni());
    EXPECT_EQ(node, node->GetHintAni()->getParent());
    ASSERT_TRUE(host.tapNode(path, node));
    EXPECT_EQ(1, taps);

    node->SetCanSendState(true);
    // The children are the button and the hint; taking off the button leaves 1, which would be 2
    // if the repeated call had added another hint.
    EXPECT_EQ(1, static_cast<int>(node->getChildrenCount()) - 1) << "one hint, added once";
    node->SetCanSendState(false);
    EXPECT_FLOAT_EQ(0, node->getPositionY());
    EXPECT_EQ(nullptr, node->GetHintAni());
    ASSERT_TRUE(host.tapNode(path, node));
    EXPECT_EQ(1, taps);

    node->m_funcClick = nullptr;
    node->SetCanSendState(true);
    node->OnClickCard(nullptr); // no callback: nothing to call
    EXPECT_EQ(1, taps);
}

TEST_F(VuduPlusCardTest, FrozenGoldAndMaskLooksComeAndGo)
{
    VuduPlus_Card* node = card(75);
    node->ShowIceEffect(true);
    eng::spine::SkeletonAnimation* ice = node->GetIceAni();
    ASSERT_NE(nullptr, ice);
    node->ShowIceEffect(true);
    EXPECT_EQ(ice, node->GetIceAni());
    // The card was never raised, yet the call still removes the ice.
    node->SetCanSendState(false);
    EXPECT_EQ(nullptr, node->GetIceAni()) << "raising or lowering drops the frozen look";

    node->ShowGoldVudu(true);
    EXPECT_EQ("vudu_card_71.png", picture(node));
    eng::Node* gold = node->GetGoldAni();
    ASSERT_NE(nullptr, gold);
    node->ShowGoldVudu(true);
    EXPECT_EQ(gold, node->GetGoldAni()) << "one sweep";
    // Switching gold off must bring back the byte's own picture and remove the sweep node as well
    // as the pointer to it.
    node->ShowGoldVudu(false);
    EXPECT_EQ("vudu_card_70.png", picture(node));
    EXPECT_EQ(nullptr, node->GetGoldAni());
    EXPECT_EQ(nullptr, node->getChildByName("goldAni"));

    node->ShowMask(true);
    // The mask only tints the button gray, so taking it off is a return to white.
    EXPECT_EQ(eng::Color3B(158, 158, 158), node->GetButton()->getColor());
    node->ShowMask(false);
    EXPECT_EQ(eng::Color3B(255, 255, 255), node->GetButton()->getColor());
}

TEST_F(VuduPlusCardTest, AGoldLookAskedBeforeEnteringShowsOnEntry)
{
    // Built by hand, because card() would add the node to the scene before the gold look could be
    // asked for.
    VuduPlus_Card* node = VuduPlus_Card::create(static_cast<char>(72));
    node->ShowGoldVudu(true);
    host.add(node);
    host.step();
    EXPECT_EQ("vudu_card_71.png", picture(node));
    EXPECT_NE(nullptr, node->GetGoldAni());
}

TEST_F(VuduPlusCardTest, ThePointAnimationHopsAndLandsBack)
{
    VuduPlus_Card* node = card(Card(0, 1));
    node->ShowPointAni(0.5f);
    // The hop starts after the 0.5 s delay and peaks 2/15 s later at height 15; 0.2 s more is
    // enough to land.
    host.stepSeconds(0.5 + 2.0 / 15);
    EXPECT_NEAR(15, node->getPositionY(), 0.01);
    host.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(0, node->getPositionY());
}

} // namespace
