/*
 * Shows the player's match task and daily task as two strips, built from the task record in
 * m_stTask. ShowTask copies a message into that record, builds both strips and either flies them
 * in or puts them straight into the right-hand column. UpdateLongTask refreshes the daily strip in
 * place, while UpdateDailyTask rebuilds it from the user's task list. Completion adds ticks and,
 * on the daily strip, a button that asks the view for the reward. The label, bar and button
 * pointers belong to their strip's children, so they are cleared whenever the strip is removed.
 */
#include "games/vudu_common/VuduTaskBars.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduResultCards.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaProgressBar.h"
#include "scene/VexaProgressBar2.h"

namespace ns_vudu_common {

namespace {

constexpr float kMaxWidth = 1680;

// The field may fill its whole width without a terminating zero, so the length is bounded by the
// width.
std::string fixedText(const char* field, std::size_t width) { return std::string(field, strnlen(field, width)); }

// The product is taken in 64 bits: a progress of 50,000,000 times 100 would overflow an int. The
// result is cut down, so 3 of 8 gives 37, and a zero target gives 0 instead of a division by zero.
int percentOf(long long progress, long long target) { return target == 0 ? 0 : int(progress * 100 / target); }

// Returns null when the skeleton can't be created, so callers must test it before using it. The
// last argument turns self-removal off, and the tick stays on the strip after its animation has
// played.
SkeletonAnimationExtends* addTick(eng::Node* strip, const eng::Vec2& position, const char* animation)
{
    auto* tick = SkeletonAnimationExtends::createWithBinaryFile(VuduTaskBars::kTickSkeleton,
                                                                VuduTaskBars::kTickAtlas, 1, false);
    if (!tick)
        return nullptr;
    tick->setPosition(position);
    tick->setScale(1.43f);
    tick->setAnimation(0, animation, false);
    strip->addChild(tick);
    return tick;
}

} // namespace

// Picks the fields out by byte offset, matching the struct's layout; the head, padding and unread
// bytes keep their defaults. A null or empty buffer gives a default record, with id and cTaskParam
// at -1.
OneTaskMsg OneTaskMsg::Read(const char* message, int length)
{
    OneTaskMsg msg;
    if (!message || length <= 0)
        return msg;
    TKByteReader reader(message, std::size_t(length));
    // The byte is read unsigned and cast back to signed, so 0xFF becomes -1. BuildTaskStrip
    // depends on this for cTaskParam, where a negative value means a text-only task.
    msg.cEventID = int8_t(reader.u8(12));
    msg.id = reader.i32(16);
    auto readText = [&reader](std::size_t offset, char (&field)[128]) {
        const std::string text = reader.text(offset, sizeof(field));
        // At most 127 bytes are copied into the zeroed field, so the text stays terminated.
        std::memcpy(field, text.data(), std::min(text.size(), sizeof(field) - 1));
    };
    readText(20, msg.szTaskText);
    msg.iTaskType = reader.i32(148);
    msg.iAwardNum = reader.i32(152);
    msg.cTaskParam = int8_t(reader.u8(233));
    msg.cBarStart = int8_t(reader.u8(234));
    msg.cSegments = int8_t(reader.u8(235));
    msg.iDailyId = reader.i32(236);
    readText(240, msg.szDailyText);
    msg.iDailyRewardKind = reader.i32(368);
    msg.iDailyReward = reader.i32(372);
    msg.iDailyProgress = reader.i32(376);
    msg.iDailyTarget = reader.i32(380);
    return msg;
}

VuduTaskBars::VuduTaskBars(const Style& style) : BaseView(true), m_style(style)
{
    init();
    AddPlist(kSheet);
}

eng::Vec2 VuduTaskBars::Centre()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(win.width / 2, win.height / 2);
}

void VuduTaskBars::AddSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position, float scale)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        sprite->setScale(scale);
        parent->addChild(sprite);
    }
}

eng::Label* VuduTaskBars::AddText(eng::Node* strip, const std::string& text, float width, float height,
                                  const eng::Vec2& position, float lineSpacing)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "arial", 24, eng::Size(width, height),
                                                         eng::TextHAlignment::LEFT, eng::TextVAlignment::CENTER);
    label->setName("taskText");
    // The anchor at the middle of the left edge makes the position the text's left end, whatever
    // the box width.
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(position);
    label->setLineSpacing(lineSpacing);
    strip->addChild(label);
    return label;
}

void VuduTaskBars::onEnter() { BaseView::onEnter(ViewData()); }

void VuduTaskBars::onExit() { BaseView::onExit(); }

// Beyond a width of 1680 the column stops moving outwards from the centre. A window 1280 wide
// gives 640 + 640 - 325 = 955, and one 1920 wide gives 960 + 840 - 325 = 1475.
float VuduTaskBars::ColumnX()
{
    const float width = eng::Director::getInstance()->getWinSize().width;
    return Centre().x + std::min(width, kMaxWidth) / 2 - 325;
}

std::string VuduTaskBars::ProgressText(long long progress, long long target)
{
    return BaseFunc::GetMoneyString(progress, 0) + "/" + BaseFunc::GetMoneyString(target, 0);
}

std::string VuduTaskBars::FillProgress(const std::string& text, long long progress, long long target)
{
    std::string filled = text;
    // Only the first "xx" is replaced, and a text without one is returned as it came.
    const std::size_t at = filled.find("xx");
    if (at != std::string::npos)
        filled.replace(at, 2, ProgressText(progress, target));
    return filled;
}

std::string VuduTaskBars::RewardText(long long amount)
{
    // The second argument switches at five digits: 9999 is still formatted with 3, 10000 with 0.
    return BaseFunc::GetMoneyString(amount, amount > 9999 ? 0 : 3);
}

void VuduTaskBars::RemoveDailyStrip()
{
    if (m_pDailyNode)
        m_pDailyNode->removeFromParent();
    // The text, bar and button were children of the strip and may be gone with it. Null pointers
    // make the later update calls skip them.
    m_pDailyNode = nullptr;
    m_pDailyText = nullptr;
    m_pDailyBar = nullptr;
    m_pRewardBtn = nullptr;
}

void VuduTaskBars::RemoveStrips()
{
    RemoveDailyStrip();
    if (m_pTaskNode)
        m_pTaskNode->removeFromParent();
    m_pTaskNode = nullptr;
    m_pTaskText = nullptr;
    m_pTaskBar = nullptr;
}

eng::Node* VuduTaskBars::CreateStrip(const eng::Vec2& position)
{
    eng::Node* strip = eng::Node::create();
    strip->setPosition(position);
    // Opacity set on the strip has to reach its sprites and labels, or FlyIn could not fade them
    // together.
    strip->setCascadeOpacityEnabled(true);
    addChild(strip);
    return strip;
}

void VuduTaskBars::AddReward(eng::Node* strip, bool vouchers, long long amount)
{
    if (vouchers)
        AddSprite(strip, "common_icon_exchange.png", RewardPos());
    else
        AddSprite(strip, "common_icon_coin02.png", RewardPos(), 0.7f);
    if (eng::Label* label = eng::Label::createWithBitmapFont("font/reward_btn_1.fnt", RewardText(amount))) {
        label->setName("rewardText");
        label->setAdditionalKerning(-5);
        label->setPosition(RewardPos() + eng::Vec2(0, -25));
        strip->addChild(label);
    }
}

// Reads m_stTask and adds to m_pDailyNode, so both must be set before the call. The two callers
// pass different spacing and heights.
void VuduTaskBars::BuildDailyStrip(float lineSpacing, float barY, float labelY)
{
    const OneTaskMsg& t = m_stTask;
    AddSprite(m_pDailyNode, kStripBackground, eng::Vec2(0, 0));
    m_pDailyText = AddText(m_pDailyNode,
                           FillProgress(fixedText(t.szDailyText, sizeof(t.szDailyText)), t.iDailyProgress, t.iDailyTarget),
                           295, 93, eng::Vec2(-130, 15), lineSpacing);
    m_pDailyBar = VexaProgressBar::create();
    m_pDailyBar->SetProgressBG("agame_task_jdt_1.png", eng::Rect(25, 0, 1, 30), eng::Size(244, 30));
    m_pDailyBar->SetProgressRes("agame_task_jdt_2.png", eng::Rect(25, 0, 1, 30));
    m_pDailyBar->SetBaseWidth(244, 51);
    m_pDailyBar->CreateLabelFnt("font/reward_btn_4.fnt", 1);
    m_pDailyBar->setPosition(eng::Vec2(-120, barY));
    m_pDailyBar->SetProgress(percentOf(t.iDailyProgress, t.iDailyTarget));
    m_pDailyBar->SetLabelPosition(eng::Vec2(122, labelY));
    m_pDailyBar->SetLabelString(ProgressText(t.iDailyProgress, t.iDailyTarget));
    m_pDailyNode->addChild(m_pDailyBar);
    // Vouchers are kind 2 in the daily fields but type 1 in the match task fields, so the two
    // tests can't be swapped.
    AddReward(m_pDailyNode, t.iDailyRewardKind == 2, t.iDailyReward);
    AddSprite(m_pDailyNode, "agame_task_icon_dating_1.png", IconPos());
}

void VuduTaskBars::BuildTaskStrip()
{
    const OneTaskMsg& t = m_stTask;
    AddSprite(m_pTaskNode, kStripBackground, eng::Vec2(0, 0));
    m_pTaskText = AddText(m_pTaskNode, fixedText(t.szTaskText, sizeof(t.szTaskText)), 222, 93, eng::Vec2(-130, 0), -12);
    AddSprite(m_pTaskNode, "agame_jq_icon.png", IconPos(), 0.7f);
    // Without a real task the strip is just a centred message, with no reward and no bar. The
    // anchor moves to the middle so that the position is the text's centre.
    if (t.id < 1) {
        m_pTaskText->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pTaskText->setPosition(eng::Vec2(30, 0));
        m_pTaskText->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        m_pTaskText->setDimensions(295, 70);
        return;
    }
    AddReward(m_pTaskNode, t.iTaskType == 1, t.iAwardNum);
    if (t.cTaskParam < 0) {
        m_pTaskText->setDimensions(265, 70);
        return;
    }
    if (t.id == 3 || t.id == 4) {
        // Values of 70 and above share one picture: 82 is shown as 70, while 12 stays 12.
        AddSprite(m_pTaskNode, ResultCardPicture(t.cTaskParam >= 70 ? 70 : t.cTaskParam),
                  eng::Vec2(125, 0), 0.7f);
        AddSprite(m_pTaskNode, "agame_task_pai.png", eng::Vec2(125, 0), 0.7f);
    } else if (t.id >= 5 && t.id <= 10) {
        // Only ids 5 to 10 get a bar, so m_pTaskBar stays null for other tasks. The text is made
        // smaller and moved up to leave room for it.
        m_pTaskBar = VexaProgressBar2::create();
        m_pTaskBar->SetProgressBG("agame_task_jdt_geduan_2.png", eng::Rect(10, 0, 1, 24), eng::Size(280, 24),
                                  std::max<int>(t.cSegments, 0));
        m_pTaskBar->SetProgressRes("agame_task_jdt_geduan_1.png", eng::Rect(6, 0, 1, 18));
        m_pTaskBar->setPosition(eng::Vec2(-140, -20));
        m_pTaskNode->addChild(m_pTaskBar);
        m_pTaskText->setSystemFontSize(22);
        m_pTaskText->setDimensions(295, 70);
        m_pTaskText->setPosition(eng::Vec2(-135, 10));
        if (t.cBarStart != 0)
            m_pTaskBar->SetProgress(t.cBarStart);
    } else {
        m_pTaskText->setDimensions(265, 70);
    }
}

// The strip rises 45 while fading in, drops back 20, holds, then shrinks to 0.7 while moving to
// its place in the column. That end state equals the scale ShowTask sets when it places a strip
// without animation.
void VuduTaskBars::FlyIn(eng::Node* strip, float startDelay, float holdSeconds, const eng::Vec2& target,
                                  bool report)
{
    // FadeIn raises the opacity from here, and a delayed strip must not be visible while it waits.
    strip->setOpacity(0);
    std::vector<eng::FiniteTimeAction*> steps;
    if (startDelay > 0)
        steps.push_back(eng::DelayTime::create(startDelay));
    steps.push_back(eng::Spawn::create(eng::FadeIn::create(2.0f / 15), eng::MoveBy::create(2.0f / 15, eng::Vec2(0, 45))));
    steps.push_back(eng::MoveBy::create(1.0f / 6, eng::Vec2(0, -20)));
    steps.push_back(eng::DelayTime::create(holdSeconds));
    // Spawn keeps the shrinking and the move together, both 0.4 s with the same easing.
    steps.push_back(eng::Spawn::create(eng::EaseIn::create(eng::ScaleTo::create(0.4f, 0.7f), 3),
                                      eng::EaseIn::create(eng::MoveTo::create(0.4f, target), 3)));
    if (report)
        steps.push_back(eng::CallFunc::create([this]() {
            if (m_pCallBack)
                m_pCallBack->CallBackGameAni(m_style.aniShow, 0);
        }));
    strip->runAction(eng::Sequence::createWithList(steps));
}

void VuduTaskBars::ShowTask(OneTaskMsg* msg)
{
    if (!msg)
        return;
    // The old strips go first; otherwise they would stay on the layer with no pointer left to
    // remove them.
    RemoveStrips();
    m_stTask = *msg;
    const eng::Vec2 c = Centre();
    m_pDailyNode = CreateStrip(c + eng::Vec2(0, m_style.longStartY));
    m_pTaskNode = CreateStrip(c + eng::Vec2(0, m_style.taskStartY));
    const bool daily = m_stTask.iDailyId >= 1;
    if (daily) {
        BuildDailyStrip(-12, -22, m_style.longLabelY);
        // A task that is already complete on arrival gets its reward button at once, without a
        // report.
        if (m_stTask.iDailyProgress >= m_stTask.iDailyTarget)
            ShowLongTaskComplete(false);
    }
    BuildTaskStrip();

    const float x = ColumnX();
    // Only a newly given task with a real id flies in and reports; other messages place the strips
    // directly, and no show report follows.
    if (m_stTask.cEventID == 0 && m_stTask.id >= 1) {
        AudioMgr::getInstance()->playEffect(kStartSound);
        if (daily) {
            FlyIn(m_pDailyNode, 0, 13.0f / 30, eng::Vec2(x, c.y + 310), false);
            // The later start and shorter hold cancel out: 2/30 + 11/30 equals the daily strip's
            // 13/30. Both strips leave for the column at 22/30 s and land together, so one report
            // from the task strip covers both.
            FlyIn(m_pTaskNode, 1.0f / 15, 11.0f / 30, eng::Vec2(x, c.y + 240), true);
        } else {
            FlyIn(m_pTaskNode, 0, 13.0f / 30, eng::Vec2(x, c.y + 310), true);
        }
        return;
    }
    // An id of -1 removes the daily strip, while 0 keeps an empty node in its place.
    if (m_stTask.iDailyId == -1) {
        RemoveDailyStrip();
    } else {
        m_pDailyNode->setOpacity(255);
        m_pDailyNode->setScale(0.7f);
        m_pDailyNode->setPosition(eng::Vec2(x, c.y + 310));
        // A negative task id leaves just the daily strip. Clearing the pointers keeps
        // SetTaskBarProgress and ShowTaskComplete from touching the removed strip.
        if (m_stTask.id < 0) {
            m_pTaskNode->removeFromParent();
            m_pTaskNode = nullptr;
            m_pTaskText = nullptr;
            m_pTaskBar = nullptr;
            return;
        }
    }
    m_pTaskNode->setOpacity(255);
    m_pTaskNode->setScale(0.7f);
    // The match task sits 70 below the daily strip, or takes the upper place when there is no
    // daily task.
    m_pTaskNode->setPosition(eng::Vec2(x, daily ? c.y + 240 : c.y + 310));
}

// Changes only what is on screen. m_stTask keeps its earlier values, so the reward button still
// sends the id stored there.
void VuduTaskBars::UpdateLongTask(OneTaskMsg* msg)
{
    if (!msg || !m_pDailyBar || msg->iDailyId < 0)
        return;
    const std::string text = fixedText(msg->szDailyText, sizeof(msg->szDailyText));
    if (m_pDailyText)
        m_pDailyText->setString(FillProgress(text, msg->iDailyProgress, msg->iDailyTarget));
    m_pDailyBar->SetProgress(percentOf(msg->iDailyProgress, msg->iDailyTarget));
    m_pDailyBar->SetLabelString(ProgressText(msg->iDailyProgress, msg->iDailyTarget));
    if (msg->iDailyProgress >= msg->iDailyTarget)
        ShowLongTaskComplete(false);
}

void VuduTaskBars::UpdateDailyTask(int dailyId)
{
    RemoveDailyStrip();
    const eng::Vec2 c = Centre();
    // With no daily task left, the match task strip moves up into the free place.
    if (dailyId <= 0) {
        if (m_pTaskNode)
            m_pTaskNode->setPosition(eng::Vec2(ColumnX(), c.y + 310));
        return;
    }
    m_pDailyNode = eng::Node::create();
    m_pDailyNode->setPosition(c);
    m_pDailyNode->setCascadeOpacityEnabled(true);
    addChild(m_pDailyNode);
    const auto& tasks = UserInfoModel::getInstance()->m_vcDailyTasks;
    auto found = std::find_if(tasks.begin(), tasks.end(), [dailyId](const VexaDailyTaskInfo& t) { return t.iTaskID == dailyId; });
    // An id missing from the user's list leaves an empty node and an unchanged record.
    if (found == tasks.end())
        return;
    m_stTask.iDailyId = dailyId;
    // Clearing first removes the tail of a longer old text, and copying one byte less than the
    // field keeps a terminating zero.
    std::memset(m_stTask.szDailyText, 0, sizeof(m_stTask.szDailyText));
    std::memcpy(m_stTask.szDailyText, found->strDesc.data(),
                std::min(found->strDesc.size(), sizeof(m_stTask.szDailyText) - 1));
    // Only the first reward is shown; a task without rewards gets kind 0 and amount 0.
    m_stTask.iDailyRewardKind = found->vcRewards.empty() ? 0 : found->vcRewards.front().m_iPropId;
    m_stTask.iDailyReward = found->vcRewards.empty() ? 0 : int32_t(found->vcRewards.front().m_lPropNum);
    m_stTask.iDailyProgress = int32_t(found->iProgress);
    m_stTask.iDailyTarget = int32_t(found->iTarget);
    BuildDailyStrip(-10, -20, 2);
    m_pDailyNode->setOpacity(255);
    m_pDailyNode->setScale(0.7f);
    m_pDailyNode->setPosition(eng::Vec2(ColumnX(), c.y + 310));
    if (m_stTask.iDailyProgress >= m_stTask.iDailyTarget)
        ShowLongTaskComplete(false);
}

void VuduTaskBars::ShowTaskComplete(bool report)
{
    if (!m_pTaskNode)
        return;
    m_cComplete = 1;
    SkeletonAnimationExtends* tick = addTick(m_pTaskNode, eng::Vec2(47, 0), "animation");
    if (tick && report)
        tick->setCompleteListener([this](eng::spine::TrackEntry*) { ReportComplete(); });
}

void VuduTaskBars::ShowLongTaskComplete(bool report)
{
    // The named child marks a finished strip. Progress updates can call this repeatedly, and
    // without the test each call would stack another tick and button. A repeated call also sends
    // no report.
    if (!m_pDailyNode || m_pDailyNode->getChildByName(kRewardButtonName))
        return;
    m_cComplete = 1;
    SkeletonAnimationExtends* tick = addTick(m_pDailyNode, eng::Vec2(33, 0), "animation2");
    if (tick) {
        tick->setName(kRewardButtonName);
        if (report)
            tick->setCompleteListener([this](eng::spine::TrackEntry*) { ReportComplete(); });
    } else {
        // Without the tick files the strip still needs its marker.
        auto* marker = eng::Node::create();
        marker->setName(kRewardButtonName);
        m_pDailyNode->addChild(marker);
    }
    // This second skeleton, drawn over the first, is the look of the button; the click area is
    // added after it.
    addTick(m_pDailyNode, eng::Vec2(47, 0), "btn");
    m_pRewardBtn = eng::ui::Button::create("images/null.png");
    m_pRewardBtn->setName("rewardButton");
    m_pRewardBtn->setScale9Enabled(true);
    m_pRewardBtn->setContentSize(eng::Size(269, 91));
    m_pRewardBtn->setPosition(eng::Vec2(50, 0));
    // The strip's own 0.7 scale applies on top, so the 269 by 91 area ends up about 122 by 41 on
    // the table.
    m_pRewardBtn->setScale(0.65f);
    m_pRewardBtn->addClickEventListener([this](eng::Ref* sender) { onBtnDailyTaskClick(sender); });
    m_pDailyNode->addChild(m_pRewardBtn);
}

void VuduTaskBars::ReportComplete()
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(m_style.aniComplete, 0);
}

void VuduTaskBars::SetTaskBarProgress(int n)
{
    // The bar exists only for some tasks, so calls for the others are ignored.
    if (m_pTaskBar && m_stTask.id > 0)
        m_pTaskBar->SetProgress(n);
}

void VuduTaskBars::SetTaskBarProgressGray(bool grey)
{
    if (m_pTaskBar)
        m_pTaskBar->SetProgressGray(grey);
}

void VuduTaskBars::onBtnDailyTaskClick(eng::Ref*)
{
    // Sends the stored daily id to the view; the strip and its button stay until a later call
    // removes them.
    if (m_pCallBack)
        m_pCallBack->CallbackGetDailyTaskReward(m_stTask.iDailyId);
}

// Removing the strips also drops their running actions, so an unfinished fly-in no longer reports.
// The record returns to its defaults, with a task id of -1.
void VuduTaskBars::OneGameReset()
{
    RemoveStrips();
    m_stTask = OneTaskMsg();
    m_iProgress = 0;
    m_iBestStreak = 0;
}

} // namespace ns_vudu_common
