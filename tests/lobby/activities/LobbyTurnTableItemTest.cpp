/*
 * Tests the free and the recharge wheel by themselves, without the window around them. A wheel is
 * placed on the scene with its end callback counted in ends; a test then either calls PlayTurnAni
 * with a known slot, or clicks the spin button and writes m_iTargetPos later. Progress is read
 * from outside: the tick range is 31 while the wheel waits for its slot and 4 while it lands, and
 * a hit node appears on the disc at the end of the landing.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/lobby/activities/TurnTableFixture.h"

namespace {

// The two wheels on their own on the app's scene.
class LobbyTurnTableItemTest : public wheeltest::TurnTableFixture {
protected:
    // After release() the scene's reference is what keeps the wheel alive, so a test must not
    // touch the pointer once it has called removeFromParent.
    template <typename Wheel>
    Wheel* place()
    {
        auto* wheel = new Wheel();
        scene()->addChild(wheel);
        wheel->release();
        wheel->m_spinEndCallback = [this] { ++ends; };
        host.step();
        return wheel;
    }
    LobbyTurnTableItem* placeWheel(bool free)
    {
        if (free)
            return place<LobbyTurnTableFreeItem>();
        return place<LobbyTurnTableRechargeItem>();
    }
    // The disc gets this child when the landing is over, so its absence shows that the wheel is
    // still on its way.
    static bool hitShown(LobbyTurnTableItem* wheel)
    {
        return wheel->GetDisc()->getChildByName("zp1_xz_down") != nullptr;
    }
    static bool framed(eng::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    int ends = 0;
};

TEST_F(LobbyTurnTableItemTest, TheLandingEndsWithTheSlotUnderThePointer)
{
    struct Case {
        const char* name;
        bool free;
        float start;
        int slot;
        float end;
        double seconds;
    };
    // The recharge wheel runs on to the next full turn, then four more turns less 36 degrees per
    // slot. From 1332 to slot 3: 108 degrees up to 1440, then 1440 - 108, which gives 2772. The
    // way to the full turn is taken from whole degrees, so 1335.5 adds 105 and its half degree
    // remains in the end value.
    const Case cases[] = {
        {"recharge from 0 to slot 0", false, 0, 0, 1800, 8.1},
        {"recharge from 0 to slot 9", false, 0, 9, 1476, 8.1},
        {"recharge from 1332 to slot 3", false, 1332, 3, 2772, 8.1},
        {"recharge from 1335.5 to slot 1", false, 1335.5f, 1, 1335.5f + 105 + 1404, 8.1},
        {"free from 1080 to slot 2", true, 1080, 2, 1368, 7.8},
        {"free from 0 to slot 9", true, 0, 9, 1116, 7.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends = 0;
        LobbyTurnTableItem* wheel = placeWheel(c.free);
        wheel->GetDisc()->setRotation(c.start);
        // LandingRotation holds for the recharge wheel. The free wheel's ends are 1440 - 36 * slot
        // whatever the start: slot 9 from 0 gives 1116, slot 2 from 1080 gives 1368.
        if (!c.free) {
            EXPECT_FLOAT_EQ(c.end, LobbyTurnTableItem::LandingRotation(c.start, c.slot));
        }
        wheel->m_iTargetPos = c.slot;
        wheel->PlayTurnAni(c.slot);
        host.step();
        EXPECT_EQ(4, wheel->GetTickRange());
        // One frame has already passed in the step above, so this stops 0.05 s before the expected
        // end; the next 0.1 s reaches 0.05 s beyond it. The landing time is thus pinned from both
        // sides.
        host.stepSeconds(c.seconds - 0.05 - 1.0 / 60);
        EXPECT_FALSE(hitShown(wheel));
        host.stepSeconds(0.1);
        ASSERT_TRUE(hitShown(wheel));
        EXPECT_NEAR(c.end, wheel->GetDisc()->getRotation(), 0.01);
        EXPECT_NEAR(36.0f * c.slot, wheel->GetDisc()->getChildByName("zp1_xz_down")->getRotation(), 0.01);
        // The hit node comes first and the end callback follows within the next 1.3 s, so nothing
        // may be counted yet.
        EXPECT_EQ(0, ends);
        host.stepSeconds(1.3);
        EXPECT_EQ(1, ends);
        EXPECT_TRUE(wheel->GetSlot(c.slot)->getChildByName("sprSelect")->isVisible());
        wheel->removeFromParent();
    }
}

TEST_F(LobbyTurnTableItemTest, ThePointerReadsTheDegreesPastTheLastBorder)
{
    const struct {
        // Borders lie at 18 + 36 * k, and the fraction is dropped: 22.9 is 4.9 past 18 and reads
        // 4. The sign of the remainder is kept, so below 18 the result is negative: -20 is 38
        // short of 18, and taking off one slot of 36 leaves -2.
        float rotation;
        int offset;
    } cases[] = {{18, 0}, {22.9f, 4}, {17, -1}, {53, 35}, {54, 0}, {0, -18}, {-20, -2}, {1367.6f, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(c.offset, LobbyTurnTableItem::TickOffset(c.rotation));
    }
}

TEST_F(LobbyTurnTableItemTest, TheWheelLandsAtTheEndOfTheTurnDuringWhichTheSlotArrives)
{
    struct Case {
        const char* name;
        double writtenAfter;
        double stillWaiting; // the landing has not begun
        double landing;      // the landing runs
    };
    // The slot is written in the middle of a turn and the landing waits for that turn to end.
    // Written at 1.0 s, it takes effect between 1.8 and 1.95 s; written at 2.5 s, it misses that
    // moment and takes effect between 2.6 and 3.0 s.
    const Case cases[] = {
        {"during the wait spin", 1.0, 1.8, 1.95},
        {"during the turns that follow", 2.5, 2.6, 3.0},
    };
    rechargeWheel(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        LobbyTurnTableItem* wheel = placeWheel(false);
        wheel->m_spinRequestCallback = [&asked] { ++asked; };
        ASSERT_TRUE(host.click(wheel->GetSpinButton()));
        EXPECT_EQ(1, asked);
        EXPECT_TRUE(wheel->IsSpinning());
        EXPECT_EQ(31, wheel->GetTickRange());
        host.stepSeconds(c.writtenAfter);
        wheel->m_iTargetPos = 6;
        host.stepSeconds(c.stillWaiting - c.writtenAfter);
        EXPECT_EQ(31, wheel->GetTickRange());
        host.stepSeconds(c.landing - c.stillWaiting);
        EXPECT_EQ(4, wheel->GetTickRange());
        ASSERT_TRUE(landed(wheel));
        // Full turns are stripped because their number depends on how long the wheel waited; slot
        // 6 leaves 360 - 216 = 144 degrees.
        EXPECT_NEAR(360 - 36 * 6, std::fmod(wheel->GetDisc()->getRotation(), 360.0f), 0.01);
        EXPECT_EQ(1, asked);
        wheel->removeFromParent();
    }
}

TEST_F(LobbyTurnTableItemTest, EachPrizeShowsItsPictureAndAmount)
{
    struct Case {
        bool free;
        int id;
        const char* frame; // null: a prop's node
        float scale;
        eng::Vec2 at;
    };
    // Id 0 is the jackpot on the recharge wheel alone; the free wheel shows an ordinary prop node
    // for it. Ids 2 and 2101 have scales of their own, while 9999 gets the same 0.75 as the coins.
    const Case cases[] = {
        {false, 0, LobbyTurnTableItem::kJackpotPicture, 1, {0, -46}},
        {false, 1, "common_icon_coin02.png", 0.75f, {0, -20}},
        {false, 2, "common_icon_exchange2.png", 0.45f, {0, -20}},
        {false, 2101, nullptr, 0.3f, {0, -20}},
        {false, 9999, nullptr, 0.75f, {0, -20}},
        {true, 0, nullptr, 0.75f, {0, -20}},
        {true, 1, "common_icon_coin02.png", 0.75f, {0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.free) + " " + std::to_string(c.id));
        LobbyTurnTableItem* wheel = placeWheel(c.free);
        std::vector<int> ids(10, 1);
        std::vector<int64_t> amounts(10, 5);
        ids[4] = c.id;
        amounts[4] = 1234567;
        wheel->SetRewardItem(ids, amounts);
        if (!c.free)
            wheel->SetRewardItem(ids, amounts); // the recharge wheel is refilled after each update
        eng::Node* slot = wheel->GetSlot(4);
        // The free wheel leaves a prop's node unnamed.
        const bool named = !c.free || c.frame;
        // After two fillings the recharge wheel must still hold a single picture, so a refill has
        // to take the old one away.
        ASSERT_EQ(named ? 1u : 0u, eng::test::findAll(slot, "prop").size());
        eng::Node* picture = slot->getChildByName("prop");
        for (eng::Node* child : slot->getChildren())
            if (!named && child->getName().empty())
                picture = child;
        ASSERT_NE(nullptr, picture);
        if (c.frame) {
            EXPECT_TRUE(framed(picture, c.frame));
        } else {
            EXPECT_FALSE(framed(picture, LobbyTurnTableItem::kJackpotPicture));
        }
        EXPECT_FLOAT_EQ(c.scale, picture->getScale());
        EXPECT_EQ(c.at, picture->getPosition());
        auto* shine = dynamic_cast<SkeletonAnimationExtends*>(picture->getChildByName("zp2_jackpot"));
        EXPECT_EQ(c.id == 0 && !c.free, shine != nullptr);
        if (shine) {
            // No frame has run since the filling, so the shine must be put at this point of its
            // track and not left at its beginning.
            EXPECT_NEAR(2.47, shine->getCurrent(0)->getTrackTime(), 0.01);
        }
        EXPECT_EQ(BaseFunc::GetMoneyString(1234567, 0, false, ','),
                  dynamic_cast<eng::ui::Text*>(slot->getChildByName("RewardNum"))->getString());
        EXPECT_FALSE(slot->getChildByName("sprSelect")->isVisible());
        wheel->removeFromParent();
    }
}

TEST_F(LobbyTurnTableItemTest, ASpinTapWithoutSpinsLeftOnlyAsksForThePurchase)
{
    struct Case {
        bool free;
        int spins;
        bool turns;
    };
    // The spin count matters to the recharge wheel alone: with 0 left it asks but stays still,
    // whereas the free wheel turns with the same 0.
    const Case cases[] = {{false, 0, false}, {false, 1, true}, {true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.free) + " " + std::to_string(c.spins));
        user()->m_iRechargeSpinCount = c.spins;
        int asked = 0;
        LobbyTurnTableItem* wheel = placeWheel(c.free);
        wheel->m_spinRequestCallback = [&asked] { ++asked; };
        ASSERT_TRUE(host.click(wheel->GetSpinButton()));
        host.stepSeconds(0.5);
        EXPECT_EQ(1, asked);
        EXPECT_EQ(c.turns, wheel->IsSpinning());
        EXPECT_EQ(c.turns, wheel->GetDisc()->getRotation() > 0);
        // The free wheel spins once a day.
        EXPECT_EQ(!c.free, wheel->GetSpinButton()->isTouchEnabled());
        wheel->removeFromParent();
    }
}

} // namespace
