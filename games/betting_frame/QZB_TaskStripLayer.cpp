/*
 * Builds the task strip's nodes, fills them from the task record and runs the scrolling text. The
 * nodes live from onEnter to onExit, and the member pointers are null outside that time, which the
 * methods test before touching a node. UpdateProgressInfo copies the record into the labels and
 * bars; OpenDetailLayer shows the bubble and, for a text wider than the window, arms the ticker.
 * Two timers then act through OnTimer: one hides the bubble, the other starts the roll, in which
 * two labels with the same text hand over to each other without end.
 */
#include "games/betting_frame/QZB_TaskStripLayer.h"

#include <cstring>
#include <utility>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_TaskStripRules.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/VexaProgressBar.h"

namespace ns_bgame_qz_game {

namespace {

// Anchor at the middle of the left edge: a node's position is then where it begins, and it grows
// to the right.
const eng::Vec2 kMiddleLeft(0, 0.5f);
// Only the one-pixel column at x 20 is stretched in width, so the rounded ends keep their shape.
const eng::Rect kBarCap(20, 0, 1, 32);
const eng::Rect kFillCap(10, 0, 1, 20);
constexpr float kBarHeight = 32;
constexpr float kTextSize = 28;

// Gives an empty sprite in place of a missing frame, so the callers use the result without a null
// test and the rest of the strip is still built.
eng::Sprite* Picture(const std::string& frame)
{
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
            return sprite;
    eng::log("QZB_TaskStripLayer: sprite frame [%s] missing", frame.c_str());
    return eng::Sprite::create();
}

eng::Vec2 Half(const eng::Size& size) { return eng::Vec2(size.width / 2, size.height / 2); }

// A progress bar of the strip: `width` wide, filled over `fullWidth`, its label at `labelAt`.
VexaProgressBar* Bar(eng::Node* parent, eng::Vec2 at, float width, float fullWidth, eng::Vec2 labelAt)
{
    VexaProgressBar* bar = VexaProgressBar::create();
    bar->SetProgressBG("bacca_exc_jindu01.png", kBarCap, eng::Size(width, kBarHeight));
    bar->SetProgressRes("bacca_exc_jindu02.png", kFillCap);
    // The fill is 11 narrower than the bar in both uses (89 in 100, 213 in 224), which leaves room
    // for the border around it.
    bar->SetBaseWidth(fullWidth, 22);
    bar->setAnchorPoint(kMiddleLeft);
    bar->setPosition(at);
    parent->addChild(bar);
    bar->SetProgressResPos(eng::Vec2(5, 2));
    bar->CreateLabelFnt("font/bacca_exchange_num.fnt", 1);
    bar->SetLabelPosition(labelAt);
    bar->SetLabelFntKerning(-3);
    // The frame is a sibling of the bar, added after it at the same place. Hiding or moving the
    // returned bar does not move or hide the frame.
    eng::Scale9Sprite* frame = eng::Scale9Sprite::createWithSpriteFrameName("bacca_exc_jindu03.png", kBarCap);
    if (frame) {
        frame->setAnchorPoint(kMiddleLeft);
        frame->setPreferredSize(eng::Size(width, kBarHeight));
        frame->setPosition(at);
        parent->addChild(frame);
    }
    return bar;
}

eng::Label* TickerText(eng::Node* window, float x)
{
    eng::Label* text = eng::Label::createWithSystemFont("", "arial", kTextSize);
    text->setTextColor(eng::Color4B(255, 255, 255, 255));
    text->setAnchorPoint(kMiddleLeft);
    text->setPosition(eng::Vec2(x, 15));
    window->addChild(text);
    return text;
}

float Width(const eng::Label* text) { return text ? text->getContentSize().width : 0.0f; }

} // namespace

QZB_TaskStripLayer::QZB_TaskStripLayer(Model model) : m_model(std::move(model)) {}

QZB_TaskStripLayer::~QZB_TaskStripLayer() = default;

// The new layer is autoreleased: the caller has to add it to a parent or retain it, or it is
// freed.
QZB_TaskStripLayer* QZB_TaskStripLayer::create(Model model)
{
    auto* layer = new QZB_TaskStripLayer(std::move(model));
    layer->init();
    layer->autorelease();
    return layer;
}

void QZB_TaskStripLayer::onEnter()
{
    TKGameLayer::onEnter();
    // The sheet has to be loaded before Build, because Picture looks its frames up in the sprite
    // frame cache.
    AddPlist(kSheet);
    if (!m_pTaskBG)
        Build();
}

void QZB_TaskStripLayer::onExit()
{
    TKGameLayer::onExit(); // removes the strip: the next entry builds it again
    // A null m_pTaskBG is what lets the next onEnter build again; the other pointers would dangle
    // once their nodes are gone. m_pOwner is not a child and stays set.
    m_pTaskBG = m_pTipsImg = m_pTaskMask = m_pGetImg = nullptr;
    m_pDetailNode = nullptr;
    m_pFinishText = m_pTaskText1 = m_pTaskText2 = m_pRewardNum = nullptr;
    m_pTaskBar = m_pPercentBar = nullptr;
    m_pRedPoint = nullptr;
}

void QZB_TaskStripLayer::Build()
{
    m_pTaskBG = Picture("bacca_exchange_di.png");
    m_pTaskBG->setName("taskBG");
    addChild(m_pTaskBG);
    const eng::Size size = m_pTaskBG->getContentSize();

    eng::ui::Button* icon = eng::ui::Button::create("bacca_exchange_icon.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    icon->setName("btnTaskIcon");
    icon->setPosition(Half(size));
    // Captures a plain pointer: a counted one would make the layer and its own button keep each
    // other alive.
    icon->addClickEventListener([this](eng::Ref* sender) { OnClickTaskInfo(sender); });
    m_pTaskBG->addChild(icon);

    m_pTipsImg = Picture("bacca_exchange_tips.png");
    m_pTipsImg->setName("taskTips");
    m_pTipsImg->setPosition(eng::Vec2(-60, -55));
    m_pTipsImg->setVisible(false);
    m_pTaskBG->addChild(m_pTipsImg);

    // The order matters: the bars hang on m_pTaskBG and the detail on m_pTipsImg, so both must
    // exist by now.
    BuildBars();
    BuildDetail();

    m_pTaskMask = Picture("bacca_exchange_tmask.png");
    m_pTaskMask->setPosition(Half(size));
    m_pTaskMask->setVisible(false);
    eng::Sprite* got = Picture("bacca_exchange_get.png");
    got->setPosition(Half(m_pTaskMask->getContentSize()));
    m_pTaskMask->addChild(got);
    m_pTaskBG->addChild(m_pTaskMask);

    QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(-1, UserInfoModel::getInstance()->HasCompletedDailyTask(-1));
    dot->setPosition(eng::Vec2(80, 80));
    m_pTaskBG->addChild(dot);
    m_pRedPoint = dot;
}

void QZB_TaskStripLayer::BuildBars()
{
    m_pPercentBar = Bar(m_pTaskBG, eng::Vec2(-2, 20), 100, 89, eng::Vec2(50, 4));
    m_pPercentBar->setName("percentBar");
}

void QZB_TaskStripLayer::BuildDetail()
{
    m_pDetailNode = eng::Node::create();
    m_pDetailNode->setName("taskDetail");
    m_pTipsImg->addChild(m_pDetailNode);

    eng::ui::Layout* window = eng::ui::Layout::create();
    window->setName("taskTicker");
    // Clipping hides what lies outside the window: the second text waits at x 207, just past the
    // width of 205.
    window->setClippingEnabled(true);
    window->setContentSize(eng::Size(kWindowWidth, 30));
    window->setPosition(eng::Vec2(25, 48));
    m_pDetailNode->addChild(window);
    m_pTaskText1 = TickerText(window, 0);
    m_pTaskText2 = TickerText(window, kSecondTextX);

    m_pTaskBar = Bar(m_pDetailNode, eng::Vec2(17, 32), 224, 213, eng::Vec2(112, 4));
    m_pTaskBar->setName("taskBar");

    eng::Sprite* line = Picture("bacca_exchange_line.png");
    line->setPosition(eng::Vec2(250, 50));
    m_pDetailNode->addChild(line);
    eng::Sprite* reward = Picture("common_icon_exchange.png");
    reward->setPosition(eng::Vec2(290, 50));
    m_pDetailNode->addChild(reward);
    m_pRewardNum = eng::Label::createWithBitmapFont("font/reward_btn_1.fnt", "");
    m_pRewardNum->setName("rewardNum");
    m_pRewardNum->setAdditionalKerning(-5);
    m_pRewardNum->setPosition(eng::Vec2(290, 30));
    m_pDetailNode->addChild(m_pRewardNum);
    m_pGetImg = Picture("bacca_exchange_get.png");
    m_pGetImg->setScale(0.6f);
    m_pGetImg->setPosition(eng::Vec2(330, 5));
    m_pGetImg->setVisible(false);
    m_pDetailNode->addChild(m_pGetImg);

    const std::string done = QZGameText::getInstance()->GetTextString(m_model.gameId, m_model.finishLine);
    m_pFinishText = eng::Label::createWithSystemFont(done, "arial", kTextSize, eng::Size(275, 70));
    m_pFinishText->setName("finishText");
    m_pFinishText->setPosition(eng::Vec2(164, 45));
    m_pFinishText->setVisible(false);
    // Hangs on the bubble and not on the detail node, so that it can be shown while the detail is
    // hidden.
    m_pTipsImg->addChild(m_pFinishText);
}

void QZB_TaskStripLayer::OnClickTaskInfo(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // Without an owner a click only plays the sound.
    if (m_pOwner)
        m_pOwner->OpenDailyTaskLayer();
}

void QZB_TaskStripLayer::UpdateProgressInfo()
{
    const QZB_TaskStrip* task = Task();
    // Skips the update without a record, before the strip is built, or when there is no task and
    // value F is 0.
    if (!task || !m_pTaskBG || (task->iTaskID < 1 && task->iValueF == 0))
        return;
    const int percent = QZB_TaskStripRules::Percent(task->llAmountN, task->llAmountM);
    m_pTaskMask->setVisible(false);
    m_pGetImg->setVisible(false);
    m_pPercentBar->setVisible(true);
    // The length is bounded by the field, so a text that fills all 128 bytes without a zero is not
    // read past its end.
    const std::string text(task->szText, strnlen(task->szText, sizeof task->szText));
    m_pTaskText1->setString(text);
    // Both labels carry the same text, so the roll looks like one endless line.
    m_pTaskText2->setString(text);
    m_pTaskBar->SetProgress(percent);
    m_pTaskBar->SetLabelString(QZB_TaskStripRules::BarLabel(task->llAmountN, task->llAmountM));
    m_pRewardNum->setString(std::to_string(task->iValueB));
    m_pPercentBar->SetProgress(percent);
    m_pPercentBar->SetLabelString(QZB_TaskStripRules::PercentLabel(percent));
    m_pRedPoint->setRedPointActive(UserInfoModel::getInstance()->HasCompletedDailyTask(-1));
}

// The finish text and the task detail share the bubble's space; exactly one of them is visible
// after a call.
void QZB_TaskStripLayer::ShowAllFinishText(bool done)
{
    if (m_pFinishText)
        m_pFinishText->setVisible(done);
    if (m_pDetailNode)
        m_pDetailNode->setVisible(!done);
}

void QZB_TaskStripLayer::OpenDetailLayer()
{
    if (!m_pTipsImg)
        return;
    m_pTipsImg->setVisible(true);
    // Opening the bubble again restarts its five seconds instead of letting the earlier timer
    // close it.
    KillTimer(kBubbleTimer);
    SetTimer(kBubbleTimer, kBubbleSeconds, 1);
    if (Width(m_pTaskText1) <= kWindowWidth)
        return; // a text that fits stands still
    KillTimer(kTickerTimer);
    // A roll still under way would go on moving the labels beside the new one, so both are stopped
    // and put back to their starting places first.
    m_pTaskText1->stopAllActions();
    m_pTaskText2->stopAllActions();
    m_pTaskText1->setPositionX(0);
    m_pTaskText2->setPositionX(kSecondTextX);
    SetTimer(kTickerTimer, kTickerDelay, 1);
}

void QZB_TaskStripLayer::OnTimer(int id)
{
    if (id == kBubbleTimer) {
        // Each timer is killed when it fires, so it acts once for each opening.
        KillTimer(kBubbleTimer);
        if (m_pTipsImg)
            m_pTipsImg->setVisible(false);
    } else if (id == kTickerTimer) {
        KillTimer(kTickerTimer);
        StartRolling();
    }
}

// The first lap is shorter, as text 1 starts at x 0 inside the window. A text 405 wide moves 250
// before the hand-over, which leaves its right end at x 155.
void QZB_TaskStripLayer::StartRolling()
{
    if (m_pTaskText1)
        Roll(m_pTaskText1, m_pTaskText2, Width(m_pTaskText1) - kRunOut, true);
}

// Text 2 starts at x 207, so it has a longer way. With a width of 405 it moves 455 to x -248, its
// right end at 157, and text 1 then enters 50 behind it.
void QZB_TaskStripLayer::Text2StartRolling()
{
    if (m_pTaskText2)
        Roll(m_pTaskText2, m_pTaskText1, Width(m_pTaskText2) + kTextGap, false);
}

void QZB_TaskStripLayer::Text1StartRolling()
{
    if (m_pTaskText1)
        Roll(m_pTaskText1, m_pTaskText2, Width(m_pTaskText1) + kTextGap, true);
}

// Moves the leading text by firstLeg, starts the other one, then moves the leading text 155
// further at the same speed. firstTurn is true whenever text 1 leads, on later laps too, and
// decides who rolls next.
void QZB_TaskStripLayer::Roll(eng::Label* leading, eng::Label* following, float firstLeg, bool firstTurn)
{
    // A text narrower than 155 would give a negative distance and duration; with 0 the hand-over
    // comes at once.
    const float leg = firstLeg > 0 ? firstLeg : 0;
    // The callback holds a counted reference, so the layer still exists when the hand-over runs.
    eng::RefPtr<QZB_TaskStripLayer> self(this);
    auto handOver = eng::CallFunc::create([self, following, firstTurn] {
        following->setPositionX(kSecondTextX);
        if (firstTurn)
            self->Text2StartRolling();
        else
            self->Text1StartRolling();
    });
    // The hand-over sits between the two moves, so both texts are in motion together. The run-out
    // takes 155 / 80, about 1.9 seconds, and is over before the other text's leg ends and this
    // label is placed at x 207 again.
    leading->runAction(eng::Sequence::create(eng::MoveBy::create(leg / kTickerSpeed, eng::Vec2(-leg, 0)), handOver,
                                             eng::MoveBy::create(kRunOut / kTickerSpeed, eng::Vec2(-kRunOut, 0))));
}

} // namespace ns_bgame_qz_game
