/*
 * Builds and drives the bar that lies over a table game. onEnter creates the menu, chat button,
 * network icon and VIP node, and onExit forgets them, so the public methods check their pointers
 * and do nothing for parts that are absent. User actions and the end of the countdown go out
 * through the callback. The countdown runs from SetGameStartTime through OnTimer, with
 * m_iCountDown above zero marking it as running. A global pointer registers the latest bar but
 * does not own it.
 */
#include "games/table_frame/QZA_GameTopLayer.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_GameChat.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "games/table_frame/QZA_VipEnterGame.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameViewBase.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_agame_qz_game {
QZA_GameTopLayer* g_pAGameTopLayer = nullptr;
} // namespace ns_agame_qz_game

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr float kDesignCap = 1680;
constexpr float kEdgeInset = 75;
// Equals 1680 / 2 - 75, so the chat button does not jump where the width reaches the cap.
constexpr float kWideChatX = 765;
constexpr float kChatY = -270;
const eng::Vec2 kMenuOffset(-75, -88);
const eng::Vec2 kNetOffset(-75, -26);
const eng::Vec2 kVipOffset(0, -200);
constexpr float kNetScale = 0.7f;
// Shorter countdowns run without a display or beep.
constexpr int kShownFrom = 3;
const char kCountDownFont[] = "font/match_num.fnt";
} // namespace

QZA_GameTopLayer::QZA_GameTopLayer() : BaseView(true)
{
    init();
    ns_agame_qz_game::g_pAGameTopLayer = this;
}

QZA_GameTopLayer::~QZA_GameTopLayer()
{
    // A newer bar may have registered itself meanwhile, and its entry must survive the end of this
    // one.
    if (ns_agame_qz_game::g_pAGameTopLayer == this)
        ns_agame_qz_game::g_pAGameTopLayer = nullptr;
}

QZA_GameTopLayer* QZA_GameTopLayer::create()
{
    auto* bar = new QZA_GameTopLayer();
    bar->autorelease();
    return bar;
}

QZA_GameTopLayer* QZA_GameTopLayer::sharedAGameTopLayer()
{
    // The constructor does the registering, so the result of create is not needed. The new bar is
    // autoreleased: unless it is added to a parent or retained soon, it is destroyed and the
    // pointer becomes null again.
    if (!ns_agame_qz_game::g_pAGameTopLayer)
        create();
    return ns_agame_qz_game::g_pAGameTopLayer;
}

void QZA_GameTopLayer::initAGameTopLayer(QZIGameCallBack* callback)
{
    m_pCallBack = callback;
    // Covers a callback set after the menu was built; onEnter passes on one that was set earlier.
    if (m_pMenu)
        m_pMenu->SetCallBack(callback);
}

eng::Node* QZA_GameTopLayer::MakeAnchor(const eng::Vec2& position)
{
    eng::Node* anchor = eng::Sprite::create("images/null.png");
    // Children hang on the anchor for its position, so a plain node will do when the picture
    // cannot be loaded.
    if (!anchor)
        anchor = eng::Node::create();
    anchor->setPosition(position);
    addChild(anchor, kAnchorZOrder);
    return anchor;
}

void QZA_GameTopLayer::BuildChatButton(const eng::Size& win)
{
    m_pBtnChat = eng::ui::Button::create("game_common_btn_menu.png", "", "", Res::PLIST);
    m_pBtnChat->setName("btnChat");
    m_pBtnChat->addClickEventListener([this](eng::Ref* sender) { OnBtnGameChat(sender); });
    // A width of 1280 gives 565 right of the centre; from 1680 upwards it stays at 765.
    const float dx = win.width < kDesignCap ? win.width / 2 - kEdgeInset : kWideChatX;
    m_pBtnChat->setPosition(m_Centre + eng::Vec2(dx, kChatY));
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("Vudu_game_icon_emoji.png")) {
        icon->setPosition(43, 43);
        m_pBtnChat->addChild(icon);
    }
    addChild(m_pBtnChat);
    // Stays hidden until ShowChatBtn is called.
    m_pBtnChat->setVisible(false);
}

void QZA_GameTopLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    // The chat button and the countdown take their pictures from this sheet by frame name, so it
    // is loaded before they are built.
    AddPlist(kSheet);
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true, false, true);
    // The menu pointer marks the bar as built. onExit clears it, so entering again builds
    // everything anew.
    if (m_pMenu)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The bar keeps to a centred area of at most 1680: a height of 1080 puts the top at 1080, a
    // height of 2000 at 1000 + 840 = 1840.
    const float top = std::min(win.height, kDesignCap) / 2 + win.height / 2;
    m_pRightAnchor = MakeAnchor(eng::Vec2(win.width / 2 + std::min(win.width, kDesignCap) / 2, top));
    m_pTopAnchor = MakeAnchor(eng::Vec2(win.width / 2, top));
    // Needed by BuildChatButton below and later by ShowCountDown.
    m_Centre = eng::Vec2(win.width / 2, win.height / 2);

    m_pMenu = QZAGameMenu::create(GameViewBase::m_GlobalInfo.m_iEnterGameID);
    m_pMenu->SetCallBack(m_pCallBack);
    m_pMenu->setPosition(kMenuOffset);
    m_pRightAnchor->addChild(m_pMenu);

    BuildChatButton(win);

    m_pNetNode = QZA_NetworkStatusNode::create();
    m_pNetNode->setScale(kNetScale);
    m_pNetNode->setPosition(kNetOffset);
    m_pNetNode->setVisible(false);
    m_pRightAnchor->addChild(m_pNetNode);

    m_pVipEnter = QZA_VipEnterGame::create();
    m_pVipEnter->setPosition(kVipOffset);
    m_pTopAnchor->addChild(m_pVipEnter);
}

void QZA_GameTopLayer::onExit()
{
    // Leaving the screen removes every child of the layer and its timers.
    BaseView::onExit();
    // These raw pointers would dangle now that the children are gone. The callback and the two
    // hide flags are kept for the next entry.
    m_pRightAnchor = nullptr;
    m_pTopAnchor = nullptr;
    m_pMenu = nullptr;
    m_pNetNode = nullptr;
    m_pVipEnter = nullptr;
    m_pBtnChat = nullptr;
    m_pCountDownNode = nullptr;
    m_pCountDownLabel = nullptr;
    // The timer is gone too. A value left above zero would make SetGameStartTime ignore the next
    // countdown.
    m_iCountDown = 0;
}

void QZA_GameTopLayer::OnBtnGameChat(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
    if (m_pMenu)
        m_pMenu->ShowMenu(false);
    if (m_pCallBack)
        m_pCallBack->CallBackClosePlayerDetails();
    if (m_pBtnChat)
        if (eng::Node* tips = m_pBtnChat->getChildByName("GameChatTips"))
            tips->removeFromParent();
    // The button works as a toggle: a press with the panel open closes it and opens nothing.
    if (getChildByName(QZA_GameChat::kName)) {
        CloseChatFaceUI();
        return;
    }
    QZA_GameChat* chat = QZA_GameChat::create(GameViewBase::m_GlobalInfo.m_iEnterGameID);
    chat->SetCallBack(m_pCallBack);
    addChild(chat, kChatZOrder);
    if (m_pCallBack) {
        m_pCallBack->CallBackClosePlayerDetails();
        m_pCallBack->CallbackClickChat();
    }
}

void QZA_GameTopLayer::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    if (m_pMenu)
        m_pMenu->ShowMenu(false);
    if (m_pCallBack)
        m_pCallBack->CallBackClosePlayerDetails();
    CloseChatFaceUI();
}

void QZA_GameTopLayer::ShowMenu(bool show)
{
    if (m_pMenu)
        m_pMenu->ShowMenu(show);
    if (m_pCallBack)
        m_pCallBack->CallBackClosePlayerDetails();
}

void QZA_GameTopLayer::CloseChatFaceUI()
{
    // Looked up by name rather than through a stored pointer, because the panel also removes
    // itself after a tap on an entry.
    if (eng::Node* chat = getChildByName(QZA_GameChat::kName))
        chat->removeFromParent();
}

void QZA_GameTopLayer::RemoveCountDown()
{
    // The label is a child of this node and goes with it, so both pointers are cleared together.
    if (m_pCountDownNode)
        m_pCountDownNode->removeFromParent();
    m_pCountDownNode = nullptr;
    m_pCountDownLabel = nullptr;
}

void QZA_GameTopLayer::ShowCountDown(int seconds)
{
    AudioMgr::getInstance()->playEffect(kBeep);
    // Overwrites the pointer, so an earlier display must have been removed first, as
    // SetGameStartTime does.
    m_pCountDownNode = eng::Node::create();
    m_pCountDownNode->setName("nodeCountDown");
    m_pCountDownNode->setPosition(m_Centre + eng::Vec2(0, 20));
    addChild(m_pCountDownNode);
    if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("game_common_match_bg.png")) {
        background->setPosition(0, -5);
        m_pCountDownNode->addChild(background);
        if (eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("game_common_match_bar.png")) {
            const eng::Size size = background->getContentSize();
            bar->setName("imgBar");
            bar->setPosition(size.width / 2, size.height / 2);
            // One full turn per second: 5 seconds give 1800 degrees over 5 s.
            bar->runAction(eng::RotateBy::create(static_cast<float>(seconds), 360.0f * static_cast<float>(seconds)));
            background->addChild(bar);
        }
    }
    m_pCountDownLabel = eng::Label::createWithBitmapFont(kCountDownFont, BaseGlobal::GetMonyString(seconds, 3, false));
    if (m_pCountDownLabel) {
        m_pCountDownLabel->setPosition(0, -7);
        m_pCountDownNode->addChild(m_pCountDownLabel, 10);
    }
}

void QZA_GameTopLayer::SetGameStartTime(int seconds)
{
    // A running countdown is not restarted by another positive value. Zero or less always passes
    // and stops it without reporting a game start.
    if (seconds >= 1 && m_iCountDown > 0)
        return;
    m_iCountDown = seconds;
    RemoveCountDown();
    KillTimer(kCountDownTimer);
    if (m_iCountDown < 1)
        return;
    SetTimer(kCountDownTimer, 1, 0);
    if (m_iCountDown >= kShownFrom)
        ShowCountDown(m_iCountDown);
}

void QZA_GameTopLayer::OnTimer(int id)
{
    eng::log("QZA_GameTopLayer::OnTimer %d", id);
    if (id != kCountDownTimer) {
        BaseView::OnTimer(id);
        return;
    }
    --m_iCountDown;
    if (m_iCountDown > 0) {
        // Without a display, as for a start value of 2, the count goes on silently.
        if (m_pCountDownLabel && m_pCountDownLabel->isRunning()) {
            m_pCountDownLabel->setString(BaseGlobal::GetMonyString(m_iCountDown, 3, false));
            AudioMgr::getInstance()->playEffect(kBeep);
        }
        return;
    }
    // A start value of 5 shows 5, then 4 to 1 on four ticks, and gets here on the fifth.
    KillTimer(kCountDownTimer);
    RemoveCountDown();
    // Called last, with the timer stopped and the count at zero, so the callback can start a new
    // countdown at once.
    if (m_pCallBack)
        m_pCallBack->CallBackGameStart();
}

void QZA_GameTopLayer::ShowChatBtn(bool show)
{
    if (m_pBtnChat && m_pBtnChat->isRunning())
        m_pBtnChat->setVisible(show && !m_bHideChat);
}

void QZA_GameTopLayer::ShowMenuBtn(bool show)
{
    if (m_pMenu)
        m_pMenu->setVisible(show);
}

void QZA_GameTopLayer::ShowNetNode(bool show)
{
    if (m_pNetNode)
        m_pNetNode->setVisible(show && !m_bHideNet);
}

void QZA_GameTopLayer::UpdateNetDelay(int ms)
{
    if (!m_pNetNode)
        return;
    // Each new delay shows the icon again, even after ShowNetNode(false); only m_bHideNet prevents
    // that. The value is passed on in either case.
    if (!m_bHideNet)
        m_pNetNode->setVisible(true);
    m_pNetNode->UpdateDelayTime(ms);
}

void QZA_GameTopLayer::SetChatCoolDown()
{
    if (!m_pBtnChat)
        return;
    SkeletonAnimationExtends* wait =
        SkeletonAnimationExtends::createWithBinaryFile(kCoolDownSkeleton, kCoolDownAtlas, 1, true);
    if (!wait || !wait->setAnimation(0, "wait", false))
        return; // without the animation nothing would give the button back
    wait->setName("chatCoolDown");
    wait->setPosition(m_pBtnChat->getPosition());
    addChild(wait, kChatZOrder - 1);
    // Disabled only once the animation has started, since its end is what enables the button
    // again.
    m_pBtnChat->setTouchEnabled(false);
    // The listener holds a counted reference, so the button still exists when the animation
    // completes, even if onExit has dropped m_pBtnChat.
    eng::RefPtr<eng::ui::Button> button(m_pBtnChat);
    wait->setCompleteListener([button](eng::spine::TrackEntry*) { button->setTouchEnabled(true); });
}

void QZA_GameTopLayer::ShowVipEnterPop(QZA_PlayerNode* player)
{
    if (m_pVipEnter)
        m_pVipEnter->InsertAniInfo(player);
}
