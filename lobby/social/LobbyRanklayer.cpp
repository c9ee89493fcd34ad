/*
 * Shows the ranking window and switches it between the coin and the VIP list. onEnter binds the
 * layout's nodes, fills the parts that do not depend on the tab, then runs the same UpdateRankInfo
 * that a tab change uses. That method refreshes the user's own panel, the podium and the scrolling
 * rows from the data model's vectors. Podium and rows go by position in the vector while the
 * printed place comes from iPlace, so the vectors have to be in place order. Closing plays a slide
 * and then removes the window.
 */
#include "lobby/social/LobbyRanklayer.h"

#include <algorithm>
#include <cstdio>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/social/LobbyRankFirstLayer.h"
#include "lobby/social/LobbyRankItem.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kIconFrame = "images/lobby_rank/rank_txk2.png";
constexpr const char* kPlacePicture = "images/lobby_rank/rank_zjpm_%d.png";
constexpr int kPodium = 3;
constexpr float kSlide = 900;
constexpr float kCloseSlide = 1000;

// Gives nullptr for a null parent, so a lookup below a panel that the layout lacks fails quietly.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void setLabel(eng::Node* label, const std::string& text)
{
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(label))
        bitmap->setString(text);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(label))
        plain->setString(text);
}

// Keeps the fixed arguments in one spot. The window sends rank_pop with 0 on entry and 1 on
// closing, and rank_change with 0 for coins or 1 for VIP.
void behaviourLog(const char* event, int value1, int value2)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, 23, 999, value1, value2, "", "", "", "", "");
}

// The pattern must hold exactly one %d; for example "node%d" with 2 gives "node2". Text beyond 63
// characters is cut off.
std::string printed(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Narrowed to int because the settings store it under an integer key.
int now() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

// Sizes and widths of a podium place (1, or 2 and 3).
struct PodiumLook {
    float iconSide;
    float coinScale;
    float coinWidth;
    float vipWidth;
    float nameWidth;
    float wideNameX;
    float nameX;
};
// Places 2 and 3 share one look; place 1 gets the larger icon and wider limits.
PodiumLook podiumLook(int place)
{
    if (place == 1)
        return {105, 0.67f, 180, 180, 190, 180, 158};
    return {99, 0.58f, 156, 150, 160, 148, 123};
}
// The coin or VIP sign and the number of a podium place, drawn at the place's scale and fit.
void showPodiumNumber(eng::Node* node, long long value, LobbyRankType tab, const PodiumLook& look)
{
    const bool coins = tab == LOBBY_RANK_COIN;
    if (auto* sign = childOf<eng::Sprite>(node, "sprGold")) {
        sign->setSpriteFrame(coins ? "common_icon_coin01.png" : "common_icon_vip.png");
        sign->setScale(coins ? 0.9f : 0.44f);
    }
    eng::Node* number = node->getChildByName("labelNum");
    if (!number)
        return;
    setLabel(number, BaseFunc::GetMoneyString(value, 1));
    // The scale starts again from a constant on each call, so shrinking from an earlier tab does
    // not add up.
    number->setScale(coins ? look.coinScale : 1.0f);
    // Compares the width as drawn and only ever shrinks. With place 1 on the coin tab, a label 300
    // wide at scale 0.67 is drawn 201 wide; the limit is 180, so the scale becomes 0.67 × 180 /
    // 201 = 0.6.
    const float width = number->getContentSize().width * number->getScaleX();
    const float fit = coins ? look.coinWidth : look.vipWidth;
    if (width > fit && width > 0)
        number->setScale(number->getScaleX() * fit / width);
}
} // namespace

LobbyRanklayer::LobbyRanklayer(LobbyRankType tab) : BaseView(true), m_eRankType(tab)
{
    init();
    loadCsb(kLayout);
}

void LobbyRanklayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Returns the data model's own vector by reference. Pointers to its entries must not be kept past
// the current refresh, since a change of the vector can invalidate them.
const std::vector<LobbyRankInfo>& LobbyRanklayer::ListOf(LobbyRankType tab)
{
    DataModel* data = DataModel::getInstance();
    return tab == LOBBY_RANK_COIN ? data->m_vcCoinRank : data->m_vcVipRank;
}

// Searches directly below m_pImgBG, so it yields nullptr until BindLayout has run.
eng::Node* LobbyRanklayer::Panel(const char* name) const { return childOf<eng::Node>(m_pImgBG, name); }

// BindLayout has to come before the fill methods because they find their nodes through m_pImgBG.
// The selection marks must be set as well, as ChangeTab reads them to tell which tab is open.
void LobbyRanklayer::onEnter()
{
    FormatLog("onEnter");
    behaviourLog("rank_pop", 0, m_eRankType);
    BaseView::onEnter(ViewData());
    BindLayout();
    InitSelf();
    InitFirstThree();
    if (m_pImgCoinRankSelect)
        m_pImgCoinRankSelect->setVisible(m_eRankType == LOBBY_RANK_COIN);
    if (m_pImgVipRankSelect)
        m_pImgVipRankSelect->setVisible(m_eRankType == LOBBY_RANK_VIP);
    UpdateRankInfo(m_eRankType);
    Appear();
    // Without a saved time the default 0 stands for a day long past, so the timer is started.
    const int last = eng::Settings::getInstance()->getIntegerForKey(kLastShowKey, 0);
    if (!BaseFunc::IsSameDay(last, now()))
        SetTimer(kFirstRankTimer, 0.5f, 1);
}

void LobbyRanklayer::BindLayout()
{
    m_pNodeMask = childOf<eng::ui::Layout>(m_pRootNode, "nodeMask");
    if (m_pNodeMask) {
        m_pNodeMask->setTouchEnabled(true);
        m_pNodeMask->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            // Reacts when the finger is lifted on the mask, not when it goes down.
            if (type == eng::ui::Widget::TouchEventType::ENDED)
                onBtnCloseClick();
        });
    }
    m_pImgBG = childOf<eng::ui::ImageView>(m_pRootNode, "imgBG");
    m_pListView = childOf<eng::ui::ListView>(m_pImgBG, "lvRank");
    if (m_pListView) {
        m_pListView->setScrollBarEnabled(false);
        m_pListView->setMagneticAllowedOutOfBoundary(true);
    }
    eng::Node* choose = Panel("ImgChooseBG");
    if (auto* coin = childOf<eng::ui::Button>(choose, "btnCoinRank")) {
        coin->addClickEventListener([this](eng::Ref* sender) { onBtnCoinRankClick(sender); });
        m_pImgCoinRankSelect = coin->getChildByName("imgCoinRankSelect");
    }
    if (auto* vip = childOf<eng::ui::Button>(choose, "btnVipRank")) {
        vip->addClickEventListener([this](eng::Ref* sender) { onBtnVIPRankClick(sender); });
        m_pImgVipRankSelect = vip->getChildByName("imgVipRankSelect");
    }
    // Both marks start hidden; onEnter then shows the one that matches m_eRankType.
    if (m_pImgCoinRankSelect)
        m_pImgCoinRankSelect->setVisible(false);
    if (m_pImgVipRankSelect)
        m_pImgVipRankSelect->setVisible(false);
}

// Fills the user's icon and name, which are the same on both tabs. Values, place and badge are
// left to UpdateSelf.
void LobbyRanklayer::InitSelf()
{
    eng::Node* self = Panel("nodeSelf");
    if (eng::Node* head = childOf<eng::Node>(self, "nodeHead")) {
        VexaUserIcon* icon = LobbyRankEntry::UserIcon(64);
        icon->setName("SelfHeadIcon");
        icon->SetDefaultFrame(kIconFrame, 1);
        head->addChild(icon);
    }
    if (auto* name = childOf<eng::ui::Text>(self, "txtName")) {
        name->setString(WebRecord::FieldText(UserInfoModel::getInstance()->m_szNickName));
        BaseFunc::CutTTFWidth(name, 196);
    }
}

void LobbyRanklayer::InitFirstThree() { UpdateFirstThree(LOBBY_RANK_COIN); }

// The resting position is read first, the root is moved 900 to the left, and a relative move of
// 900 brings it back to where the layout had it.
void LobbyRanklayer::Appear()
{
    if (m_pRootNode) {
        const eng::Vec2 home = m_pRootNode->getPosition();
        m_pRootNode->setPosition(home.x - kSlide, home.y);
        m_pRootNode->runAction(eng::EaseOut::create(eng::MoveBy::create(4.0f / 15.0f, eng::Vec2(kSlide, 0)), 1.3f));
    }
    if (m_pNodeMask) {
        m_pNodeMask->setOpacity(0);
        m_pNodeMask->runAction(eng::FadeIn::create(1.0f / 3.0f));
    }
}

void LobbyRanklayer::OnTimer(int id)
{
    if (id != kFirstRankTimer) {
        BaseView::OnTimer(id);
        return;
    }
    // Stopped before the list is checked, so the timer ends even when no pop-up follows.
    KillTimer(kFirstRankTimer);
    // The pop-up shows the first VIP player: none without one.
    if (DataModel::getInstance()->m_vcVipRank.empty())
        return;
    // The time is saved only when the pop-up is really shown. With an empty VIP list the key stays
    // as it was, and the next opening on the same day tries again.
    eng::Settings::getInstance()->setIntegerForKey(kLastShowKey, now());
    addChild(LobbyRankFirstLayer::create());
}

void LobbyRanklayer::onExit()
{
    FormatLog("onExit");
    BaseView::onExit();
}

// m_bClosing makes a second tap during the slide do nothing, so the closing is logged and started
// once.
void LobbyRanklayer::onBtnCloseClick()
{
    if (m_bClosing)
        return;
    behaviourLog("rank_pop", 1, 0);
    m_bClosing = true;
    AudioMgr::getInstance()->playButton(0);
    if (m_pNodeMask)
        m_pNodeMask->runAction(eng::FadeOut::create(1.0f / 6.0f));
    if (m_pRootNode)
        m_pRootNode->runAction(eng::EaseOut::create(eng::MoveBy::create(1.0f / 6.0f, eng::Vec2(-kCloseSlide, 0)), 1.3f));
    // The wait of 0.2 s is longer than the 1/6 s (about 0.17 s) of the fade and the slide, so both
    // finish before the window is removed.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::RemoveSelf::create(true)));
}

void LobbyRanklayer::onBtnCoinRankClick(eng::Ref*) { ChangeTab(LOBBY_RANK_COIN); }

void LobbyRanklayer::onBtnVIPRankClick(eng::Ref*) { ChangeTab(LOBBY_RANK_VIP); }

// A visible mark means the tab is already open, and the tap is dropped without a rebuild or a log
// entry. The log is sent after the refresh.
void LobbyRanklayer::ChangeTab(LobbyRankType tab)
{
    eng::Node* shown = tab == LOBBY_RANK_COIN ? m_pImgCoinRankSelect : m_pImgVipRankSelect;
    if (shown && shown->isVisible())
        return;
    SetSelectBtnBG(tab);
    UpdateRankInfo(tab);
    behaviourLog("rank_change", tab == LOBBY_RANK_COIN ? 0 : 1, 0);
}

// Changes the marks and m_eRankType together so that they keep naming the same tab.
void LobbyRanklayer::SetSelectBtnBG(LobbyRankType tab)
{
    if (m_pImgCoinRankSelect)
        m_pImgCoinRankSelect->setVisible(tab == LOBBY_RANK_COIN);
    if (m_pImgVipRankSelect)
        m_pImgVipRankSelect->setVisible(tab == LOBBY_RANK_VIP);
    m_eRankType = tab;
}

void LobbyRanklayer::UpdateRankInfo(LobbyRankType tab)
{
    UpdateSelf(tab);
    UpdateFirstThree(tab);
    if (!m_pListView)
        return;
    m_pListView->removeAllItems();
    const std::vector<LobbyRankInfo>& list = ListOf(tab);
    // Index 3 is place 4 and index 49 is place 50. A list of 120 entries gives 47 rows; with three
    // or fewer the loop does not run and the list stays empty.
    const std::size_t end = std::min<std::size_t>(list.size(), kLastListedPlace);
    for (std::size_t i = kPodium; i < end; ++i) {
        LobbyRankItem* item = LobbyRankItem::create();
        m_pListView->pushBackCustomItem(item);
        item->SetInfo(list[i], tab);
    }
}

// Sets the panel to the unranked look first and then improves on it. Place 2 shows the picture
// rank_zjpm_2.png instead of the text, place 17 shows "17", and a user who is absent or whose
// place is 51 or 0 keeps "50+".
void LobbyRanklayer::UpdateSelf(LobbyRankType tab)
{
    eng::Node* self = Panel("nodeSelf");
    if (!self)
        return;
    if (auto* badge = childOf<eng::Sprite>(self, "sprVipIcon"))
        badge->setSpriteFrame(BaseFunc::GetSmallVipIconName(UserInfoModel::getInstance()->m_iVipLevel));
    eng::Node* gold = self->getChildByName("nodeGold");
    eng::Node* vip = self->getChildByName("nodeVip");
    if (gold)
        gold->setVisible(tab == LOBBY_RANK_COIN);
    if (vip)
        vip->setVisible(tab == LOBBY_RANK_VIP);
    eng::Node* number = childOf<eng::Node>(tab == LOBBY_RANK_COIN ? gold : vip, "labelNum");
    setLabel(number, BaseFunc::GetMoneyString(LobbyRankEntry::UserValue(tab), 1));
    LobbyRankEntry::FitWidth(number, tab == LOBBY_RANK_COIN ? 292 : 150);
    auto* place = childOf<eng::ui::Text>(self, "labelRank");
    auto* picture = childOf<eng::Sprite>(self, "sprIcon");
    // The previous tab may have hidden the text and shown the picture, so both are put back before
    // the new place is looked up.
    if (place) {
        place->setString("50+");
        place->setVisible(true);
    }
    if (picture)
        picture->setVisible(false);
    const std::vector<LobbyRankInfo>& list = ListOf(tab);
    // The entry is needed for its place alone; the number above comes from UserValue and is shown
    // even when the user is not in the list.
    const auto own = std::find_if(list.begin(), list.end(), [](const LobbyRankInfo& e) { return LobbyRankEntry::IsUser(e); });
    if (own == list.end() || own->iPlace > kLastListedPlace || own->iPlace < 1)
        return;
    if (own->iPlace <= kPodium) {
        if (picture) {
            picture->setSpriteFrame(printed(kPlacePicture, own->iPlace));
            picture->setVisible(true);
            if (tab == LOBBY_RANK_VIP)
                picture->setScale(1);
        }
        if (place)
            place->setVisible(false);
        return;
    }
    if (place)
        place->setString(std::to_string(own->iPlace));
}

void LobbyRanklayer::UpdateFirstThree(LobbyRankType tab)
{
    const std::vector<LobbyRankInfo>& list = ListOf(tab);
    for (int place = 1; place <= kPodium; ++place) {
        const std::size_t index = static_cast<std::size_t>(place - 1);
        // A short list passes nullptr for the places it lacks, which FillPodiumPlace needs in
        // order to hide what an earlier tab left there.
        FillPodiumPlace(place, index < list.size() ? &list[index] : nullptr, tab);
    }
}

void LobbyRanklayer::FillPodiumPlace(int place, const LobbyRankInfo* entry, LobbyRankType tab)
{
    eng::Node* node = Panel(printed("node%d", place).c_str());
    if (!node)
        return;
    // A place the list does not hold stays empty.
    node->setVisible(entry != nullptr);
    // The old icon is removed before the new one is added, because this runs again at each tab
    // change and icons would pile up.
    eng::Node* head = node->getChildByName("nodeHead");
    if (head)
        head->removeAllChildren();
    if (!entry)
        return;
    const PodiumLook look = podiumLook(place);
    const bool own = LobbyRankEntry::IsUser(*entry);
    const UserInfoModel* user = UserInfoModel::getInstance();
    VexaUserIcon* icon = own ? LobbyRankEntry::UserIcon(look.iconSide) : LobbyRankEntry::EntryIcon(*entry, look.iconSide);
    const std::string name = own ? WebRecord::FieldText(user->m_szNickName) : LobbyRankEntry::NickName(*entry);
    const long long value = own ? LobbyRankEntry::UserValue(tab) : LobbyRankEntry::Value(*entry);
    const int level = own ? user->m_iVipLevel : LobbyRankEntry::VipLevel(*entry);

    showPodiumNumber(node, value, tab, look);
    if (auto* badge = childOf<eng::Sprite>(node, "sprVipIcon"))
        badge->setSpriteFrame(BaseFunc::GetSmallVipIconName(level));
    if (auto* label = childOf<eng::ui::Text>(node, "labelName")) {
        label->setString(name);
        // Measured before the cut, since afterwards the name would always fit. On place 1 a name
        // 230 wide with VIP level 3 moves to x 180 and is cut to 190; at level 0 the same name
        // stays at x 158.
        const bool wide = label->getContentSize().width > look.nameWidth && level > 0;
        label->setPositionX(wide ? look.wideNameX : look.nameX);
        BaseFunc::CutTTFWidth(label, look.nameWidth);
    }
    if (head)
        head->addChild(icon, -1);
}
