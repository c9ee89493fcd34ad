/*
 * Runs the bingo popup: it places cells made from the card in the user model, shows the time left
 * and the balances, and routes clicks and timer ticks. Entering the layer loads the sprite sheets,
 * builds the widgets through InitUi and then subscribes to the two events that task cells post,
 * one for a claim and one for closing. Claim state lives in m_vcClaimQueue, m_iPendingClaims and
 * m_bBigClaimPending, which the request timer resets together. FindNodes has to come first in
 * InitUi, because the later steps attach to the nodes it stores.
 */
#include "lobby/activities/LobbyBingoLayer.h"

#include <algorithm>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/activities/BingoRecord.h"
#include "lobby/activities/LobbyBingoRewardItem.h"
#include "lobby/activities/LobbyBingoTaskItem.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
using eng::ui::ImageView;
using eng::ui::Widget;

constexpr const char* kFont = "images/arialbd.ttf";
const eng::Color3B kEnabledTitle(141, 47, 13);

// Accepts a null parent, so lookups can be chained: if ImgCenterBg is missing, leftWin and each
// node looked up below it come back null too.
eng::Node* child(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

UserInfoModel* user() { return UserInfoModel::getInstance(); }

SkeletonAnimationExtends* skeleton(const std::string& name)
{
    return SkeletonAnimationExtends::createWithBinaryFile(name + ".skel", name + ".atlas");
}

// The payload is the address of a local, so a listener must read the id during the dispatch and
// must not keep the pointer.
void postRedPoint(bool show)
{
    int id = LobbyBingoLayer::kRedPoint;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        show ? "Event_Show_Redpoint" : "Event_Hide_Redpoint", &id);
}
} // namespace

LobbyBingoLayer::LobbyBingoLayer() : BasePopView(true)
{
    // The layout is loaded at construction, ahead of onEnter, because InitUi looks its nodes up by
    // name.
    init();
    loadCsb(kLayout);
}

LobbyBingoLayer::~LobbyBingoLayer()
{
    // The singleton may already be gone when the layer is destroyed, so its presence is checked
    // before the closing log is sent.
    if (HttpMgr::hasInstance())
        HttpMgr::getInstance()->SendBehaviourLog("bingo_pop", 26, 999, 0, 0, "", "", "", "", "");
}

void LobbyBingoLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyBingoLayer::onEnter()
{
    // InitUi creates pictures by frame name from the loaded sheets, so the sheets are added before
    // it runs.
    AddPlist("images/lobby_bingo.plist");
    AddPlist("images/lobby_shop.plist");
    AddPlist("images/vexa_main.plist");
    FormatLog("onEnter");
    // The typed null selects the base overload that takes ViewData, not the one without parameters
    // that this method overrides.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    InitUi();
    onAddLocalEventListener("EVENT_LOBBY_GET_REWARD", [this](eng::EventCustom* event) {
        // The record belongs to the sender: a task cell passes the address of a local copy that is
        // gone once the dispatch returns. An event without data is ignored.
        if (auto* info = static_cast<const UserBingoTaskInfo*>(event->getUserData()))
            GetBingoAward(*info);
    });
    onAddLocalEventListener("EVENT_BINGO_CLOSELAYER", [this](eng::EventCustom*) { CloseBingoLayer(); });
}

void LobbyBingoLayer::onExit()
{
    // Runs on each exit, however the popup was closed, unless the callback was emptied first, as
    // closeBingo does.
    if (m_exitCallback)
        m_exitCallback();
    LobbyLogic::getInstance()->m_iLastBingoShowTime = BaseFunc::getInstance()->GetCurrentServerTime();
    // The red point is worked out again on leaving, so the lobby shows the state the card has now
    // and not the one it had on opening.
    postRedPoint(user()->IfShowBingoRedPoint());
    BasePopView::onExit();
}

void LobbyBingoLayer::CloseBingoLayer() { CloseLayer(true); }

void LobbyBingoLayer::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    CloseLayer(true);
}

LobbyBingoTaskItem* LobbyBingoLayer::GetTaskItem(int index) const
{
    // Null has two causes here: an index off the board, or a board place for which no record
    // arrived. Callers have to check for it.
    return bingo::IsCellIndex(index) ? m_vcTaskItems[static_cast<std::size_t>(index)] : nullptr;
}

// Takes a slot counted from 0, not a board index; the line at slot s has board index
// bingo::kFirstLine + s.
LobbyBingoRewardItem* LobbyBingoLayer::GetLineItem(int slot) const
{
    return slot >= 0 && slot < bingo::kLines ? m_vcLineItems[static_cast<std::size_t>(slot)] : nullptr;
}

// ---------------------------------------------------------------- building

void LobbyBingoLayer::InitUi()
{
    FindNodes();
    // Without the centre node nothing is built and no countdown starts. Finding it also proves
    // that m_pImgCenter is set, which the mask's addChild below relies on.
    if (!m_pImgCenterBg)
        return;
    m_iEndTime = user()->m_iBingoValue;
    // Filled once by hand, so the label is right before the first timer tick.
    UpdateRemainText();
    SetTimer(kRemainTimer, 1, -1);
    AddTaskItems();
    AddLineItems();
    InitBigReward();
    AddTitle();
    m_pBigRewardMask = ImageView::create("bingo_zhezhao3.png", Widget::TextureResType::PLIST);
    m_pBigRewardMask->setName("bigRewardMask");
    m_pBigRewardMask->setScale9Enabled(true);
    m_pBigRewardMask->setContentSize(eng::Size(552, 474));
    m_pBigRewardMask->setPosition(eng::Vec2(-122, 34));
    m_pBigRewardMask->setVisible(false);
    // Order 20 puts the mask above the centre background and all that hangs from it.
    m_pImgCenter->addChild(m_pBigRewardMask, 20);
    CheckRewardIsGet();
    AddBalances();
    if (auto* close = dynamic_cast<eng::ui::Button*>(child(m_pImgCenterBg, "closeBtn")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    CheckTaskHandTips();
}

// A node that is missing or of another type leaves its member null, so users of these members test
// them first.
void LobbyBingoLayer::FindNodes()
{
    m_pImgCenterBg = dynamic_cast<ImageView*>(child(m_pImgCenter, "ImgCenterBg"));
    eng::Node* left = child(m_pImgCenterBg, "leftWin");
    // The left pane gets 2 and the right pane 1 in InitBigReward, so the left one is drawn on top
    // where they overlap.
    if (left)
        left->setLocalZOrder(2);
    m_pTimeText = dynamic_cast<eng::ui::Text*>(child(left, "timeText"));
    if (m_pTimeText)
        m_pTimeText->setFontSize(28);
    m_pTaskList = child(left, "taskList");
    m_pRowRewardList = child(left, "rowRewardList");
    m_pColRewardList = child(left, "colRewardList");
}

// Cells go by their board index; a record outside the board or on a taken place is dropped.
void LobbyBingoLayer::AddTaskItems()
{
    std::vector<UserBingoTaskInfo>& grid = user()->m_vcBingoGrid;
    // Reads at most kCells records; further ones are passed over without a log line, unlike those
    // dropped below.
    for (std::size_t i = 0; i < grid.size() && i < static_cast<std::size_t>(bingo::kCells); ++i) {
        const int index = grid[i].iValue1;
        // The first record for a place wins. The range test must stand before the array access,
        // since the index comes straight from the record.
        if (!bingo::IsCellIndex(index) || m_vcTaskItems[static_cast<std::size_t>(index)]) {
            FormatLog("cell " + std::to_string(grid[i].iTaskID) + " at board index " + std::to_string(index) +
                      " dropped");
            continue;
        }
        auto* cell = new LobbyBingoTaskItem(grid[i]);
        // The flag is copied at this point, so SetJumpEnable has no effect on cells that already
        // exist.
        cell->m_bJumpEnable = m_bJumpEnable;
        cell->setName("taskItem" + std::to_string(index));
        // Index 5 is column 2 of row 1: x = 2 * 183 + 85 = 451 and y = 290 - 118 = 172. Rows run
        // downwards, so y falls as the index grows.
        cell->setPosition(eng::Vec2((index % 3) * kCellWidth + 85, 290 - (index / 3) * kCellHeight));
        if (m_pTaskList)
            m_pTaskList->addChild(cell);
        cell->release();
        m_vcTaskItems[static_cast<std::size_t>(index)] = cell;
    }
}

void LobbyBingoLayer::AddLineItems()
{
    // This pass only reports bad records. The loop below searches by board index, so it never
    // picks them up.
    for (UserBingoTaskInfo& line : user()->m_vcBingoLines)
        if (!bingo::IsLineIndex(line.iValue1))
            FormatLog("line " + std::to_string(line.iTaskID) + " at board index " + std::to_string(line.iValue1) +
                      " dropped");
    for (int slot = 0; slot < bingo::kLines; ++slot) {
        const int index = bingo::kFirstLine + slot;
        // With two records for one line the first is used; with none the slot stays null and its
        // place on the card stays empty.
        auto found = std::find_if(user()->m_vcBingoLines.begin(), user()->m_vcBingoLines.end(),
                                  [index](const UserBingoTaskInfo& line) { return line.iValue1 == index; });
        if (found == user()->m_vcBingoLines.end())
            continue;
        // Slots 0 to 4 go down the left edge and 5 to 7 along the bottom in wider cells. Slot 2
        // lands at (-475, -27), slot 4 at (-475, -257), level with the bottom row, and slot 6 at
        // (-124, -257).
        const bool leftEdge = slot < 5;
        auto* cell = new LobbyBingoRewardItem(*found, leftEdge ? 143 : 170);
        cell->setName("lineItem" + std::to_string(slot));
        cell->setPosition(leftEdge ? eng::Vec2(-475, 203 - slot * 115.0f)
                                   : eng::Vec2(kCellWidth * (slot - 5) - 307, -257));
        m_pImgCenterBg->addChild(cell, 2);
        // Gives up the reference held since new; from then on the parent keeps the cell alive, and
        // m_vcLineItems holds a plain pointer that owns nothing.
        cell->release();
        m_vcLineItems[static_cast<std::size_t>(slot)] = cell;
    }
}

void LobbyBingoLayer::InitBigReward()
{
    eng::Node* right = child(m_pImgCenterBg, "rightWin");
    if (!right)
        return;
    right->setLocalZOrder(1);
    m_pBigRewardBtn = dynamic_cast<eng::ui::Button*>(child(right, "getBigRewardBtn"));
    if (m_pBigRewardBtn) {
        m_pBigRewardBtn->setTitleText("Collect");
        m_pBigRewardBtn->setTitleFontName(kFont);
        m_pBigRewardBtn->setTitleFontSize(40);
        m_pBigRewardBtn->addClickEventListener([this](eng::Ref* sender) { onBtnBigRewardClick(sender); });
    }
    m_pBigRewardStamp = ImageView::create("bingo_xinzeng_2.png", Widget::TextureResType::PLIST);
    m_pBigRewardStamp->setName("bigRewardStamp");
    m_pBigRewardStamp->setPosition(eng::Vec2(188, 67));
    right->addChild(m_pBigRewardStamp);
    // Called once both the button and the stamp exist, because it decides which of the two is
    // seen.
    UpdateBigRewardBtn();
    if (auto* amount = dynamic_cast<eng::ui::TextBMFont*>(child(right, "bigRwardNum"))) {
        amount->setString(BaseFunc::GetMoneyString(user()->m_lBingoFinalAmount, 1));
        // Measured after the text is set; an amount wider than 367 is shrunk to nine tenths.
        if (amount->getContentSize().width > 367)
            amount->setScale(0.9f);
    }
    // The right pane is itself a picture, so the kind of the final reward is shown by swapping its
    // background.
    if (auto* picture = dynamic_cast<ImageView*>(right))
        picture->loadTexture(user()->m_iBingoFinalKind == 2 ? "bingo_bg_jq.png" : "bingo_bg5.png",
                             Widget::TextureResType::PLIST);
}

// State 1 means claimed: the stamp replaces the button. Otherwise the button stays visible but is
// greyed out until the reward is claimable, and also while a claim is under way, which stops a
// second click from sending another. Call this after changing any of those values.
void LobbyBingoLayer::UpdateBigRewardBtn()
{
    const bool claimed = user()->m_stBingoFinal.iState == 1;
    if (m_pBigRewardBtn) {
        const bool enabled = user()->m_bBingoFinalClaimable && !m_bBigClaimPending;
        m_pBigRewardBtn->setEnabled(enabled);
        m_pBigRewardBtn->setBright(enabled);
        // The colour is set only on enabling; a disabled button keeps whatever title colour it
        // had.
        if (enabled)
            m_pBigRewardBtn->setTitleColor(kEnabledTitle);
        m_pBigRewardBtn->setVisible(!claimed);
    }
    if (m_pBigRewardStamp)
        m_pBigRewardStamp->setVisible(claimed);
}

void LobbyBingoLayer::AddTitle()
{
    eng::Node* title = child(m_pImgCenterBg, "mainTitleImg");
    // The animation is decoration: without the title node or the skeleton the card is left as it
    // is.
    SkeletonAnimationExtends* spine = title ? skeleton("lobby/bingo/eff_spine_a_bingo_tillte") : nullptr;
    if (!spine)
        return;
    spine->setName("titleAni");
    spine->setPosition(eng::Vec2(262, 31));
    spine->setAnimation(0, "tillte", true);
    title->addChild(spine);
}

void LobbyBingoLayer::AddBalances()
{
    m_pCoinText = AddBalance("common_icon_coin01.png", 0.9f, eng::Vec2(-330, 330),
                             BaseFunc::GetMoneyString(user()->m_lCoins, 0));
    m_pCoinText->setName("coinText");
    m_pLotteryText = AddBalance("common_icon_exchange.png", 0.7f, eng::Vec2(-170, 330),
                                BaseFunc::GetMoneyString(user()->m_iVoucher, 0));
    m_pLotteryText->setName("lotteryText");
}

// Needs m_pImgCenterBg to be set. Children are placed from the plate's lower left corner, so y =
// 14 is the middle of its height of 28, and the icon at x = 0 straddles the left edge.
eng::ui::Text* LobbyBingoLayer::AddBalance(const char* icon, float iconScale, const eng::Vec2& at,
                                           const std::string& text)
{
    ImageView* plate = ImageView::create("bingo_xinzeng_1.png", Widget::TextureResType::PLIST);
    plate->setScale9Enabled(true);
    plate->setContentSize(eng::Size(123, 28));
    plate->setPosition(at);
    m_pImgCenterBg->addChild(plate, 3);
    ImageView* picture = ImageView::create(icon, Widget::TextureResType::PLIST);
    picture->setScale(iconScale);
    picture->setPosition(eng::Vec2(0, 14));
    plate->addChild(picture);
    eng::ui::Text* label = eng::ui::Text::create(text, kFont, 26);
    label->setTextColor(eng::Color4B(255, 239, 135, 255));
    label->setPosition(eng::Vec2(66, 14));
    plate->addChild(label);
    return label;
}

// ---------------------------------------------------------------- timers

void LobbyBingoLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    switch (id) {
    case kRequestTimerId:
        // Cancelled claims never answer.
        m_vcClaimQueue.clear();
        // Count, queue and flag are reset together; a leftover count or flag would stand for an
        // answer that is not coming.
        m_iPendingClaims = 0;
        m_bBigClaimPending = false;
        // The button depends on the flag just cleared and would stay grey without this refresh.
        UpdateBigRewardBtn();
        break;
    case kRewardTimer:
        PlayGetRewardAni();
        break;
    case kRemainTimer:
        UpdateRemainText();
        break;
    case kGuideTimer:
        SetNewBieStep2();
        break;
    default:
        break;
    }
}

void LobbyBingoLayer::UpdateRemainText()
{
    if (!m_pTimeText)
        return;
    // Widened before subtracting, so the difference is taken in 64 bits. With the end at 1000, a
    // server time of 940 leaves 60 to format, while 1000 or later gives "end". The timer goes on
    // ticking after that and keeps the same text.
    const long long left = static_cast<long long>(m_iEndTime) - BaseFunc::getInstance()->GetCurrentServerTime();
    m_pTimeText->setString(left < 1 ? "end" : BaseFunc::secondsToTimeString2(static_cast<int>(left)));
}
