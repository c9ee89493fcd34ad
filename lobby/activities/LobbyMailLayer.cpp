/*
 * Opens the mailbox window, finds the nodes of its layout and fills the list from the user model.
 * Entering looks up the nodes first, then binds the buttons, sets the refresh cool-down and draws
 * the list, since the later steps use the pointers found by the first. RefreshUI is the one place
 * that rebuilds the rows; it runs on entry and again after a refresh reply, and it selects the top
 * mail. Nodes that the layout lacks stay null and their steps are skipped.
 */
#include "lobby/activities/LobbyMailLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/shell/LobbyLog.h"

namespace {
constexpr int kCategory = 4;
// Three seconds less than the full cool-down, so a timer started on entry runs for at least 3
// seconds. A window opened 28 or 29 seconds after a request keeps its button lit, and
// OnClickRefresh still answers such a tap with the waiting toast.
constexpr int kEnterCoolDown = 27;

// Searches direct children only, so nested nodes need their own parent passed in. A null parent, a
// missing name and a wrong type all give null.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// The refresh cool-down is measured on the device clock, while mail order and expiry use the
// server time below; a difference between the two clocks would mean nothing.
int deviceNow() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

void behaviourLog(const char* event, int value, const char* firstText = "")
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kCategory, 999, value, 0, firstText, "", "", "", "");
}
} // namespace

// Static, so closing and reopening the window does not reset the cool-down. The starting 0 lies so
// far back that the first refresh is free.
int LobbyMailLayer::s_iLastRefreshTime = 0;

LobbyMailLayer::LobbyMailLayer() : BasePopView(false)
{
    init();
    m_iPopSoundType = 1;
    loadCsb(kLayout);
    FormatLog("initBaseInfo");
}

void LobbyMailLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyMailLayer::onEnter()
{
    FormatLog("onEnter");
    // The typed null picks the base overload that takes a ViewData pointer.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    behaviourLog("mail_pop", 1);
    FindNodes();
    BindButtons();
    const int sinceRefresh = deviceNow() - s_iLastRefreshTime;
    if (sinceRefresh <= kEnterCoolDown) {
        SetRefreshEnabled(false);
        // Waits out the remainder: 12 seconds after the last request the timer is set to 18.
        SetTimer(kRefreshTimer, static_cast<float>(kRefreshCoolDown - sinceRefresh), 1);
    }
    RefreshUI();
    onAddLocalEventListener("EVENT_SEND_SEARCH_USER_FINISH", [this](eng::EventCustom* event) { OnEventGetUserInfo(event); });
}

void LobbyMailLayer::FindNodes()
{
    eng::Node* root = m_pRootNode;
    m_pImgRight = root ? root->getChildByName("imgRight") : nullptr;
    eng::Node* left = root ? root->getChildByName("imgLeft") : nullptr;
    m_pTxtTitle = childOf<eng::ui::Text>(m_pImgRight, "txtTitle");
    m_pNodeHead = m_pImgRight ? m_pImgRight->getChildByName("nodeHead") : nullptr;
    m_pTxtFrom = childOf<eng::ui::Text>(m_pImgRight, "txtFrom");
    m_pTxtTime = childOf<eng::ui::Text>(m_pImgRight, "txtTime");
    m_pSvContent = childOf<eng::ui::ScrollView>(m_pImgRight, "svContent");
    // The scroll view keeps its children in its inner container, where its own lookup finds them.
    m_pTxtContent = m_pSvContent ? dynamic_cast<eng::ui::Text*>(m_pSvContent->getChildByName("txtContent")) : nullptr;
    m_pTxtLeftTime = childOf<eng::ui::Text>(m_pImgRight, "txtLeftTime");
    // The collect button, the collected mark and the prop nodes are children of this node, so
    // without it they all stay null.
    m_pImgProp = m_pImgRight ? m_pImgRight->getChildByName("imgProp") : nullptr;
    m_pBtnCollect = childOf<eng::ui::Button>(m_pImgProp, "btnColloect");
    m_pSprCollected = childOf<eng::Sprite>(m_pImgProp, "sprCollected");
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "nodeProp%d", i);
        m_pNodeProp[i] = m_pImgProp ? m_pImgProp->getChildByName(name) : nullptr;
    }
    m_pSprEmpty = childOf<eng::Sprite>(root, "sprEmpty");
    m_pBtnRefresh = childOf<eng::ui::Button>(left, "btnRefresh");
    m_pListMail = childOf<eng::ui::ListView>(left, "listMail");
    if (m_pListMail) {
        m_pListMail->setScrollBarEnabled(false);
        m_pListMail->setCascadeOpacityEnabled(true);
        m_pListMail->setItemModel(eng::ui::Layout::create());
    }
    if (m_pSvContent)
        m_pSvContent->setScrollBarEnabled(false);
}

void LobbyMailLayer::BindButtons()
{
    eng::Node* root = m_pRootNode;
    if (auto* close = childOf<eng::ui::Button>(root, "btnClose")) {
        close->SetScaleBtnNode(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    if (m_pBtnCollect) {
        m_pBtnCollect->SetScaleBtnNode(true);
        m_pBtnCollect->addClickEventListener([this](eng::Ref* sender) { OnClickCollect(sender); });
    }
    if (m_pBtnRefresh)
        m_pBtnRefresh->addClickEventListener([this](eng::Ref* sender) { OnClickRefresh(sender); });
    eng::Node* left = root ? root->getChildByName("imgLeft") : nullptr;
    if (auto* remove = childOf<eng::ui::Button>(left, "btnDeleteAll"))
        remove->addClickEventListener([this](eng::Ref* sender) { OnClickDelete(sender); });
}

void LobbyMailLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyMailLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    behaviourLog("mail_pop", 0);
    CloseLayer(true);
}

// Ends the cool-down by lighting the button again. The base sees every id first, including those
// this class does not handle.
void LobbyMailLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id == kRefreshTimer)
        SetRefreshEnabled(true);
}

void LobbyMailLayer::SetRefreshEnabled(bool enabled)
{
    if (!m_pBtnRefresh)
        return;
    // The look and the reaction to touches are separate settings, so both have to change together.
    m_pBtnRefresh->setBright(enabled);
    m_pBtnRefresh->setEnabled(enabled);
}

void LobbyMailLayer::ShowNodeEmpty(bool empty)
{
    if (m_pSprEmpty)
        m_pSprEmpty->setVisible(empty);
    if (m_pImgRight)
        m_pImgRight->setVisible(!empty);
    // With mails present just the visibility changes here; texts and attachments are left to the
    // selection that follows. In the empty case the attachment box is hidden too, and this method
    // does not show it again.
    if (!empty)
        return;
    if (m_pTxtContent)
        m_pTxtContent->setString("");
    if (m_pTxtTitle)
        m_pTxtTitle->setString("");
    if (m_pImgProp)
        m_pImgProp->setVisible(false);
}

void LobbyMailLayer::RefreshUI()
{
    // The rows are about to be removed from the list, and this pointer holds no reference, so it
    // must not outlive them.
    m_pSelectedItem = nullptr;
    for (eng::ui::Text* text : {m_pTxtContent, m_pTxtTitle, m_pTxtFrom, m_pTxtTime})
        if (text)
            text->setString("");
    if (m_pNodeHead)
        m_pNodeHead->removeAllChildren();
    // A reference and not a copy: the sort below reorders the model's own vector.
    std::vector<LobbyMailInfo>& mails = UserInfoModel::getInstance()->m_vcMails;
    ShowNodeEmpty(mails.empty());
    if (!m_pListMail)
        return;
    m_pListMail->removeAllItems();
    FormatLog("Mial Num[" + std::to_string(mails.size()) + "]");
    // One clock reading for the whole sort.
    const int now = serverNow();
    // All comparisons share the captured time. A clock that ticked during the sort could shift
    // keys and break the consistent order std::sort relies on.
    std::sort(mails.begin(), mails.end(), [now](const LobbyMailInfo& a, const LobbyMailInfo& b) {
        return LobbyMail::SortUserMailInfo(a, b, now);
    });
    // The loop selects a row while it runs, so it works on a copy that stays the same even if the
    // selection changes the model's mails.
    const std::vector<LobbyMailInfo> shown = mails;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        LobbyMailItem* item = LobbyMailItem::create();
        item->m_clickCallback = [this](LobbyMailItem* row) { CallbackClickItem(row); };
        item->m_iIndex = static_cast<int>(i);
        // Added before it is filled, so that the list holds the autoreleased row from here on.
        m_pListMail->pushBackCustomItem(item);
        item->SetInfo(shown[i], now);
        // Needs the row's mail in place, so it follows SetInfo. At this moment the list holds just
        // this one row.
        if (i == 0)
            CallbackClickItem(item);
    }
}
