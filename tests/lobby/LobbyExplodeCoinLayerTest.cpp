#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using lobbytest::LobbyFixture;

class LobbyExplodeCoinLayerTest : public LobbyFixture {
protected:
    LobbyExplodeCoinLayerTest()
    {
        startScene();
        UserInfoModel::getInstance()->m_lCoins = 12345;
    }
    LobbyExplodeCoinLayer* open(int kind, bool chain, eng::Vec2 from = {200, 200}, eng::Vec2 to = {100, 660})
    {
        auto* layer = new LobbyExplodeCoinLayer();
        layer->m_lAmount = 5000;
        layer->m_iKind = kind;
        layer->m_bContinueChain = chain;
        layer->m_ptMoveOffset = eng::Vec2(0, 200);
        layer->m_finishCallback = [this] { ++finished; };
        layer->SetStartPoint(from);
        layer->SetEndPoint(to);
        layer->SetGetMoneyTextPoint(eng::Vec2(640, 400));
        GameSceneBase::m_pGameScene->addChild(layer, 300);
        layer->release();
        return layer;
    }
    bool gone(LobbyExplodeCoinLayer* layer)
    {
        for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
            if (child == layer)
                return false;
        return true;
    }

    int finished = 0;
    eng::test::LogRecorder log;
};

TEST_F(LobbyExplodeCoinLayerTest, SkeletonKindsShowTheirPanelAndAnimation)
{
    struct Case {
        int kind;
        bool coinPanel, goldPanel;
        const char* animation;
        bool darkened;
    };
    const Case cases[] = {
        {0, false, false, "out", false},
        {1, true, false, "out", true},
        {2, false, true, "out2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        finished = 0;
        LobbyExplodeCoinLayer* layer = open(c.kind, false);
        eng::Node* root = layer->getRootNode();
        ASSERT_NE(nullptr, root);
        EXPECT_EQ(c.coinPanel, root->getChildByName("imgCoinBg")->isVisible());
        EXPECT_EQ(c.goldPanel, root->getChildByName("imgGoldBg")->isVisible());
        EXPECT_EQ(BaseFunc::GetMoneyString(12345), dynamic_cast<eng::ui::Text*>(root->getChildByName("imgCoinBg")->getChildByName("txtCoinNum"))
                                ->getString());
        EXPECT_EQ(c.darkened, layer->GetSplash()->getOpacity() > 0);
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(layer->getChildByName("collectGold"));
        ASSERT_NE(nullptr, skeleton);
        ASSERT_NE(nullptr, skeleton->getCurrent(0));
        EXPECT_EQ(c.animation, skeleton->getCurrent(0)->getAnimationName());
        const float y = skeleton->getPositionY();
        host.stepSeconds(0.8); // past the "start" event and its move
        EXPECT_FLOAT_EQ(y + 200, skeleton->getPositionY());
        EXPECT_TRUE(host.runUntil([&] { return gone(layer); }, 200));
        EXPECT_EQ(1, finished);
    }
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0")) << "no chain flag: the chain is left alone";
}

TEST_F(LobbyExplodeCoinLayerTest, FlyingCoinsBurstFlyShowTheAmountAndContinueTheChain)
{
    LobbyExplodeCoinLayer* layer = open(3, true);
    EXPECT_FALSE(layer->GetSplash()->isVisible());
    ASSERT_EQ(10u, layer->GetCoins().size());
    SkeletonAnimationExtends* first = layer->GetCoins()[0];
    EXPECT_FLOAT_EQ(0.5f, first->getScale());
    EXPECT_EQ(eng::Vec2(200, 200), first->getPosition());
    eng::Label* amount = layer->GetAmountLabel();
    ASSERT_NE(nullptr, amount);
    EXPECT_EQ("+" + BaseFunc::GetMoneyString(5000), amount->getString());
    EXPECT_FALSE(amount->isVisible());

    host.stepSeconds(0.6); // the burst
    EXPECT_FLOAT_EQ(1.1f, first->getScale());
    EXPECT_EQ(eng::Vec2(120, 300), first->getPosition());
    EXPECT_TRUE(host.runUntil([&] { return amount->isVisible(); }, 200));
    EXPECT_TRUE(layer->getChildByName("coin_9") == nullptr) << "every coin reached the counter";
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0"));
    EXPECT_TRUE(host.runUntil([&] { return gone(layer); }, 200));
    EXPECT_EQ(1, finished);
    EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
}

TEST_F(LobbyExplodeCoinLayerTest, CoinsStartingAtTheirEndStillBurstAndFinish)
{
    LobbyExplodeCoinLayer* layer = open(3, false, {300, 300}, {300, 300});
    host.stepSeconds(0.6);
    EXPECT_EQ(eng::Vec2(220, 400), layer->GetCoins()[0]->getPosition());
    EXPECT_TRUE(host.runUntil([&] { return gone(layer); }, 200));
    EXPECT_EQ(1, finished);
}

} // namespace
