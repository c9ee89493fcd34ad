#pragma once

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/ui/Button.h"
#include "framework/BaseLogic.h"
#include "games/vudu_classic/DevaDariviz_Card.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "lobby/LobbyServices.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/scene/SceneFixture.h"

namespace vuduoffline {

using ns_vudu_classic::DevaDariviz_Card;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_SingleGameContorl;
using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_classic::DevaDariviz_TaskLayer;

// The offline Vudu classic table (or the newbie guide) on a game scene, played by taps.
class OfflineMatchTest : public scenetest::SceneFixture {
protected:
    OfflineMatchTest()
    {
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        DevaDariviz_GameView::RegisterGameView();
        GameSceneBase::g_szBaseText.assign(60, std::string());
        UserInfoModel::getInstance()->m_iUserID = 4711;
        std::strcpy(UserInfoModel::getInstance()->m_szNickName, "Me");
    }
    ~OfflineMatchTest() override
    {
        GameViewBase::m_iLockMainMsgTime = 0;
        DevaDariviz_SingleGameContorl::DestroyInstance();
        vudutest::releaseTableSingletons();
        GameViewBase::ResetLockTally();
    }

    // The offline table on the screen with its mode choice up.
    void enter()
    {
        showView(4711, false);
        host.step();
        std::srand(20261228);
    }
    // The view of a device game (offline or the guide) on a new scene.
    void showView(int userId, bool guide)
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        if (testEnvironment)
            BaseLogic::getInstance()->setEnv(0);
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = userId;
        info.m_iGameType = 1;
        info.m_bNewbieGuide = guide;
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        scene->ShowGameView();
    }
    static DevaDariviz_GameView* view() { return static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    static DevaDariviz_TableInfo* tableModel() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

    // The player's move when the table waits for it: the first playable card, the shape of a
    // VUDU, or a draw from the pile.
    bool play()
    {
        DevaDariviz_TableInfo* table = tableModel();
        if (view()->getChildByName("SelectColorLayer"))
            return host.tapNode("SelectColorLayer/btnColor_0", view());
        if (table->m_iNowPos != 1 || table->m_iGameStage != 5 || GameViewBase::m_iLockMainMsgCount != 0)
            return false;
        for (DevaDariviz_Card* card : view()->GetHandLayer()->GetCards()) {
            if (!card->m_bCanSend)
                continue;
            eng::Node* button = card->getChildByName("btnCard");
            host.tap(button->convertToWorldSpace(eng::Vec2(12, button->getContentSize().height / 2)));
            return true;
        }
        return host.click(view()->GetTableCardLayer()->GetPile());
    }

    // The guide on the screen, with its exchange half when the switches allow it.
    void startGuide(bool exchange)
    {
        if (exchange) {
            UserInfoModel::getInstance()->m_uFlagOne = 1u;
            GameConfModel::getInstance()->m_uConfFlag = 1u << 11;
            GameConfModel::getInstance()->m_iGuideValue = 20;
        }
        showView(0, true);
    }

    // Plays the guide's own moves until `done`; the cards played (-1 for a draw). Each step lets
    // at most one card be played.
    std::vector<signed char> playGuideUntil(const std::function<bool()>& done)
    {
        std::vector<signed char> played;
        for (int frame = 0; frame < 20000 && !done(); ++frame) {
            DevaDariviz_TableInfo* table = tableModel();
            if (frame % 6 == 0 && table->m_iNowPos == 1 && table->m_iGameStage == 5 &&
                GameViewBase::m_iLockMainMsgCount == 0) {
                std::vector<signed char> fitting;
                for (DevaDariviz_Card* card : view()->GetHandLayer()->GetCards()) {
                    if (card->m_bCanSend)
                        fitting.push_back(card->m_cCard);
                }
                EXPECT_LE(fitting.size(), 1u) << "step " << table->m_iGuideStep;
                if (play())
                    played.push_back(fitting.empty() ? -1 : fitting[0]);
            }
            host.step();
        }
        return played;
    }

    // The task guide of the exchange half: the dark layer ignores taps until the strip's button
    // is tapped, then the explanation waits 5 s for a tap that sends the strip to the top right.
    void passTaskGuide()
    {
        DevaDariviz_TaskLayer* panel = view()->GetTaskLayer();
        ASSERT_NE(panel, nullptr);
        // After the deal, at the first turn.
        ASSERT_TRUE(host.runUntil([&] { return panel->GetGuideLayer() != nullptr; }, 600));
        EXPECT_EQ(tableModel()->m_iGuideStep, 100);
        EXPECT_EQ(panel->getLocalZOrder(), 200);
        EXPECT_FALSE(view()->getChildByName("btnSkip")->isVisible()) << "no skip during the task guide";
        host.stepSeconds(0.5);
        const eng::Vec2 corner(20, 20);
        host.tap(corner);
        EXPECT_EQ(panel->m_iGuideIndex, 0);
        ASSERT_TRUE(host.tapNode("btnGuide", panel->GetTaskStrip()));
        EXPECT_EQ(panel->m_iGuideIndex, 1);
        host.tap(corner);
        EXPECT_EQ(tableModel()->m_iGuideStep, 100) << "taps before the continue picture do nothing";
        host.stepSeconds(5.3);
        EXPECT_EQ(panel->m_iGuideIndex, 2);
        host.tap(corner);
        EXPECT_EQ(panel->m_iGuideIndex, 3);
        EXPECT_EQ(tableModel()->m_iGuideStep, 1) << "the match starts after the task guide";
        EXPECT_TRUE(view()->getChildByName("btnSkip")->isVisible());
    }

    void recordRewards()
    {
        LobbyServices::Get().showReward = [this](eng::Node*, const LobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
    }
    // The reward of the exchange guide: the configured vouchers.
    void expectGuideReward(const LobbyServices::RewardPopUp& reward)
    {
        EXPECT_EQ(reward.kind, 3);
        ASSERT_EQ(reward.items.size(), 1u);
        EXPECT_EQ(reward.items[0].m_iPropId, 2);
        EXPECT_EQ(reward.items[0].m_lPropNum, 20);
        EXPECT_EQ(reward.zOrder, 200);
    }

    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    std::vector<LobbyServices::RewardPopUp> rewards;
    // The view is shown in the test environment (its test buttons kept).
    bool testEnvironment = false;
};

} // namespace vuduoffline
