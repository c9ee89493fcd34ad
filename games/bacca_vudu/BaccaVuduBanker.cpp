/*
 * Shows the banker figure, a word board with a countdown, and a hint bubble for the betting phase.
 * The nodes exist only between onEnter and onExit, so the later methods must cope with null
 * pointers. ChangeState begins a phase and its one-second timer; OnTimer then counts down,
 * refreshes the board from the room's current state and tells the owner when time is up.
 */
#include "games/bacca_vudu/BaccaVuduBanker.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_bacca_vudu {

namespace {

void SetString(eng::Node* node, const std::string& text)
{
    // The cast gives null for a missing node as well as for one of another type, so a layout
    // without the label is skipped.
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
}

int RoomState() { return BaccaVuduRoomInfo::shareBWRoomInfo()->GetState(); }

} // namespace

BaccaVuduBanker::BaccaVuduBanker()
{
    eng::log("BaccaVuduBanker +++++++++++++++++++++++++++++++++++++++++++++");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

BaccaVuduBanker::~BaccaVuduBanker() { eng::log("BaccaVuduBanker ------------------------------------------------"); }

// The layer comes back autoreleased: the caller must add it to a parent or retain it to keep it.
BaccaVuduBanker* BaccaVuduBanker::create()
{
    auto* layer = new BaccaVuduBanker();
    layer->init();
    layer->autorelease();
    return layer;
}

void BaccaVuduBanker::onEnter()
{
    TKGameLayer::onEnter();
    // The board pointer doubles as the mark of a built layer. That is why a plain node stands in
    // below when the layout has no board.
    if (m_pWordBoard)
        return;
    eng::Node* layout = eng::LayoutLoader::createNode("csb/BaccaVuduBanker.csb");
    if (!layout)
        layout = eng::Node::create();
    addChild(layout);
    if (SkeletonAnimationExtends* figure = ui::Skeleton("spine/eff_spine_a_br_character")) {
        figure->setPosition(0, -70);
        figure->setAnimation(0, "idle", true);
        layout->addChild(figure);
    }
    m_pWordBoard = ui::Find(layout, "sprWordBG");
    if (!m_pWordBoard) {
        m_pWordBoard = eng::Node::create();
        layout->addChild(m_pWordBoard);
    }
    m_pWordBoard->setPosition(255, 20);
    m_pWordLabel = ui::Find(m_pWordBoard, "labelWord");
    m_pTimeLabel = ui::Find(ui::Find(m_pWordBoard, "sprClock"), "txtTime");
    m_pHintBubble = eng::ui::ImageView::create("bacca_tips_03_bg.png", eng::ui::Widget::TextureResType::PLIST);
    m_pHintBubble->setPosition(eng::Vec2(-270, 12));
    m_pHintBubble->setVisible(false);
    layout->addChild(m_pHintBubble);
    m_pHintText = eng::ui::Text::create("2333", "Arial", 26);
    m_pHintText->setTextColor(eng::Color4B(82, 62, 196, 255));
    m_pHintText->setTextAreaSize(eng::Size(300, 66));
    const eng::Size bubble = m_pHintBubble->getContentSize();
    m_pHintText->setPosition(eng::Vec2(bubble.width / 2, bubble.height / 2));
    m_pHintBubble->addChild(m_pHintText);
}

void BaccaVuduBanker::onExit()
{
    TKGameLayer::onExit(); // removes the layout and stops the countdown: the next entry builds it again
    m_pWordBoard = m_pWordLabel = m_pTimeLabel = nullptr;
    m_pHintText = nullptr;
    m_pHintBubble = nullptr;
}

std::string BaccaVuduBanker::Word(int state, int countdown)
{
    std::string word;
    if (state == 1)
        word = ui::Text(2);
    else if (state == 2)
        word = ui::Text(4);
    else if (state == 3)
        word = ui::Text(3);
    // The dots change with each second: 6 gives three, 5 one, 4 two. A C++ remainder keeps the
    // sign, so 3 is added to bring negatives into 0 to 2; -1 gives 2 and thus one dot.
    const int rest = ((countdown % 3) + 3) % 3;
    return word + std::string(static_cast<std::size_t>(3 - rest), '.');
}

void BaccaVuduBanker::SetWord(const std::string& word) { SetString(m_pWordLabel, word); }

void BaccaVuduBanker::ShowTime()
{
    SetString(m_pTimeLabel, BaseFunc::GetMoneyString(m_iCountdown, 0, false, ','));
    if (m_pTimeLabel)
        m_pTimeLabel->setPositionX(TimeLabelX(m_iCountdown));
}

void BaccaVuduBanker::ChangeState(int state, int seconds)
{
    if (m_pWordBoard)
        m_pWordBoard->setVisible(state != 0);
    if (state == 0) {
        KillTimer(kCountdownTimer);
        return;
    }
    SetWord(Word(state, m_iCountdown));
    m_iCountdown = seconds;
    ShowTime();
    // Stopping the old timer first lets the new phase count from its own start. With less than one
    // second no timer runs, so this layer reports no time-out for that phase.
    KillTimer(kCountdownTimer);
    if (seconds >= 1)
        SetTimer(kCountdownTimer, 1.0f, 0);
    ChangeBetTipsState(state);
}

void BaccaVuduBanker::ChangeBetTipsState(int state)
{
    if (!m_pHintBubble)
        return;
    if (state != 1) {
        m_pHintBubble->setVisible(false);
        return;
    }
    // While m_bFirstHint is set the count does not matter; afterwards it takes at least 6 rounds
    // without a bet, and at 5 the bubble is left as it is.
    if (BaccaVuduRoomInfo::shareBWRoomInfo()->m_iRoundsNoBet <= 5 && !m_bFirstHint)
        return;
    // The remainder is 0 to 4, so one of the texts 17 to 21 is picked.
    if (m_pHintText)
        m_pHintText->setString(ui::Text(17 + std::rand() % 5));
    m_pHintBubble->setVisible(true);
    m_bFirstHint = false;
}

void BaccaVuduBanker::OnTimer(int id)
{
    if (id != kCountdownTimer)
        return;
    --m_iCountdown;
    ShowTime();
    const int state = RoomState();
    // States other than 1 and 2 borrow the word of state 3, since Word would give bare dots for an
    // unknown one.
    SetWord(Word(state == 1 || state == 2 ? state : 3, m_iCountdown));
    // In state 1 the seconds 3, 2 and 1 share one sound and 0 has its own, then falls through to
    // the time-out below. Above 3 there is nothing to play or finish.
    if (state == 1) {
        if (m_iCountdown == 0)
            ui::Sound("audio/game_baccavudu_countdown02.mp3");
        else if (m_iCountdown >= 1 && m_iCountdown <= 3)
            ui::Sound("audio/game_baccavudu_countdown01.mp3");
        else if (m_iCountdown > 3)
            return;
    }
    if (m_iCountdown < 1) {
        // The timer stops before the owner is called, so a new phase started from within the
        // callback keeps its own timer.
        KillTimer(kCountdownTimer);
        if (m_pOwner)
            m_pOwner->CallBackTimeOut(state, -1);
    }
}

} // namespace ns_bacca_vudu
