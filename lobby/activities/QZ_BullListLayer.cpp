/*
 * Shows the bulletin window and keeps the class-wide record of which bulletins are known, opened
 * or already popped up. The static part decides on red points and on automatic popups, and leaves
 * the chosen id in s_iDefaultID for the next window. The window copies the bulletin list,
 * requesting it first if needed, and builds the rows and the content layer. A tap or swipe changes
 * the list selection, selectedItemEvent moves the highlight, and CallBackSelectContent draws the
 * bulletin and records it as opened. Closing reports to the lobby once and refreshes the lobby's
 * red point.
 */
#include "lobby/activities/QZ_BullListLayer.h"

#include <algorithm>
#include <cctype>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/QZ_BullContentLayer.h"
#include "lobby/activities/QZ_SingleBullItem.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/QZ_CommonRedPoint.h"

// Ids seen in a loaded list. Until LoadBullInfoListByCondition fills it, no bulletin counts as new
// and none pops up by itself.
std::set<int> QZ_BullListLayer::m_setShowBulletin;
// Ids the player has opened, kept between sessions under kClickedKey.
std::set<int> QZ_BullListLayer::m_setClickBulletinID;
// Ids that have already opened the window by themselves, kept under kAutoShownKey.
std::set<int> QZ_BullListLayer::s_setAutoShowBulletinID;
// The bulletin the next window should open on; 0 means no request.
int QZ_BullListLayer::s_iDefaultID = 0;

namespace {
constexpr float kBlockSeconds = 10;
constexpr int kLogCategory = 3;
constexpr int kLogGame = 999;
// Sent to the lobby when the window closes. It is absent from the list below, so a bulletin's
// button cannot trigger it.
constexpr int kChainEvent = 0;
constexpr const char* kFetchFailed = "Network error, please try again later.";
// Lobby events a bulletin's button may run: windows and pages for the player, never the
// chain's own steps, the account deletion or the bulletin window itself.
const std::set<int> kBulletinEvents = {1, 13, 14, 15, 16, 17, 18, 20, 21, 99, 100, 101};

LobbyLogic* logic() { return LobbyLogic::getInstance(); }
LobbyServices& services() { return LobbyServices::Get(); }
int deviceNow() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

const std::vector<LobbyBulletinItem>& modelList() { return DataModel::getInstance()->getBulletinList(); }

void post(const char* name, int id)
{
    // Listeners receive the address of this local variable, so they must copy the number during
    // the dispatch and not keep the pointer.
    int32_t data = id;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &data);
}

void behaviourLog(const char* name, int value, const char* title)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, kLogCategory, kLogGame, value, 0, "", "", "", title, "");
}

// A game id of decimal digits only, above 0; 0 otherwise.
int gameIdOf(const char* text)
{
    const std::string digits(text);
    // Nine digits reach at most 999999999, which fits an int, so stoi below cannot throw for
    // range. A text of ten digits is refused even if its value would fit.
    if (digits.empty() || digits.size() > 9)
        return 0;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    return std::stoi(digits);
}

// Keeps the largest `most` ids.
void keepLargest(std::set<int>& ids, std::size_t most)
{
    // A set is sorted upwards, so begin() is the smallest id: {3, 8, 12} cut to 2 becomes {8, 12}.
    while (ids.size() > most)
        ids.erase(ids.begin());
}
} // namespace

// ---------------------------------------------------------------- touch layer

QZ_BullTouchLayer::QZ_BullTouchLayer(QZ_BullListLayer* window) : m_pWindow(window) { init(); }

void QZ_BullTouchLayer::onEnter()
{
    eng::ui::Layout::onEnter();
    setContentSize(eng::Director::getInstance()->getWinSize());
    setTouchEnabled(true);
}

void QZ_BullTouchLayer::onExit() { eng::ui::Layout::onExit(); }

bool QZ_BullTouchLayer::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    const bool taken = eng::ui::Layout::onTouchBegan(touch, event);
    // The start is stored only when the base class takes the touch, since the end is measured
    // against it.
    if (taken && touch)
        m_start = touch->getLocation();
    return taken;
}

void QZ_BullTouchLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) { eng::ui::Layout::onTouchMoved(touch, event); }

void QZ_BullTouchLayer::onTouchEnded(eng::Touch* touch, eng::Event* event)
{
    eng::ui::Layout::onTouchEnded(touch, event);
    Finish(touch);
}

void QZ_BullTouchLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event)
{
    eng::ui::Layout::onTouchCancelled(touch, event);
    Finish(touch);
}

// Turns the vertical distance of a touch into one step. A move of at least kSwipeDistance towards
// larger y selects the next bulletin, the opposite move the previous one, and anything shorter
// does nothing. Cancelled touches are measured too.
void QZ_BullTouchLayer::Finish(eng::Touch* touch)
{
    if (!touch || !m_pWindow)
        return;
    const float dy = touch->getLocation().y - m_start.y;
    if (dy >= kSwipeDistance)
        m_pWindow->StepSelection(1);
    else if (dy <= -kSwipeDistance)
        m_pWindow->StepSelection(-1);
}

// ---------------------------------------------------------------- class-wide rules

void QZ_BullListLayer::RegisterServices()
{
    ResetClassState();
    LobbyServices& lobby = services();
    lobby.createQZ_BullListLayer = []() -> eng::Node* { return create(); };
    lobby.ifHaveNewBullClue = &IfHaveNewBullClue;
    lobby.loadBullInfoListByCondition = &LoadBullInfoListByCondition;
    lobby.ifShowPopBullListLayer = &IfShowPopBullListLayer;
}

void QZ_BullListLayer::ResetClassState()
{
    m_setShowBulletin.clear();
    m_setClickBulletinID.clear();
    s_setAutoShowBulletinID.clear();
    s_iDefaultID = 0;
}

// Reads both stored id lists and sets bLoadBullClickInfo, which the callers test so that the
// reading happens on first need.
void QZ_BullListLayer::LoadLocalInfo()
{
    const std::string clicked = logic()->GetUserLocalDefaultInfoString(kClickedKey);
    const std::string shown = logic()->GetUserLocalDefaultInfoString(kAutoShownKey);
    BaseFunc::StringToIntSet(clicked.c_str(), m_setClickBulletinID, ",");
    keepLargest(m_setClickBulletinID, kMaxClicked);
    BaseFunc::StringToIntSet(shown.c_str(), s_setAutoShowBulletinID, ",");
    services().bLoadBullClickInfo = true;
}

void QZ_BullListLayer::LoadBullInfoListByCondition()
{
    // Ids are added and not taken out here. An id that has left the model's list does no harm,
    // because the checks walk the model's list and merely look ids up in this set.
    for (const LobbyBulletinItem& bulletin : modelList())
        m_setShowBulletin.insert(bulletin.iBulletinID);
    onDispatchBtnRPEvent();
}

void QZ_BullListLayer::onDispatchBtnRPEvent()
{
    post(IfHaveNewBullClue() ? QZ_CommonRedPoint::kShowEvent : QZ_CommonRedPoint::kHideEvent, kRedPointId);
}

// New means known from a loaded list and not yet opened. The stored ids are read first if needed,
// otherwise bulletins opened in an earlier session would look new.
bool QZ_BullListLayer::IsNew(int id)
{
    if (!services().bLoadBullClickInfo)
        LoadLocalInfo();
    return m_setShowBulletin.count(id) && !m_setClickBulletinID.count(id);
}

bool QZ_BullListLayer::IfHaveNewBullClue()
{
    for (const LobbyBulletinItem& bulletin : modelList())
        if (IsNew(bulletin.iBulletinID))
            return true;
    return false;
}

void QZ_BullListLayer::StoreAutoShown()
{
    logic()->SetUserLocalDefaultInfoString(kAutoShownKey, BaseFunc::JoinIntArray(s_setAutoShowBulletinID, ","));
}

// Tells whether the window should open by itself and, if so, stores the bulletin to open on in
// s_iDefaultID. Type 1 can pop up again on a later day, type 2 does not return once its id is
// stored, and other types do not pop up.
bool QZ_BullListLayer::IfShowPopBullListLayer()
{
    if (!services().bLoadBullListInfo)
        return false;
    if (!services().bLoadBullClickInfo)
        LoadLocalInfo();
    // The stored time is that of the last drawn window. If id 12 of type 1 popped up yesterday, it
    // is removed from the set here, and the loop below can choose it again today.
    if (!BaseFunc::IsSameDay(deviceNow(), logic()->GetUserLocalDefaultInfoInt(kPopTimeKey))) {
        for (const LobbyBulletinItem& bulletin : modelList())
            if (bulletin.iPopType == 1 && m_setShowBulletin.count(bulletin.iBulletinID))
                s_setAutoShowBulletinID.erase(bulletin.iBulletinID);
        StoreAutoShown();
    }
    for (const LobbyBulletinItem& bulletin : modelList()) {
        const int id = bulletin.iBulletinID;
        if (m_setShowBulletin.count(id) && !s_setAutoShowBulletinID.count(id) &&
            (bulletin.iPopType == 1 || bulletin.iPopType == 2)) {
            // The id is only proposed here. It enters the auto-shown set when a window really
            // selects it, so a popup that never opens is not used up.
            s_iDefaultID = id;
            return true;
        }
    }
    return false;
}

void QZ_BullListLayer::RecordClickBulletin(int id)
{
    // Must come before the write below, which stores the whole set; without the earlier ids in
    // memory, the saved list would shrink to this one.
    if (!services().bLoadBullClickInfo)
        LoadLocalInfo();
    m_setClickBulletinID.insert(id);
    keepLargest(m_setClickBulletinID, kMaxClicked);
    logic()->SetUserLocalDefaultInfoString(kClickedKey, BaseFunc::JoinIntArray(m_setClickBulletinID, ","));
}

bool QZ_BullListLayer::IsBulletinEvent(int code) { return kBulletinEvents.count(code) != 0; }

// ---------------------------------------------------------------- the window

QZ_BullListLayer::QZ_BullListLayer() : BaseView(true) { init(); }

QZ_BullListLayer* QZ_BullListLayer::create()
{
    // The new object starts with a reference that autorelease gives up later, so the caller has to
    // add or retain the window soon.
    auto* window = new QZ_BullListLayer();
    window->autorelease();
    return window;
}

void QZ_BullListLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void QZ_BullListLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    if (services().bLoadBullListInfo) {
        CopyList();
        DrawView();
    } else {
        BaseFunc::getInstance()->BlockUI(kBlockSeconds);
        // The request waits for the next frame, so the block set above is in place before it
        // starts. Its result comes back as a return value, not through a later callback.
        AddNextFrmaeToDoNew([this](eng::Ref* sender) { NextSendBullListReq(sender); }, nullptr);
    }
    AudioMgr::PlayPopLayerSound(1);
}

void QZ_BullListLayer::onExit() { BaseView::onExit(); }

// The rows and m_pSelected point into this copy, so a change to the model's list does not touch an
// open window. Assigning it again makes those pointers invalid.
void QZ_BullListLayer::CopyList() { m_vcBulletins = modelList(); }

void QZ_BullListLayer::NextSendBullListReq(eng::Ref*)
{
    FormatLog("NextSendBullListReq");
    char errorText[256] = {};
    const int result = logic()->SendGetLobbyBulletinReq(errorText);
    // Lifted before the result is examined, so success and failure both free the screen.
    BaseFunc::getInstance()->unBlockUI();
    if (result == 0) {
        services().bLoadBullListInfo = true;
        CopyList();
        // Must run before DrawView, which asks IsNew for the default row and the dots and needs
        // the ids registered here.
        LoadBullInfoListByCondition();
        DrawView();
        return;
    }
    FormatLog("bulletin list failed: " + std::to_string(result));
    const std::string text = errorText[0] ? std::string(errorText) : std::string(kFetchFailed);
    // The callback holds a reference, so the window still exists when the player answers the
    // message, even if its parent has dropped it.
    eng::RefPtr<QZ_BullListLayer> self(this);
    const QZMessageBox::Callback done = [self](eng::Ref*) { self->CloseWindow(); };
    QZMessageBox::getInstance()->showMessage(1, text, getParent() ? getParent() : this, done, QZMessageBox::Callback(),
                                             "TIP", "Cancel", "Confirm", kTopZOrder, done, "Custom Service");
}

void QZ_BullListLayer::DrawView()
{
    FormatLog("DrawView");
    // IfShowPopBullListLayer compares this time with the current day to decide whether daily
    // bulletins may pop up again.
    logic()->SetUserLocalDefaultInfoInt(kPopTimeKey, deviceNow());
    if (!m_pRootNode)
        loadCsb(kLayout);
    // The order below matters: the rows need the default index to leave out its dot, the highlight
    // needs the rows, and the final call needs the content layer.
    m_iDefaultIndex = SetDefaultSelectedIndex(-1);
    DrawTitleList();
    DrawBtnClose();
    DrawTouchLayer();
    DrawContent();
    m_iCurIndex = m_iDefaultIndex;
    setSelectedItem(m_iCurIndex, true);
    CallBackSelectContent();
}

int QZ_BullListLayer::SetDefaultSelectedIndex(int index)
{
    // An index given by the caller wins. Otherwise the bulletin requested for a popup comes first,
    // then the first new one, then row 0. An empty list also gives 0, which CallBackSelectContent
    // rejects by its range check.
    if (index >= 0)
        return index;
    const int count = static_cast<int>(m_vcBulletins.size());
    if (s_iDefaultID > 0) {
        for (int i = 0; i < count; ++i) {
            if (m_vcBulletins[static_cast<std::size_t>(i)].iBulletinID != s_iDefaultID)
                continue;
            // The popup now counts as shown and is saved at once; clearing the request lets the
            // next window choose freely.
            s_setAutoShowBulletinID.insert(s_iDefaultID);
            StoreAutoShown();
            s_iDefaultID = 0;
            return i;
        }
        return 0;
    }
    for (int i = 0; i < count; ++i)
        if (IsNew(m_vcBulletins[static_cast<std::size_t>(i)].iBulletinID))
            return i;
    return 0;
}

// Looks at the direct children first and then searches each child's subtree in turn, so with equal
// names a direct child wins. Gives null for a null root or an unknown name.
eng::Node* QZ_BullListLayer::FindNode(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (eng::Node* direct = root->getChildByName(name))
        return direct;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* found = FindNode(child, name))
            return found;
    return nullptr;
}

eng::Node* QZ_BullListLayer::Find(const std::string& name) const
{
    return FindNode(m_pRootNode, name);
}

void QZ_BullListLayer::DrawTitleList()
{
    if (!m_pTitleList)
        m_pTitleList = dynamic_cast<eng::ui::ListView*>(Find("lvTitle"));
    if (!m_pTitleList)
        return;
    // The setup runs once, so a second drawing does not add another selection listener.
    if (!m_bTitleListReady) {
        m_bTitleListReady = true;
        m_pTitleList->setScrollBarEnabled(false);
        m_pTitleList->setTouchEnabled(true);
        m_pTitleList->setBounceEnabled(false);
        m_pTitleList->addEventListener(
            [this](eng::Ref* sender, eng::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    }
    const std::size_t count = m_vcBulletins.size();
    const eng::Size size(QZ_SingleBullItem::kWidth, QZ_SingleBullItem::kHeight);
    for (std::size_t i = 0; i < count; ++i) {
        // The row gets a pointer into m_vcBulletins, which therefore must not be resized or
        // reassigned while rows exist.
        LobbyBulletinItem* bulletin = &m_vcBulletins[i];
        // The default row gets no dot even when new, because DrawView opens it right after the
        // list is built. With default index 0, new bulletins in rows 1 and 2 have dots and row 0
        // does not.
        const bool dot = static_cast<int>(i) != m_iDefaultIndex && IsNew(bulletin->iBulletinID);
        auto* row = new QZ_SingleBullItem(bulletin, i + 1 < count, dot);
        row->autorelease();
        auto* item = eng::ui::Layout::create();
        item->setContentSize(size);
        item->setTag(static_cast<int>(i));
        item->addChild(row, 0, kRowTag);
        // An invisible button covers the row but has no click handler of its own; the choice is
        // handled in selectedItemEvent.
        auto* button = eng::ui::Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(size);
        button->setZoomScale(0);
        button->setOpacity(0);
        button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        button->setPosition(size.width / 2, size.height / 2);
        item->addChild(button);
        m_pTitleList->pushBackCustomItem(item);
    }
}

void QZ_BullListLayer::DrawBtnClose()
{
    if (auto* close = dynamic_cast<eng::ui::Button*>(Find("btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { OnBtnClose(sender); });
}

void QZ_BullListLayer::DrawTouchLayer()
{
    auto* touch = new QZ_BullTouchLayer(this);
    touch->autorelease();
    // A z-order of -1 puts the swipe area behind the window's other children.
    addChild(touch, -1);
}

void QZ_BullListLayer::DrawContent()
{
    if (!m_pContent) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        const eng::Vec2 centre(s_designSize.width / 2, win.height / 2);
        m_pImageNode = Find("nodeBulletImg");
        m_pTextCenter = Find("imgTextCenter");
        m_pBtnGotoNode = Find("nodeBtnGoto");
        if (m_pTextCenter) {
            m_pTextCenter->setPosition(centre);
            m_pTextCenter->setVisible(false);
            m_pTextScroll = dynamic_cast<eng::ui::ScrollView*>(m_pTextCenter->getChildByName("svText"));
        }
        if (m_pTextScroll) {
            m_pTextScroll->setScrollBarEnabled(false);
            m_pTextScroll->setTouchEnabled(false);
        }
        if (m_pBtnGotoNode)
            m_pBtnGotoNode->setPosition(centre);
        // The nodes must be found before this, since the constructor looks up the title inside the
        // text holder. They may be null, which the content layer checks for.
        m_pContent = new QZ_BullContentLayer(m_pImageNode, m_pTextCenter, m_pTextScroll, m_pBtnGotoNode);
        m_pContent->SetGotoCallback([this] { OnBtnDetails(nullptr); });
        addChild(m_pContent);
        // addChild has taken its own reference, so the one from new is returned. m_pContent stays
        // a plain pointer, and the window's child list keeps the layer alive.
        m_pContent->release();
    }
    m_pContent->RemoveAllContainer();
}

QZ_SingleBullItem* QZ_BullListLayer::GetRow(int index) const
{
    eng::ui::Widget* item = m_pTitleList ? m_pTitleList->getItem(index) : nullptr;
    return item ? dynamic_cast<QZ_SingleBullItem*>(item->getChildByTag(kRowTag)) : nullptr;
}

void QZ_BullListLayer::setSelectedItem(int index, bool selected)
{
    QZ_SingleBullItem* row = GetRow(index);
    if (!row)
        return;
    row->SetSelected(selected, false);
    // Centres the row on both selecting and deselecting, so the call made last decides where the
    // list stands.
    m_pTitleList->jumpToItem(index, eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f));
}

void QZ_BullListLayer::selectedItemEvent(eng::Ref*, eng::ui::ListView::EventType type)
{
    if (type != eng::ui::ListView::EventType::ON_SELECTED_ITEM_END || !m_pTitleList)
        return;
    AudioMgr::getInstance()->playButton(0);
    const int index = static_cast<int>(m_pTitleList->getCurSelectedIndex());
    // Choosing the open bulletin again would only repeat its drawing and its log entry.
    if (index == m_iCurIndex)
        return;
    // The old row goes first: each call jumps the list to its row, and the list has to end on the
    // new one.
    setSelectedItem(m_iCurIndex, false);
    setSelectedItem(index, true);
    // CallBackSelectContent reads m_iCurIndex, so it must be set before that call.
    m_iCurIndex = index;
    CallBackSelectContent();
}

void QZ_BullListLayer::StepSelection(int step)
{
    const int count = static_cast<int>(m_vcBulletins.size());
    if (!m_pTitleList || count == 0)
        return;
    // Kept inside the list: with 5 bulletins and row 4 selected, a step of 1 gives min(4, 5) = 4.
    // Only the list is told here; m_iCurIndex and the content change in selectedItemEvent.
    const int index = std::max(0, std::min(count - 1, m_iCurIndex + step));
    m_pTitleList->setCurSelectedIndex(index);
    m_pTitleList->scrollToItem(index, eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f), kSwipeScrollTime);
}

void QZ_BullListLayer::CallBackSelectContent()
{
    const bool inRange = m_iCurIndex >= 0 && m_iCurIndex < static_cast<int>(m_vcBulletins.size());
    // An index outside the list, as with no bulletins at all, leaves null, and OnBtnDetails then
    // does nothing.
    m_pSelected = inRange ? &m_vcBulletins[static_cast<std::size_t>(m_iCurIndex)] : nullptr;
    if (!m_pSelected || !m_pContent)
        return;
    const LobbyBulletinItem& bulletin = *m_pSelected;
    behaviourLog("news_select", bulletin.iBulletinID, bulletin.szTitle);
    // The content layer adds pictures without removing old ones, so the previous bulletin is
    // cleared first.
    m_pContent->RemoveAllContainer();
    m_pContent->SetContentInfo(bulletin.iContentKind, bulletin.szNoticeUrl, bulletin.szPictureUrl,
                               bulletin.szClickArea, bulletin.szTitle);
    m_pContent->DrawContent();
    // From here on IsNew is false for this id. The call below hides the row's own dot, whose id is
    // the bulletin id plus kRedPointBase, while the lobby's dot is refreshed on closing.
    RecordClickBulletin(bulletin.iBulletinID);
    post(QZ_CommonRedPoint::kHideEvent, bulletin.iBulletinID + QZ_SingleBullItem::kRedPointBase);
}

// Runs what the bulletin asks for and returns true if the window should close. Unknown games and
// events not on the list are logged and leave it open.
bool QZ_BullListLayer::RunAction(const LobbyBulletinItem& bulletin)
{
    const int action = bulletin.iAction;
    if (action == kGameAction) {
        const int gameId = gameIdOf(bulletin.szGameID);
        if (!gameId || !GameConfModel::getInstance()->HaveGame(gameId)) {
            FormatLog(std::string("OnBtnDetails: no such game [") + bulletin.szGameID + "]");
            return false;
        }
        logic()->EnterGame(gameId, 0, 0, 0, false, false, true);
        return true;
    }
    if (!IsBulletinEvent(action)) {
        FormatLog("OnBtnDetails: lobby event " + std::to_string(action) + " is not for bulletins");
        return false;
    }
    logic()->CallBackLobbyEvent(action, const_cast<char*>(bulletin.szActionParam), nullptr, 0);
    // The window stays open for events that JudgeLobbyEventOutSide reports as true.
    return !logic()->JudgeLobbyEventOutSide(action);
}

void QZ_BullListLayer::OnBtnDetails(eng::Ref*)
{
    FormatLog("OnBtnDetails");
    AudioMgr::getInstance()->playButton(0);
    if (!m_pSelected || m_bClosed)
        return;
    // The lobby event may rebuild the lobby: the window stays alive until it is done.
    eng::RefPtr<QZ_BullListLayer> self(this);
    // A full copy, so the action works on values that do not depend on the window's list while the
    // lobby event runs.
    const LobbyBulletinItem bulletin = *m_pSelected;
    if (RunAction(bulletin))
        CloseWindow();
}

void QZ_BullListLayer::OnBtnClose(eng::Ref* sender)
{
    FormatLog("OnBtnClose");
    // A call without a sender closes the window silently.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    CloseWindow();
}

void QZ_BullListLayer::CloseWindow()
{
    if (m_bClosed)
        return;
    // Set before the lobby event, so a close requested again from inside that event returns at
    // once and the event is not sent twice.
    m_bClosed = true;
    // removeFromParent may drop the last other reference, and this one keeps the object alive
    // until the function ends.
    eng::RefPtr<QZ_BullListLayer> self(this);
    logic()->CallBackLobbyEvent(kChainEvent, nullptr, nullptr, 0);
    behaviourLog("news_pop", 0, "");
    // Bulletins were marked as opened while the window was up, so the lobby's red point is worked
    // out again now.
    onDispatchBtnRPEvent();
    removeFromParent();
}
