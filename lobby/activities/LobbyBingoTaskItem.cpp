/*
 * Shows one task of the bingo board and handles its clicks. The constructor copies the record and
 * takes the starting bar length from the progress last seen; on entering, the bar runs from there
 * to the present value. Progress and state decide whether the claim mark, the jump button or the
 * finish mask is visible. Claims and close requests leave as events, so the cell needs no pointer
 * to the popup. Once the bar arrives, the progress is written back to the user model for the next
 * opening.
 */
#include "lobby/activities/LobbyBingoTaskItem.h"

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/activities/BingoRecord.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
using eng::ui::ImageView;
using eng::ui::Widget;

constexpr const char* kFont = "images/arialbd.ttf";
// Game entered when a task's extra text is "-1" and so names no particular game.
constexpr int kVuduClassic = 100;
// Shared by the still stamp and both animations, so they appear on the same spot.
const eng::Vec2 kStampAt(92, 59);

ImageView* framePicture(const char* frame)
{
    return ImageView::create(frame, Widget::TextureResType::PLIST);
}

ImageView* nineSlice(const char* frame, const eng::Size& size)
{
    ImageView* image = framePicture(frame);
    image->setScale9Enabled(true);
    image->setContentSize(size);
    return image;
}

// Listeners get the bare pointer; data pointing at a local is valid only until this call returns.
void postEvent(const char* name, void* data = nullptr)
{
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}
} // namespace

LobbyBingoTaskItem::LobbyBingoTaskItem(UserBingoTaskInfo& info) : m_taskInfo(info)
{
    init();
    // Reads the board index and the target, so it needs m_taskInfo to be filled already.
    InitLastIndexValue();
}

// Gives the filled share of the bar, from 0 to 1. Any progress above zero fills at least a fifth,
// so a small start can be seen: 5 of 100 gives 0.2, 50 of 100 gives 0.5 and 150 of 100 gives 1.
// Zero or negative numbers give 0, which also avoids dividing by zero.
float LobbyBingoTaskItem::Percent(const std::string& progress, const std::string& target)
{
    const long long done = bingo::Number(progress);
    const long long goal = bingo::Number(target);
    if (done <= 0 || goal <= 0)
        return 0;
    const double fraction = static_cast<double>(done) / static_cast<double>(goal);
    if (fraction > 1)
        return 1;
    return fraction <= 0.2 ? 0.2f : static_cast<float>(fraction);
}

// Progress beyond the goal is shown as the goal, so 12 of 10 reads as 10 of 10. Goals up to 999
// use the given strings as they are, such as "3/10"; larger ones go through the money format.
std::string LobbyBingoTaskItem::ProgressText(const std::string& progress, const std::string& target)
{
    const long long done = bingo::Number(progress);
    const long long goal = bingo::Number(target);
    if (done >= goal)
        return BaseFunc::GetMoneyString(goal, 2) + "/" + BaseFunc::GetMoneyString(goal, 2);
    if (goal <= 999)
        return progress + "/" + target;
    return BaseFunc::GetMoneyString(done, 2) + "/" + BaseFunc::GetMoneyString(goal, 2);
}

void LobbyBingoTaskItem::InitLastIndexValue()
{
    const std::vector<std::string>& seen = UserInfoModel::getInstance()->m_vcBingoLastProgress;
    const int index = GetBoardIndex();
    const std::string last = bingo::IsCellIndex(index) && index < static_cast<int>(seen.size()) ? seen[index] : "";
    // Both ends start equal, so nothing moves until SetProgress sets a new destination.
    m_fCurPercent = m_fDstPercent = Percent(last, bingo::Text(m_taskInfo.szTargetCount));
}

void LobbyBingoTaskItem::onEnter()
{
    TKGameLayer::onEnter();
    InitUi();
}

void LobbyBingoTaskItem::onExit() { TKGameLayer::onExit(); }

void LobbyBingoTaskItem::InitUi()
{
    ImageView* frame = framePicture("bingo_kuang2.png");
    frame->setName("cellFrame");
    addChild(frame);
    // The frame's own size sets the size of the cell and of most parts below, so it is created
    // first.
    const eng::Size cell = frame->getContentSize();
    setContentSize(cell);

    // Two units larger than the frame on each side. At order 3 it lies above the jump button, and
    // the finish mask at 4 covers both.
    m_pClaimMark = nineSlice("bingo_lingqu3.png", eng::Size(cell.width + 4, cell.height + 4));
    m_pClaimMark->setName("claimMark");
    m_pClaimMark->setTouchEnabled(true);
    m_pClaimMark->addClickEventListener([this](eng::Ref* sender) { onBtnRewardClick(sender); });
    addChild(m_pClaimMark, 3);

    AddBar(cell);
    AddName();
    AddFinishMask(cell);

    // The button has no visible picture of its own and is stretched so that the whole cell reacts
    // to a click.
    m_pJumpBtn = eng::ui::Button::create("images/null.png", "", "");
    m_pJumpBtn->setName("jumpBtn");
    m_pJumpBtn->setScale9Enabled(true);
    m_pJumpBtn->setContentSize(cell);
    m_pJumpBtn->addClickEventListener([this](eng::Ref* sender) { onBtnJumpClick(sender); });
    addChild(m_pJumpBtn, 2);
    // Last, because it shows or hides the three widgets created above.
    UpdateGetBtnState();
}

void LobbyBingoTaskItem::AddBar(const eng::Size& cell)
{
    ImageView* back = framePicture("bingo_jd1.png");
    back->setName("progressBar");
    back->setPosition(eng::Vec2(0, -cell.height / 2 + 24));
    addChild(back);
    // Stored before the fill is made, since SizeFill works out its width and height from it.
    m_barSize = back->getContentSize();

    m_pProgressFill = nineSlice("bingo_jd2.png", eng::Size(0, m_barSize.height - 4));
    m_pProgressFill->setName("progressFill");
    // Anchored on the left, so the fill grows to the right from a margin of 2.
    m_pProgressFill->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pProgressFill->setPosition(eng::Vec2(2, m_barSize.height / 2));
    back->addChild(m_pProgressFill);

    m_pProgressText = eng::ui::Text::create("", kFont, 20);
    m_pProgressText->setName("progressText");
    m_pProgressText->setPosition(eng::Vec2(m_barSize.width / 2, m_barSize.height / 2));
    back->addChild(m_pProgressText, 1);
    SetProgress(bingo::Text(m_taskInfo.szProgress), bingo::Text(m_taskInfo.szTargetCount));
}

void LobbyBingoTaskItem::AddName()
{
    eng::ui::Text* name = eng::ui::Text::create(bingo::Text(m_taskInfo.szDesc), kFont, 20);
    name->setName("taskName");
    name->setTextAreaSize(eng::Size(169, 50));
    name->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
    name->setTextVerticalAlignment(eng::TextVAlignment::CENTER);
    name->setTextColor(eng::Color4B(103, 52, 173, 255));
    name->setPosition(eng::Vec2(0, 15));
    addChild(name);
}

void LobbyBingoTaskItem::AddFinishMask(const eng::Size& cell)
{
    m_pFinishMask = nineSlice("bingo_zhezhao1.png", eng::Size(cell.width - 2, cell.height - 2));
    m_pFinishMask->setName("finishMask");
    ImageView* stamp = framePicture("bingo_yinhua.png");
    stamp->setName("finishStamp");
    stamp->setPosition(kStampAt);
    m_pFinishMask->addChild(stamp);
    m_pFinishMask->setVisible(m_taskInfo.iState == 1);
    addChild(m_pFinishMask, 4);
}

void LobbyBingoTaskItem::SetProgress(const std::string& progress, const std::string& target)
{
    const std::string done = progress.empty() ? "0" : progress;
    const float percent = Percent(done, target);
    m_fDstPercent = percent;
    // A claimed task or an unchanged value is drawn at once. Otherwise the bar keeps its present
    // length and the timer moves it on, for example from 0.2 to 0.5.
    if (m_fCurPercent == percent || m_taskInfo.iState == 1) {
        m_fCurPercent = percent;
        SizeFill(percent);
    } else {
        SizeFill(m_fCurPercent);
        // A run already in progress is stopped first, so a second call starts the timer afresh.
        KillTimer(kBarTimer);
        SetTimer(kBarTimer, 1.0f / 30.0f, -1);
    }
    if (m_pProgressText)
        m_pProgressText->setString(ProgressText(done, target));
}

void LobbyBingoTaskItem::SizeFill(float percent)
{
    if (m_pProgressFill)
        m_pProgressFill->setContentSize(
            eng::Size(percent * (m_barSize.width - 4), m_barSize.height - 4));
}

void LobbyBingoTaskItem::OnTimer(int id)
{
    if (id != kBarTimer)
        return;
    // The last step is cut to the destination itself, so the comparison below becomes exactly true
    // despite rounding. If the destination is lower than the present length, the bar drops to it
    // in one tick.
    m_fCurPercent = m_fCurPercent + kBarStep > m_fDstPercent ? m_fDstPercent : m_fCurPercent + kBarStep;
    SizeFill(m_fCurPercent);
    if (m_fCurPercent == m_fDstPercent) {
        // Saved only on arrival, so a cell removed halfway runs again from the old value next
        // time.
        StoreSeenProgress();
        KillTimer(kBarTimer);
    }
}

// The next opening animates from here.
void LobbyBingoTaskItem::StoreSeenProgress()
{
    std::vector<std::string>& seen = UserInfoModel::getInstance()->m_vcBingoLastProgress;
    const int index = GetBoardIndex();
    // The list is never extended here; a place it does not have is simply not remembered.
    if (bingo::IsCellIndex(index) && index < static_cast<int>(seen.size()))
        seen[index] = bingo::Text(m_taskInfo.szProgress);
}

bool LobbyBingoTaskItem::IsClaimable() const
{
    const long long done = bingo::Number(m_taskInfo.szProgress);
    // Ruling out zero keeps a task with progress 0 and target 0 from counting as finished. Only
    // state 0 can be claimed.
    return done >= bingo::Number(m_taskInfo.szTargetCount) && done != 0 && m_taskInfo.iState == 0;
}

void LobbyBingoTaskItem::UpdateGetBtnState()
{
    const long long done = bingo::Number(m_taskInfo.szProgress);
    const bool claimable = IsClaimable();
    // With target 10 and state 0, progress 4 shows the jump button and progress 10 the claim mark.
    // State 1 shows only the finish mask, whatever the progress.
    const bool unfinished = done < bingo::Number(m_taskInfo.szTargetCount) && m_taskInfo.iState != 1;
    if (m_pClaimMark)
        m_pClaimMark->setVisible(claimable);
    if (m_pJumpBtn)
        m_pJumpBtn->setVisible(!claimable && unfinished);
    if (m_pFinishMask)
        m_pFinishMask->setVisible(m_taskInfo.iState == 1);
}

void LobbyBingoTaskItem::onBtnRewardClick(eng::Ref*) { ClickFinishTask(); }

void LobbyBingoTaskItem::ClickFinishTask()
{
    FormatLog("ClickFinishTask");
    HttpMgr::getInstance()->SendBehaviourLog("bingo_task", 26, 999, m_taskInfo.iTaskID, 0, "", "", "", "", "");
    // Listeners receive a copy, so nothing they write through the pointer reaches the cell's own
    // record.
    UserBingoTaskInfo claimed = m_taskInfo;
    postEvent("EVENT_LOBBY_GET_REWARD", &claimed);
    // The stamp appears at once, without waiting for the claim's reply, and hiding the claim mark
    // prevents a second click.
    PlayMovie();
    AudioMgr::getInstance()->playEffect("sounds/lobby_bingo_mark.mp3");
}

void LobbyBingoTaskItem::PlayMovie()
{
    if (m_pClaimMark)
        m_pClaimMark->setVisible(false);
    if (!m_pFinishMask)
        return;
    m_pFinishMask->setVisible(true);
    // If the skeleton cannot be created, the still stamp on the mask is shown alone.
    if (auto* mark = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas)) {
        mark->setName("markAni");
        mark->setPosition(kStampAt);
        m_pFinishMask->addChild(mark);
        mark->setAnimation(0, "w_appear", false);
    }
}

void LobbyBingoTaskItem::PlaySelectMovie(float delay, bool callback)
{
    if (!m_pFinishMask)
        return;
    m_pFinishMask->setVisible(true);
    auto* select = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas);
    if (!select) {
        // Without an animation there is no completion to wait for, so the callback runs
        // immediately and whoever waits for it can go on.
        if (callback && m_selectCallback)
            m_selectCallback();
        return;
    }
    select->setName("selectAni");
    select->setPosition(kStampAt);
    m_pFinishMask->addChild(select);
    select->addAnimation(0, "w_click", false, delay);
    if (!callback)
        return;
    select->setCompleteListener([this](eng::spine::TrackEntry* entry) {
        // The listener hears of every animation completed on this skeleton, so the name is checked
        // before calling back.
        if (entry && entry->getAnimationName() == "w_click" && m_selectCallback)
            m_selectCallback();
    });
}

void LobbyBingoTaskItem::onBtnJumpClick(eng::Ref*)
{
    if (!m_bJumpEnable)
        return;
    FormatLog("onBtnJumpClick");
    switch (m_taskInfo.iTaskType) {
    case 1:
    case 2:
    case 4:
        JumpToGame();
        break;
    case 3:
    case 6:
        // Returns instead of breaking, so these types leave the popup open. The other types,
        // unknown ones included, reach the close event below.
        return;
    case 5:
        LobbyLogic::getInstance()->CallBackLobbyEvent(15, nullptr, nullptr, 0);
        break;
    default:
        break;
    }
    postEvent("EVENT_BINGO_CLOSELAYER");
}

void LobbyBingoTaskItem::JumpToGame()
{
    const std::string text = bingo::Text(m_taskInfo.szExtra);
    // The text "-1" selects kVuduClassic; anything else is read as the game's number, so "205"
    // enters game 205.
    const int gameId = text == "-1" ? kVuduClassic : static_cast<int>(bingo::Number(text));
    LobbyLogic::getInstance()->EnterGame(gameId, 0, 0, 0, false, false, true);
}
