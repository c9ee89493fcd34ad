/*
 * Checks how the purchase reward pop-up closes and hands over to the VIP level-up. The fixture
 * gives the reward a close callback that counts its calls and asks for the level-up, so the tests
 * tap the backdrop and look at what is left on the scene. The levels live in the shared user
 * model, so tests that depend on them set both the current and the last level before opening the
 * reward. Time moves only as the host is stepped, and the animation names show which phase a
 * window has reached.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Layout.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Host.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using lobbytest::LobbyWindowFixture;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// The purchase reward pop-up and the VIP level-up after it, on the app's scene.
class LobbyShopRewardTest : public LobbyWindowFixture {
protected:
    LobbyShopGetRewardLayer* openReward(int aniIndex, long long coins)
    {
        auto* layer = new LobbyShopGetRewardLayer();
        layer->SerRewardInfo(aniIndex, coins);
        layer->m_closeCallback = [this] {
            ++closed;
            LobbyVipUpgradeLayer::ShowIfLevelChanged(scene());
        };
        scene()->addChild(layer, 300);
        held.emplace_back(layer); // the checks after it closed read a live node
        // Drops the reference that came with new; it has to follow the line above, where held
        // takes its own.
        layer->release();
        host.step();
        return layer;
    }
    // Finds the first running window of the type directly under the scene. A closed window that
    // held still keeps alive is not reported.
    template <typename T>
    static T* shown()
    {
        for (eng::Node* child : scene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child))
                if (layer->isRunning())
                    return layer;
        return nullptr;
    }
    static std::string animationOf(eng::Node* node)
    {
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(node);
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
    }
    static eng::Node* deep(eng::Node* root, const std::string& name)
    {
        return eng::test::findOne(root, name);
    }
    bool tapBackdrop(BasePopView* layer)
    {
        const bool taken = host.click(layer->GetSplash());
        host.step();
        return taken;
    }

    // Counts callback runs, not windows; tests that loop set it back to 0 for each round.
    int closed = 0;
    eng::test::LogRecorder log;
    std::vector<eng::RefPtr<eng::Node>> held;
};

TEST_F(LobbyShopRewardTest, TheRewardRefusesTapsForTwoSecondsThenCloses)
{
    // Equal levels leave the callback nothing to celebrate, which the last check relies on.
    user()->m_iVipLevel = user()->m_iLastVipLevel = 1;
    LobbyShopGetRewardLayer* layer = openReward(3, 1234567);
    ASSERT_NE(nullptr, layer->getRootNode());
    eng::Node* title = deep(layer, "rewardTitle");
    eng::Node* coins = deep(layer, "rewardCoins");
    EXPECT_EQ("zi_appear", animationOf(title));
    // The index passed to openReward picks the animation pair: 3 gives "appear3", then "idle3".
    EXPECT_EQ("appear3", animationOf(coins));
    for (const char* slot : {"rewardAmount_shuzi", "rewardAmount_shuzi2"}) {
        auto* amount = dynamic_cast<eng::Label*>(deep(coins, slot));
        ASSERT_NE(nullptr, amount) << slot;
        EXPECT_EQ("1,234,567", amount->getString());
        EXPECT_FLOAT_EQ(-15, amount->getAdditionalKerning());
    }
    host.stepSeconds(1);
    EXPECT_EQ("zi_idle", animationOf(title));
    EXPECT_EQ("idle3", animationOf(coins));

    // The taps fall at about 1.0 s and 1.9 s, both inside the two seconds. The last 0.9 s leads to
    // about 2.8 s, when a tap is accepted.
    for (double at : {1.0, 1.9}) {
        SCOPED_TRACE(at);
        tapBackdrop(layer);
        EXPECT_EQ(layer, shown<LobbyShopGetRewardLayer>());
        EXPECT_EQ(0, closed);
        host.stepSeconds(0.9);
    }
    eng::RefPtr<LobbyShopGetRewardLayer> hold(layer);
    const eng::Rect backdrop = eng::test::worldRect(layer->GetSplash());
    const eng::Vec2 point(backdrop.getMidX(), backdrop.getMidY());
    // Pressed and released by hand because tapBackdrop steps a frame afterwards, which would hide
    // a removal that came one frame late.
    host.press(0, point);
    host.release(0, point);
    EXPECT_EQ(nullptr, layer->getParent()) << "removed at once, within the tap";
    EXPECT_EQ(1, closed);
    // A second tap on the removed window must not run the callback again.
    tapBackdrop(layer);
    host.step();
    EXPECT_EQ(nullptr, shown<LobbyShopGetRewardLayer>());
    EXPECT_EQ(1, closed);
    EXPECT_EQ(nullptr, shown<LobbyVipUpgradeLayer>()) << "the level did not change";
}

TEST_F(LobbyShopRewardTest, ALevelChangeIsCelebratedOnceAfterTheReward)
{
    struct Case {
        int before, after;
        bool celebrated;
    };
    // 2-2 is the case without a change, and 0-2 skips a level but still gets a single celebration.
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {2, 2, false}, {0, 2, true}};
    std::size_t celebrations = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + "-" + std::to_string(c.after));
        closed = 0;
        user()->m_iLastVipLevel = c.before;
        user()->m_iVipLevel = c.after;
        LobbyShopGetRewardLayer* reward = openReward(3, 5000);
        host.stepSeconds(2);
        tapBackdrop(reward);
        EXPECT_EQ(1, closed);
        LobbyVipUpgradeLayer* vip = shown<LobbyVipUpgradeLayer>();
        ASSERT_EQ(c.celebrated, vip != nullptr);
        // The callback has already brought the last level up to the current one, which is why
        // asking again on the next line yields no window.
        EXPECT_EQ(c.after, user()->m_iLastVipLevel);
        EXPECT_EQ(nullptr, LobbyVipUpgradeLayer::ShowIfLevelChanged(scene())) << "the same change once";
        if (!vip)
            continue;
        EXPECT_EQ(LobbyVipUpgradeLayer::kZOrder, vip->getLocalZOrder());
        EXPECT_EQ(c.before, vip->m_iOldVip);
        EXPECT_EQ(c.after, vip->m_iNewVip);
        eng::Node* badge = deep(vip, "vipBadge");
        eng::Node* frame = deep(vip, "vipFrame");
        eng::Node* light = deep(vip, "vipFrameLight");
        // The badge starts at the old level with its frame hidden. For 1-2 it goes from "idle1" to
        // "appear2" by 1.05 s and "idle2" by 1.65 s.
        EXPECT_EQ("idle" + std::to_string(c.before), animationOf(badge));
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(light->isVisible());
        EXPECT_EQ("zi_appear", animationOf(deep(vip, "vipTitleAni")));
        host.stepSeconds(1.05);
        EXPECT_EQ("appear" + std::to_string(c.after), animationOf(badge));
        EXPECT_FLOAT_EQ(1.0f, badge->getScale());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ("bd", animationOf(frame));
        EXPECT_EQ("bd_h", animationOf(light));
        host.stepSeconds(0.6);
        EXPECT_EQ("idle" + std::to_string(c.after), animationOf(badge));
        EXPECT_EQ("idle", animationOf(frame));
        EXPECT_EQ("idle_h", animationOf(light));

        tapBackdrop(vip);
        // The level-up may take some frames to leave, and it must be gone before the next case,
        // where shown() would find it instead of the new one.
        EXPECT_TRUE(host.runUntil([] { return shown<LobbyVipUpgradeLayer>() == nullptr; }, 60));
        ++celebrations;
        // The log covers the whole test, so the expected count grows with each celebration: 1, 2,
        // unchanged for 2-2, then 3.
        EXPECT_EQ(static_cast<int>(celebrations),
                  log.count("[LOBBY][views][LobbyVipUpgradeLayer] onBtnCloseClick"));
        EXPECT_EQ(std::vector<std::string>(celebrations, "cdkey_pop 8 999 0 0"), behaviourLogs(celebrations));
    }
}

TEST_F(LobbyShopRewardTest, TheCallbackWaitsForItsWindowToBeOnTheScreen)
{
    for (bool ownerOpen : {true, false}) {
        SCOPED_TRACE(ownerOpen);
        closed = 0;
        eng::Node* owner = eng::Node::create();
        scene()->addChild(owner);
        LobbyShopGetRewardLayer* layer = openReward(1, 100);
        layer->SetCallbackOwner(owner);
        // The owner leaves the scene while the reward is still open, before the tap that would run
        // the callback.
        if (!ownerOpen)
            owner->removeFromParent();
        host.stepSeconds(2);
        tapBackdrop(layer);
        host.step();
        EXPECT_EQ(nullptr, shown<LobbyShopGetRewardLayer>());
        // With the owner gone the window still closes, but its callback is skipped and the count
        // stays 0.
        EXPECT_EQ(ownerOpen ? 1 : 0, closed);
        if (ownerOpen)
            owner->removeFromParent();
    }
}

} // namespace
