/*
 * Shows the Ludo rooms for one of two modes and redraws them when the mode changes. Entering loads
 * the layout, finds its widgets by name, fills in the coins and calls changeGame with the saved
 * mode; a tap on a mode panel also goes through changeGame and then saves the choice. changeGame
 * sets m_iGameId, from which both the displayed bet and the rows built by initRoomListView follow.
 * BindChildren has to run before these, because it sets the panel, list and coin pointers they
 * use; a widget missing from the layout leaves a null pointer and its part is skipped.
 */
#include "lobby/shell/LobbyLudoRoomList.h"

#include <algorithm>
#include <cstdio>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/files/Settings.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLudoHelp.h"
#include "scene/GameSceneBase.h"

namespace {
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

template <typename T>
T* widgetOf(eng::Node* parent, const char* name)
{
    // Null comes back for a null parent, an unknown name or a node of another type, so one test by
    // the caller covers all three.
    return dynamic_cast<T*>(childOf(parent, name));
}

void showChild(eng::Node* parent, const char* name, bool show)
{
    if (eng::Node* node = childOf(parent, name))
        node->setVisible(show);
}

std::string modeText(int gameId) { return gameId == LobbyLudoRoomList::kFourPlayers ? "4P" : "2P"; }
} // namespace

LobbyLudoRoomList::LobbyLudoRoomList(int) : BaseRoomLayer(0, false) {}

void LobbyLudoRoomList::onEnter()
{
    AudioMgr::getInstance()->playMusic(kLudoMusic, true);
    BaseView::onEnter(ViewData());
    if (!m_pRootNode)
        loadCsb(kLayout);
    // Raises the top block to at least 1380: a y of 1280 becomes 1380, one of 1500 stays.
    if (m_pImgCenterTop)
        m_pImgCenterTop->setPositionY(std::max(m_pImgCenterTop->getPositionY(), 1380.0f));
    BindChildren();
    onUpdateUserInfo();
    // Without a saved mode the default is 2, the two-player game.
    changeGame(eng::Settings::getInstance()->getIntegerForKey(kModeKey, 2));
    AudioMgr::getInstance()->playEffect(kPickRoomSound);
    ListenForUserInfo();
}

void LobbyLudoRoomList::onExit()
{
    BaseView::onExit();
    AudioMgr::getInstance()->playMusic(kLobbyMusic, true);
}

void LobbyLudoRoomList::AddSpine(eng::Node* parent, const char* skeleton, const char* atlas, float scale,
                                 const char* name, const char* animation, const eng::Vec2& at)
{
    // The name doubles as a guard: entering again runs BindChildren again, and this keeps a second
    // animation from being stacked on the first.
    if (!parent || parent->getChildByName(name))
        return;
    eng::spine::SkeletonAnimation* spine = eng::spine::SkeletonAnimation::createWithBinaryFile(skeleton, atlas, scale);
    if (!spine)
        return;
    spine->setName(name);
    spine->setPosition(at);
    spine->setAnimation(0, animation, true);
    parent->addChild(spine);
}

void LobbyLudoRoomList::BindChildren()
{
    if (auto* mask = widgetOf<eng::ui::Layout>(m_pRootNode, "Panel_Mask"))
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
    if (auto* back = widgetOf<eng::ui::Button>(m_pImgLeftTop, "Button_Back")) {
        back->SetScaleBtnNode(true);
        back->addClickEventListener([this](eng::Ref* sender) { onBtnBackClick(sender); });
    }
    if (auto* help = widgetOf<eng::ui::Button>(m_pImgLeftTop, "Button_Help"))
        help->addClickEventListener([this](eng::Ref* sender) { onBtnHelpClick(sender); });
    if (auto* add = widgetOf<eng::ui::Button>(m_pImgRightTop, "Button_Add"))
        add->addClickEventListener([this](eng::Ref* sender) { onBtnBuyClick(sender); });
    m_pCoinText = widgetOf<eng::ui::Text>(m_pImgRightTop, "Text_Money");
    if (auto* quick = widgetOf<eng::ui::Button>(m_pImgCenter, "Button_Qiuk")) {
        quick->SetScaleBtnNode(true);
        quick->setCoolTime(500);
        quick->addClickEventListener([this](eng::Ref* sender) { onBtnQuickStartClick(sender); });
        AddSpine(quick, "lobby/eff_spine_a_ludo_xf_sg.skel", "lobby/eff_spine_a_ludo_xf_sg.atlas", 1, "ANI_QUICK",
                 "animation", eng::Vec2(266, 156));
    }
    m_pPanelTwo = widgetOf<eng::ui::Layout>(m_pImgCenter, "Panel_Player_2");
    m_pPanelFour = widgetOf<eng::ui::Layout>(m_pImgCenter, "Panel_Player_4");
    for (eng::ui::Layout* panel : {m_pPanelTwo, m_pPanelFour}) {
        if (!panel)
            continue;
        panel->setTouchEnabled(true);
        panel->addClickEventListener([this](eng::Ref* sender) { onClickRoomMode(sender); });
        AddSpine(panel, "lobby/eff_spine_a_ludo_xf.skel", "lobby/eff_spine_a_ludo_xf.atlas", 0.5f, "ANI_CLICK",
                 panel == m_pPanelTwo ? "2" : "4", eng::Vec2(174, 120));
    }
    m_pRoomList = widgetOf<eng::ui::ListView>(m_pImgCenter, "ListView_Room");
    if (m_pRoomList)
        m_pRoomList->setScrollBarEnabled(false);
}

void LobbyLudoRoomList::onUpdateUserInfo()
{
    if (m_pCoinText)
        m_pCoinText->setString(CoinText(UserInfoModel::getInstance()->m_lCoins));
}

void LobbyLudoRoomList::onRecvRereshUserInfo(eng::EventCustom*) { onUpdateUserInfo(); }

void LobbyLudoRoomList::changeGame(int mode)
{
    // Any value but 4 counts as two players, so an odd saved number still gives a valid mode.
    const bool four = mode == 4;
    if (m_pPanelTwo) {
        // Only the panel of the other mode accepts touches, so tapping the current mode does not
        // rebuild the list.
        m_pPanelTwo->setTouchEnabled(four);
        for (const char* name : {"Image_Select_2", "Image_Word_2"})
            showChild(m_pPanelTwo, name, !four);
        for (const char* name : {"Image_Select_2_1", "Image_Word_2_1"})
            showChild(m_pPanelTwo, name, four);
    }
    if (m_pPanelFour) {
        m_pPanelFour->setTouchEnabled(!four);
        for (const char* name : {"Image_Select_4", "Image_Word_4"})
            showChild(m_pPanelFour, name, four);
        for (const char* name : {"Image_Select_4_1", "Image_Word_4_1"})
            showChild(m_pPanelFour, name, !four);
    }
    if (auto* bg = widgetOf<eng::ui::ImageView>(m_pImgCenter, "Image_Bg"))
        bg->setFlippedX(four);
    m_iGameId = four ? kFourPlayers : kTwoPlayers;

    DataModel* data = DataModel::getInstance();
    if (!data->getServerInfoDataWithGameID(m_iGameId).empty()) {
        std::vector<RoomInfo> rooms = data->getRoomInfoDataWithGameID(m_iGameId);
        // Highest stake first, so the loop stops at the dearest room whose limits include the
        // coins. With stakes 100, 1000 and 5000 and limits 0-5000, 2000-50000 and 20000-900000, a
        // player with 30000 coins fits the two upper rooms and the bet shown is 5000, provided
        // that room has server info.
        std::sort(rooms.begin(), rooms.end(),
                  [](const RoomInfo& a, const RoomInfo& b) { return a.iBasePoint > b.iBasePoint; });
        const long long coins = UserInfoModel::getInstance()->m_lCoins;
        // Points into rooms, so the vector must not be changed or sorted again while this is in
        // use.
        const RoomInfo* pick = nullptr;
        for (const RoomInfo& room : rooms)
            if (RoomCoins(room.szMinMoney) <= coins && coins <= RoomCoins(room.szMaxMoney)) {
                pick = &room;
                break;
            }
        if ((!pick || !data->getServerInfo(pick->iGameId, pick->iRoomId)) && !rooms.empty())
            pick = &rooms.front();
        // Without any room record the stake is left as it is.
        if (pick)
            if (auto* score = widgetOf<eng::ui::Text>(m_pImgCenter, "Text_Score"))
                score->setString("Bet:" + CoinText(pick->iBasePoint));
    }
    if (auto* modeLabel = widgetOf<eng::ui::Text>(m_pImgCenter, "Text_Mode"))
        modeLabel->setString(modeText(m_iGameId));
    initRoomListView();
}

void LobbyLudoRoomList::onClickRoomMode(eng::Ref* sender)
{
    const bool two = sender == m_pPanelTwo;
    const int mode = two ? 2 : 4;
    changeGame(mode);
    if (auto* panel = dynamic_cast<eng::Node*>(sender))
        if (auto* click = dynamic_cast<eng::spine::SkeletonAnimation*>(panel->getChildByName("ANI_CLICK"))) {
            // Plays the tap animation once and queues the looping one behind it, so the panel
            // returns to its idle loop.
            click->setAnimation(0, two ? "xz_2" : "xz_4", false);
            click->addAnimation(0, two ? "2" : "4", true);
        }
    eng::Settings::getInstance()->setIntegerForKey(kModeKey, mode);
}

void LobbyLudoRoomList::initRoomListView()
{
    // Rows are clones of this layout node; without it or the list, the method leaves the existing
    // rows alone.
    auto* model = widgetOf<eng::ui::Layout>(m_pRootNode, "layoutRoomCell");
    if (!m_pRoomList || !model)
        return;
    std::vector<RoomInfo> rooms = RoomsWithServer(m_iGameId);
    m_pRoomList->removeAllItems();
    // Cheapest first here, the opposite of the order in changeGame.
    std::sort(rooms.begin(), rooms.end(),
              [](const RoomInfo& a, const RoomInfo& b) { return a.iBasePoint < b.iBasePoint; });
    for (const RoomInfo& room : rooms) {
        auto* row = dynamic_cast<eng::ui::Layout*>(model->clone());
        if (!row)
            continue;
        row->setVisible(true);
        row->setTouchEnabled(true);
        char name[48];
        // Two 32-bit ids need at most 29 bytes with the terminator, so the buffer holds the full
        // name.
        std::snprintf(name, sizeof name, "ROOM_%d_%d", room.iGameId, room.iRoomId);
        row->setName(name);
        // room is captured by copy: the vector dies when this method returns, while the row can be
        // clicked later.
        row->addClickEventListener([this, room](eng::Ref* sender) { onRoomItemClick(sender, room); });
        if (auto* players = widgetOf<eng::ui::Text>(row, "Text_Player_Num"))
            players->setString(std::to_string(DataModel::getInstance()->GetGameOnLineDisplayNum(room.iRoomId, true)));
        if (auto* score = widgetOf<eng::ui::TextBMFont>(row, "BFL_Score"))
            score->setString(CoinText(room.iBasePoint));
        if (auto* modeLabel = widgetOf<eng::ui::Text>(row, "Text_Mode"))
            modeLabel->setString(modeText(m_iGameId));
        m_pRoomList->pushBackCustomItem(row);
    }
    // The width grows by 300 for each row up to 670: one row gives 300, two give 600, three or
    // more give 670.
    m_pRoomList->setContentSize(
        eng::Size(std::min(300.0f * static_cast<float>(m_pRoomList->getItems().size()), 670.0f), 460));
}

void LobbyLudoRoomList::onBtnHelpClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    auto* help = new LobbyLudoHelp();
    addChild(help);
    // The layer now owns the help window; this drops the reference from new.
    help->release();
}

void LobbyLudoRoomList::onBtnBackClick(eng::Ref* sender)
{
    // Holds a reference until the method returns, so the object outlives whatever the base handler
    // does with the layer.
    eng::RefPtr<LobbyLudoRoomList> keep(this);
    BaseRoomLayer::onBtnBackClick(sender);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A window taller than it is wide, 720 by 1280 for example, is portrait and gets switched; a
    // wide one is left as it is.
    if (win.height > win.width)
        if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
            scene->ChangeDeviceOrientation(false);
            scene->SetDefaultDesignSize(true);
        }
}
