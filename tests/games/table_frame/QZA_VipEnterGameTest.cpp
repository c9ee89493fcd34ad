/*
 * Announces players to a QZA_VipEnterGame and steps the host's time to see which entrance plays.
 * An entrance is a lower and an upper animation; the hit event of the lower one starts the next in
 * the queue, while the finished pair plays on and removes itself later. The widget has to be on
 * the running scene before anything is announced, which the fixture arranges with one step after
 * adding it.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "games/table_frame/QZA_VipEnterGame.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

constexpr double kHit = 1.2; // the "hit" of the lower animation
// Enough time for an entrance to end and remove itself; after the hit it has about 0.8 seconds
// left.
constexpr double kLength = 2.0;

// Builds a seat record as the table would hold it. User id 0 makes an empty seat, and the VIP
// level selects the animation pair. The copies leave the last byte of each text field untouched
// for the terminator.
QZA_PlayerNode player(int userId, const std::string& name, int vip)
{
    QZA_PlayerNode node;
    node.iUserID = userId;
    std::strncpy(node.szNickName, name.c_str(), sizeof(node.szNickName) - 1);
    std::strncpy(node.szHeadUrl, "2", sizeof(node.szHeadUrl) - 1);
    node.iHeadType = 2;
    node.cVipLevel = static_cast<int8_t>(vip);
    node.iServerPos = 1;
    return node;
}

class VipEnterGameTest : public TableWidgetFixture {
protected:
    VipEnterGameTest()
    {
        vip = QZA_VipEnterGame::create();
        host.add(vip);
        host.step();
    }

    // The name shown on the lower animation, "" when none plays.
    std::string shownName() const
    {
        SkeletonAnimationExtends* lower = vip->GetLowerAni();
        if (!lower)
            return "";
        auto* name = dynamic_cast<eng::Label*>(eng::test::findAll(lower, "txtName").empty()
                                                   ? nullptr
                                                   : eng::test::findAll(lower, "txtName")[0]);
        // A lower animation without its label gives a text of its own, so a failure can be told
        // from an idle widget.
        return name ? name->getString() : "(no label)";
    }
    // Counts both halves of every entrance still running, not just those of the current one.
    std::size_t animationsLeft() const { return vip->GetContainer()->getChildrenCount(); }

    QZA_VipEnterGame* vip = nullptr;
};

TEST_F(VipEnterGameTest, EntrancesPlayOneAfterAnotherInTheOrderAnnounced)
{
    eng::test::LogRecorder log;
    const QZA_PlayerNode a = player(11, "Ayu", 3), b = player(12, "Budi", 4), c = player(13, "Citra", 5);
    vip->InsertAniInfo(&a);
    vip->InsertAniInfo(&b);
    vip->InsertAniInfo(&c);
    EXPECT_TRUE(vip->IsPlaying());
    // The first announcement starts at once and does not count as waiting, so three calls leave
    // two in the queue.
    EXPECT_EQ(vip->GetQueueSize(), 2u);
    EXPECT_EQ(shownName(), "Ayu");
    SkeletonAnimationExtends* lower = vip->GetLowerAni();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->getName(), "DownAni");
    EXPECT_EQ(vip->GetUpperAni()->getName(), "UpAni");
    // The level is part of the name: level 3 plays v3_2 below and v3_1 above.
    EXPECT_EQ(lower->getCurrent(0)->getAnimationName(), "v3_2");
    EXPECT_EQ(vip->GetUpperAni()->getCurrent(0)->getAnimationName(), "v3_1");
    ASSERT_EQ(lower->GetSlotSubNodes().count("tx"), 1u);
    EXPECT_NE(dynamic_cast<VexaUserIcon*>(lower->GetSlotSubNodes().at("tx")[0].node), nullptr);
    ASSERT_EQ(lower->GetSlotSubNodes().count("zi"), 1u);
    EXPECT_EQ(eng::test::findAll(lower, "txtJoin").size(), 1u);

    std::vector<std::string> shown{shownName()};
    for (int i = 0; i < 2; ++i) {
        // The extra 0.02 seconds carry the clock just past the hit, so the next entrance has
        // started when the name is read.
        host.stepSeconds(kHit + 0.02);
        shown.push_back(shownName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Ayu", "Budi", "Citra"}));
    EXPECT_EQ(vip->GetLowerAni()->getCurrent(0)->getAnimationName(), "v5_2");
    // About 2.44 seconds in, the second entrance, started near 1.2, has not reached its end, so
    // its pair and the third one's make four.
    EXPECT_GE(animationsLeft(), 4u) << "the earlier entrance finishes while the next plays";
    host.stepSeconds(kHit + 0.02);
    EXPECT_FALSE(vip->IsPlaying());
    EXPECT_EQ(vip->GetLowerAni(), nullptr) << "the animations are forgotten after the last hit";
    EXPECT_EQ(log.count("QZA_VipEnterGame event = hit"), 3);
    host.stepSeconds(kLength);
    EXPECT_EQ(animationsLeft(), 0u) << "each animation removes itself";

    vip->InsertAniInfo(&a);
    EXPECT_TRUE(vip->IsPlaying()) << "a later announcement plays again";
    EXPECT_EQ(shownName(), "Ayu");
}

TEST_F(VipEnterGameTest, TheQueueShowsWhatWasAnnouncedEvenAfterThePlayerLeft)
{
    QZA_PlayerNode seat = player(21, "Dewi", 3);
    QZA_PlayerNode next = player(22, "Eka Putra", 4);
    vip->InsertAniInfo(&seat);
    vip->InsertAniInfo(&next);
    // The first player plays at once, so this one is still waiting. Resetting the record shows
    // that the queue keeps its own copy and not the pointer.
    next.ResetNode(); // the player left the table before the entrance came up
    host.stepSeconds(kHit + 0.02);
    EXPECT_EQ(shownName(), "Eka Putra");
    EXPECT_EQ(vip->GetCurrent().iUserID, 22);
}

TEST_F(VipEnterGameTest, EmptyEntriesAndLevelsWithoutAnimationNeverHoldBackTheQueue)
{
    const QZA_PlayerNode first = player(31, "Fajar", 3), empty = player(0, "", 0), second = player(32, "Gita", 4),
                         unknown = player(33, "Hadi", 99), third = player(34, "Indah", 6);
    vip->InsertAniInfo(nullptr);
    EXPECT_FALSE(vip->IsPlaying());
    vip->InsertAniInfo(&empty);
    EXPECT_FALSE(vip->IsPlaying()) << "an empty seat plays nothing and leaves the queue free";

    // Only three of the five can be shown: user id 0 is an empty seat, and level 99 has no
    // animation.
    for (const QZA_PlayerNode* node : {&first, &empty, &second, &unknown, &third})
        vip->InsertAniInfo(node);
    std::vector<std::string> shown{shownName()};
    // Two hits are enough to reach the third name because the skipped entries take no time of
    // their own.
    for (int i = 0; i < 2; ++i) {
        host.stepSeconds(kHit + 0.02);
        shown.push_back(shownName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Fajar", "Gita", "Indah"}));
    host.stepSeconds(kHit + 0.02);
    EXPECT_FALSE(vip->IsPlaying());
    EXPECT_EQ(vip->GetQueueSize(), 0u);
    host.stepSeconds(kLength);
    EXPECT_EQ(animationsLeft(), 0u) << "a skipped entrance leaves no animation behind";
}

TEST_F(VipEnterGameTest, LeavingTheScreenDropsTheWaitingEntrances)
{
    // Without this reference, leaving the parent could release the node while the test still uses
    // it.
    eng::RefPtr<QZA_VipEnterGame> keep(vip);
    const QZA_PlayerNode a = player(41, "Joko", 3), b = player(42, "Kartika", 3);
    vip->InsertAniInfo(&a);
    vip->InsertAniInfo(&b);
    vip->removeFromParent();
    EXPECT_FALSE(vip->IsPlaying());
    EXPECT_EQ(vip->GetQueueSize(), 0u);
    EXPECT_EQ(vip->GetLowerAni(), nullptr);
    vip->InsertAniInfo(&a); // announced while off the screen: nothing to play on
    EXPECT_FALSE(vip->IsPlaying());

    host.add(vip);
    host.step();
    // Only this new announcement plays: what was waiting at removal and what was announced off the
    // screen are both gone.
    vip->InsertAniInfo(&b);
    EXPECT_TRUE(vip->IsPlaying());
    EXPECT_EQ(shownName(), "Kartika");
}

} // namespace
} // namespace tablewidgets
