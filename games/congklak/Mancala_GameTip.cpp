/*
 * Shows a modal question box and turns a press or the end of its countdown into at most one
 * selection number for the game callback. The type decides the text and the buttons and has to be
 * set before the box enters the scene, because entering builds the content. Presses arrive in one
 * handler that tells the buttons apart by node name. Buttons and timer both end in Finish, which
 * reports the selection, then the closing, and removes the box.
 */
#include "games/congklak/Mancala_GameTip.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/QZGameText.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/LabelAsciiEx.h"

namespace ns_mancala {

namespace {

constexpr int kGameId = 104;
// Marks an ending that closes the box without a call to CallBackSelectResult.
constexpr int kNoSelection = -1;
Mancala_GameTip* g_pGameTip = nullptr;

// The answers of the three question types: names of the no and yes buttons.
constexpr const char* kAnswerNames[3][2] = {
    {"renShuN", "renShuY"}, {"qiuHeN", "qiuHeY"}, {"tongYiQiuHeN", "tongYiQiuHeY"}};

// A missing picture gives an empty button, which still carries the name that OnButton goes by.
eng::ui::Button* AnswerButton(const char* picture, const char* word, const char* name)
{
    using Res = eng::ui::Widget::TextureResType;
    eng::ui::Button* button = eng::ui::Button::createWithExtraAbove(picture, "", "", word, Res::PLIST);
    if (!button)
        button = eng::ui::Button::create();
    button->setName(name);
    return button;
}

} // namespace

Mancala_GameTip* Mancala_GameTip::create()
{
    auto* tip = new Mancala_GameTip();
    tip->init();
    tip->autorelease();
    return tip;
}

Mancala_GameTip::Mancala_GameTip()
{
    g_pGameTip = this;
    SetNeedDiableOtherTouch(true);
}

Mancala_GameTip::~Mancala_GameTip()
{
    if (g_pGameTip == this)
        g_pGameTip = nullptr;
}

Mancala_GameTip* Mancala_GameTip::shareGameTip() { return g_pGameTip; }

void Mancala_GameTip::initGameResult(Mancala_GameCallBack* callBack, int type)
{
    m_pCallBack = callBack;
    setType(type);
}

void Mancala_GameTip::onEnter()
{
    TKGameLayer::onEnter();
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    Build();
    m_iSecondsLeft = kCountdownSeconds;
    SetTimer(kCountdownTimer, 1.0f, -1);
}

void Mancala_GameTip::onExit()
{
    KillTimer(kCountdownTimer);
    TKGameLayer::onExit();
}

void Mancala_GameTip::Build()
{
    // Starts from an empty layer, so entering again does not stack a second box. The old countdown
    // goes with it, hence the cleared pointer below.
    removeAllChildren();
    m_pCountdown = nullptr;
    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("CKK_game_tk_bg.png");
    if (!panel)
        panel = eng::Sprite::create();
    panel->setName("panel");
    panel->setPosition(GameSceneBase::m_ptSceneMid);
    addChild(panel);
    const eng::Size size = panel->getContentSize();
    eng::ui::Button* close = eng::ui::Button::create("CKK_game_btn_close1.png", "CKK_game_btn_close1.png", "",
                                                     eng::ui::Widget::TextureResType::PLIST);
    if (!close)
        close = eng::ui::Button::create();
    close->setName("close");
    close->setPosition(eng::Vec2(size.width - 30, size.height - 30));
    close->addClickEventListener([this](eng::Ref* sender) { OnButton(sender); });
    panel->addChild(close);
    // Keeps the index into kAnswerNames within its three rows; NO_QUESTION gets just the close
    // button and the countdown. The texts follow the type: 39, 40 and 41.
    if (m_iType >= GIVE_UP && m_iType <= ACCEPT_DRAW) {
        const std::string text = QZGameText::getInstance()->GetTextString(kGameId, kFirstQuestionText + m_iType);
        eng::Label* question = eng::Label::createWithSystemFont(text, "Arial", 28);
        question->setName("question");
        // Leaves 40 on each side. A panel without its picture has width 0, and the text then gets
        // no width limit instead of a negative one.
        question->setDimensions(size.width > 80 ? size.width - 80 : 0, 0);
        question->setPosition(eng::Vec2(size.width / 2, size.height * 0.6f));
        panel->addChild(question);
        AddAnswers(panel);
    }
    m_pCountdown = LabelAsciiEx::CreateLableAscIIEx("CKK_lb_btn_h_jx_num.png", "0123456789");
    if (m_pCountdown) {
        m_pCountdown->setName("countdown");
        m_pCountdown->SetNum(kCountdownSeconds);
        m_pCountdown->setPosition(eng::Vec2(size.width / 2, 40));
        panel->addChild(m_pCountdown);
    }
}

void Mancala_GameTip::AddAnswers(eng::Sprite* panel)
{
    const eng::Size size = panel->getContentSize();
    const char* const* names = kAnswerNames[m_iType];
    eng::ui::Button* no = AnswerButton("common_btn_yellow.png", "CKK_lb_btn_h_jujue.png", names[0]);
    no->setPosition(eng::Vec2(size.width / 2 - 130, 100));
    const char* yesWord = m_iType == ACCEPT_DRAW ? "CKK_lb_btn_lv_tongyi.png" : "CKK_lb_btn_lv_shi.png";
    eng::ui::Button* yes = AnswerButton("common_btn_green.png", yesWord, names[1]);
    yes->setPosition(eng::Vec2(size.width / 2 + 130, 100));
    for (eng::ui::Button* button : {no, yes}) {
        button->addClickEventListener([this](eng::Ref* sender) { OnButton(sender); });
        panel->addChild(button);
    }
}

// Selections are 0 give up, 1 offer a draw, 2 accept the offer and 3 refuse it. A no to the own
// two questions reports no selection, but an opponent's offer gets an answer either way, so there
// both no and close report 3.
void Mancala_GameTip::OnButton(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node || m_bFinished)
        return;
    AudioMgr::getInstance()->playButton(0);
    const std::string& name = node->getName();
    if (name == "close") {
        if (m_iType == NO_QUESTION && m_pCallBack)
            m_pCallBack->CallBackLeaveGame();
        Finish(m_iType == ACCEPT_DRAW ? 3 : kNoSelection);
        return;
    }
    if (name == "renShuY")
        Finish(0);
    else if (name == "qiuHeY")
        Finish(1);
    else if (name == "tongYiQiuHeY")
        Finish(2);
    else if (name == "tongYiQiuHeN")
        Finish(3);
    else
        Finish(kNoSelection);
}

// Ten ticks lead from 10 to 0. Running out refuses an opponent's draw offer; the other types close
// without a selection, and NO_QUESTION then does not leave the game as its close button does.
void Mancala_GameTip::OnTimer(int id)
{
    if (id != kCountdownTimer || m_bFinished)
        return;
    --m_iSecondsLeft;
    if (m_pCountdown)
        m_pCountdown->SetNum(m_iSecondsLeft > 0 ? m_iSecondsLeft : 0);
    if (m_iSecondsLeft > 0)
        return;
    Finish(m_iType == ACCEPT_DRAW ? 3 : kNoSelection);
}

// Leaving from a close may already have taken the box off screen.
void Mancala_GameTip::Finish(int selection)
{
    // Set before the callbacks, so a press or tick that arrives while they run is ignored.
    m_bFinished = true;
    KillTimer(kCountdownTimer);
    // Keeps the box alive through the callbacks, which may drop the last other reference to it.
    retain();
    if (m_pCallBack && selection != kNoSelection)
        m_pCallBack->CallBackSelectResult(selection);
    // Called for every ending, with or without a selection, and after the selection has been
    // passed on.
    if (m_pCallBack)
        m_pCallBack->CallBackParentPtrToNull(m_iType);
    if (getParent())
        removeFromParent();
    release();
}

} // namespace ns_mancala
