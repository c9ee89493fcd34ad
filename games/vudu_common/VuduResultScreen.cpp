/*
 * Runs the result screen of a finished game: the win or defeat look, the skeleton effects, the
 * countdown to the next game and the bingo and exchange buttons. showOnlineResult leads the way:
 * it derives m_bWin from the own coin change, prepares nodes and spines, applies the look, fills
 * the panels and starts the entry animation. Nodes and spines are kept as pointers that may be
 * null, so the steps check them before use. The screen leaves through the game callback: the
 * countdown and the again button both end in onClickAgain, while exit and exchange quit the game.
 */
#include "games/vudu_common/VuduResultScreen.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduResultText.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_common {

// The win and defeat lists are parallel, four entries each. The last two entries are equal in
// both, so only the first two change with the outcome.
const std::vector<eng::Color3B> VuduResultScreen::m_vcOLWinColor = {
    {141, 34, 15}, {128, 28, 11}, {217, 33, 25}, {64, 104, 214}};
const std::vector<eng::Color3B> VuduResultScreen::m_vcOLLoseColor = {
    {22, 55, 138}, {22, 55, 138}, {217, 33, 25}, {64, 104, 214}};

namespace {

constexpr float kCountTxtX = 173;

using ui::child;
using ui::showNode;
using ui::showFrame;

using ui::childAs;

// Expects an existing node. It stays fully transparent for a second and then fades in over a sixth
// of a second.
void fadeInLater(eng::Node* node)
{
    node->setOpacity(0);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeIn::create(1.0f / 6)));
}

} // namespace

VuduResultScreen::VuduResultScreen(int gameId, const char* layout, const char* ownSheet) : m_iGameId(gameId)
{
    init();
    // Both looks are loaded because the outcome is not known before showOnlineResult. The sheets
    // come before the layout, so their frames are already there when it is built.
    AddPlist(kWinSheet);
    AddPlist(kLoseSheet);
    if (ownSheet)
        AddPlist(ownSheet);
    loadCsb(layout);
}

eng::Node* VuduResultScreen::FindNode(const std::string& name) const { return ui::findNode(m_pRootNode, name); }

void VuduResultScreen::sendLog(const char* event, int value) const
{
    HttpMgr::getInstance()->SendBehaviourLog(event, 202, m_iGameId, value, 0, "", "", "", "", "");
}

void VuduResultScreen::onExit()
{
    // An open bingo window is a child of this screen, found by its name. A registered close
    // service takes care of it; without one the node is simply removed.
    if (eng::Node* bingo = getChildByName(kBingoName)) {
        if (GameLobbyServices::Get().closeBingo)
            GameLobbyServices::Get().closeBingo(bingo);
        else
            bingo->removeFromParent();
    }
    BaseView::onExit();
}

void VuduResultScreen::showOnlineResult()
{
    const int64_t change = findOwnChange();
    // Only a gain counts as a win. A change of 500 is logged as 1, a loss of 300 as 0, and an even
    // result of 0 as 2 although it gets the defeat look. m_bWin has to be set before the steps
    // below, as voice and animations read it.
    m_bWin = change >= 1;
    initOlineUI();
    // Needs the parent nodes to be found already, because createSpine gives null for a missing
    // parent.
    initSpineNode();
    sendLog("over_result", m_bWin ? 1 : change == 0 ? 2 : 0);
    if (m_bWin)
        initOLWinStyle();
    else
        initOLLoseStyle();
    playResultVoice();
    fillOnlinePanels();
    showExitButton();
    showNode(m_pBtnAgain, true);
    if (m_bAutoContinue)
        startCountdown();
    else
        stopCountdown();
    showDetailButton();
    playCommonEnterAni();
    onOnlineResultShown();
}

void VuduResultScreen::findCommonNodes()
{
    m_pLeftBg = child(m_pImgCenter, "vuduLeftBg");
    m_pImgRole = childAs<eng::ui::ImageView>(m_pLeftBg, "imgRole");
    m_pImgDescLine = childAs<eng::ui::ImageView>(m_pLeftBg, "imgDescLIne");
    // Makes both images take the size of their picture, so they fit again when
    // applyBackgroundStyle swaps the frame.
    for (eng::ui::ImageView* image : {m_pImgRole, m_pImgDescLine})
        if (image)
            image->ignoreContentAdaptWithSize(true);
    m_pRightBg = child(m_pImgCenter, "vuduRightBg");
    m_pRightBottomBg = child(m_pRightBg, "vuduRightBottomBg");
    m_pTitleHolder = child(m_pImgCenter, "nodeTitleSpine");
    m_pLightBg = child(m_pImgCenter, "vuduLightBg");
    m_pLeftLightNode = child(m_pImgLeftTop, "nodeLeftLight");
    m_pRightLightNode = child(m_pImgRightTop, "nodeRightLight");
    m_pBtnAgain = childAs<eng::ui::Button>(m_pImgCenter, "btnPlayAgain");
    m_pCountLabel = childAs<eng::ui::TextBMFont>(child(m_pBtnAgain, "sprCountTime"), "fntCountTime");
    m_pBtnExit = childAs<eng::ui::Button>(m_pImgRightTop, "btnExit");
    if (m_pBtnAgain)
        m_pBtnAgain->addClickEventListener([this](eng::Ref* sender) { onClickAgain(sender); });
}

void VuduResultScreen::showEnterAni()
{
    // Starts transparent and sits behind the layout; the fade to 180 lasts 2/15 of a second, the
    // same time playCommonSpines waits before the glows.
    m_pDimLayer = ui::createDimLayer("dimLayer", 0);
    addChild(m_pDimLayer, -1);
    m_pDimLayer->runAction(eng::FadeTo::create(2.0f / 15, 180));
}

void VuduResultScreen::playResultVoice()
{
    char voice[48];
    // Picks voice 1 or 2 at random; the outcome only changes the file name around the number.
    std::snprintf(voice, sizeof(voice), m_bWin ? "voice_vudu_win%d.mp3" : "voice_vudu_lose%d.mp3", std::rand() % 2 + 1);
    AudioMgr::getInstance()->playVoiceEffect(voice);
}

void VuduResultScreen::showExitButton()
{
    if (!m_pBtnExit)
        return;
    m_pBtnExit->setVisible(true);
    m_pBtnExit->addClickEventListener([this](eng::Ref* sender) { onBtnClickReturn(sender); });
}

// ---------------------------------------------------------------- looks and skeletons

void VuduResultScreen::applyBackgroundStyle(bool win, const std::string& rightBackground)
{
    // A defeat turns "bg.png" into "Vudu_Fail_bg.png". rightBackground is likewise just the end of
    // a name and must come without the prefix.
    const std::string prefix = win ? "Vudu_Victory_" : "Vudu_Fail_";
    showFrame(m_pLeftBg, prefix + "bg.png");
    showFrame(m_pRightBottomBg, prefix + "bg03.png");
    showFrame(m_pImgRole, prefix + "role.png");
    showFrame(m_pImgDescLine, prefix + "line.png");
    showFrame(m_pRightBg, prefix + rightBackground);
    showFrame(m_pLightBg, prefix + "light01.png");
    showNode(m_pLeftLightNode, win);
    showNode(m_pRightLightNode, win);
}

SkeletonAnimationExtends* VuduResultScreen::createSpine(eng::Node* parent, const eng::Vec2& position)
{
    if (!parent)
        return nullptr;
    SkeletonAnimationExtends* spine = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, false);
    if (!spine)
        return nullptr;
    spine->setPosition(position);
    // Kept hidden until playCommonSpines or playLightAni has set an animation, so no idle pose
    // shows up before.
    spine->setVisible(false);
    parent->addChild(spine);
    return spine;
}

void VuduResultScreen::initSpineNode()
{
    const eng::Vec2 glow(0, 25);
    // Each spine is created only while its pointer is null, so a repeated call adds no second copy
    // but tries again where a parent was missing before.
    if (!m_pTitleSpine)
        m_pTitleSpine = createSpine(m_pTitleHolder, eng::Vec2(0, 0));
    if (!m_pGlowSpine)
        m_pGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pLeftGlowSpine)
        m_pLeftGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pRightGlowSpine)
        m_pRightGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pBurstSpine)
        m_pBurstSpine = createSpine(m_pImgCenter, glow);
    if (!m_pRightLightSpine)
        m_pRightLightSpine = createSpine(m_pRightLightNode, eng::Vec2(94, 0));
    if (!m_pLeftLightSpine) {
        m_pLeftLightSpine = createSpine(m_pLeftLightNode, eng::Vec2(94, 0));
        // Both corner lights use the same skeleton and offset; flipping the holder mirrors the
        // left one.
        if (m_pLeftLightNode)
            m_pLeftLightNode->setScaleX(-1);
    }
    autoFixWidth();
}

void VuduResultScreen::autoFixWidth()
{
    // Shrinks the centre on narrow windows and leaves wide ones alone: three quarters of
    // kWideWindow gives a scale of 0.75. The scale is set, not multiplied, so repeated calls do
    // not add up.
    const float width = eng::Director::getInstance()->getWinSize().width;
    if (m_pImgCenter && width < kWideWindow)
        m_pImgCenter->setScale(width / kWideWindow);
}

void VuduResultScreen::playLayoutTimeline(const std::string& layout)
{
    if (!m_pRootNode)
        return;
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(layout)) {
        m_pRootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void VuduResultScreen::playCommonSpines(const std::string& title)
{
    if (m_pTitleSpine) {
        m_pTitleSpine->clearTracks();
        // The title plays once, then the animation of the same name with "2" added loops on the
        // same track.
        m_pTitleSpine->setAnimation(0, title, false);
        m_pTitleSpine->addAnimation(0, title + "2", true);
        m_pTitleSpine->setVisible(true);
    }
    if (m_bWin) {
        for (SkeletonAnimationExtends* light : {m_pLeftLightSpine, m_pRightLightSpine}) {
            if (!light)
                continue;
            light->setAnimation(0, "deng", false);
            light->setVisible(true);
        }
    }
    if (m_pBurstSpine) {
        m_pBurstSpine->clearTracks();
        m_pBurstSpine->setAnimation(0, m_bWin ? "victory_Up" : "fail_Up", false);
        m_pBurstSpine->setVisible(true);
    }
    // The delayed call is an action of this node and ends with it, so the captured pointer stays
    // valid when it fires.
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0f / 15),
                                    eng::CallFunc::create([this]() { playLightAni(); })));
}

void VuduResultScreen::playLightAni()
{
    const std::string look = m_bWin ? "victory_g" : "fail_g";
    // A win plays "victory_g", "victory_g_L" and "victory_g_R". Only the middle glow loops; the
    // side glows play once.
    const std::pair<SkeletonAnimationExtends*, std::string> glows[] = {
        {m_pGlowSpine, look}, {m_pLeftGlowSpine, look + "_L"}, {m_pRightGlowSpine, look + "_R"}};
    for (const auto& glow : glows) {
        if (!glow.first)
            continue;
        glow.first->clearTracks();
        glow.first->setAnimation(0, glow.second, glow.first == m_pGlowSpine);
        glow.first->setVisible(true);
    }
}

// ---------------------------------------------------------------- bingo and exchange

void VuduResultScreen::initBingoButton()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    m_pBtnBingo = eng::ui::Button::create("images/null.png", "", "");
    m_pBtnBingo->setName(kBingoButtonName);
    m_pBtnBingo->setScale9Enabled(true);
    m_pBtnBingo->setContentSize(eng::Size(76, 76));
    m_pBtnBingo->setPressedActionEnabled(true);
    m_pBtnBingo->setTitleText("");
    m_pBtnBingo->setPosition(eng::Vec2(-81, 70));
    m_pBtnBingo->addClickEventListener([this](eng::Ref* sender) { onClickBingo(sender); });
    if (m_pImgRightBottom)
        m_pImgRightBottom->addChild(m_pBtnBingo);
    else
        addChild(m_pBtnBingo);
    if (auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_bingo.skel",
                                                                     "lobby/bingo/eff_spine_a_bingo.atlas", 1, false)) {
        spine->setPosition(eng::Vec2(40, 42));
        spine->setAnimation(0, "bingo", true);
        m_pBtnBingo->addChild(spine, -1);
    }
    m_pBingoRedPoint = QZ_CommonRedPoint::create(-1, user->IfShowBingoRedPoint());
    m_pBingoRedPoint->setPosition(eng::Vec2(74, 68));
    m_pBtnBingo->addChild(m_pBingoRedPoint);
    if (eng::Sprite* icon = eng::Sprite::create("images/lobby_main/lobby_icon_bingo.png")) {
        icon->setPosition(eng::Vec2(40, m_fBingoIconY));
        m_pBtnBingo->addChild(icon);
    }
    m_pBtnBingo->setVisible(user->m_iBingoSwitch == 1);
    fadeInLater(m_pBtnBingo);
    // A red point opens bingo without a click. m_bBingoAuto then holds back the daily task event
    // below, and onBingoClosed sends it instead; without the automatic opening the event goes out
    // right here.
    if (user->IfShowBingoRedPoint()) {
        onClickBingo(m_pBtnBingo);
        m_bBingoAuto = true;
    }
    if (user->HasCompletedDailyTask(m_iGameId) && !m_bBingoAuto && m_pCallBack)
        m_pCallBack->CallBackCommEvent(1, 0, 0, 0, 0, 0);
}

void VuduResultScreen::onClickBingo(eng::Ref*)
{
    // Otherwise the countdown could start the next game while bingo is open. onBingoClosed does
    // not start it again.
    stopCountdown();
    UserInfoModel* user = UserInfoModel::getInstance();
    // The table's player record and the user model each hold the balance. It is copied to the
    // model before bingo opens and back to the record in onBingoClosed, so changes made to the
    // model meanwhile reach the table.
    if (QZA_PlayerNode* self = ResultTable()->GetClientPlayer(1)) {
        user->m_lCoins = self->lCoins;
        user->m_iVoucher = SaturatingCast<int32_t>(self->lVouchers);

    }
    HttpMgr::getInstance()->SendBehaviourLog("bingo_pop", 26, 999, 1, 0, "", "", "", "", "");
    AudioMgr::getInstance()->playButton(1);
    if (GameLobbyServices::Get().openBingo)
        GameLobbyServices::Get().openBingo(this, [this]() { onBingoClosed(); });
}

void VuduResultScreen::onBingoClosed()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    if (QZA_PlayerNode* self = ResultTable()->GetClientPlayer(1)) {
        self->lCoins = user->m_lCoins;
        self->lVouchers = user->m_iVoucher;
    }
    if (m_pBingoRedPoint)
        m_pBingoRedPoint->setRedPointActive(user->IfShowBingoRedPoint());
    if (user->HasCompletedDailyTask(m_iGameId) && m_bBingoAuto) {
        // Cleared before the callback, so one automatic opening sends the event once.
        m_bBingoAuto = false;
        if (m_pCallBack)
            m_pCallBack->CallBackCommEvent(1, 0, 0, 0, 0, 0);
    }
}

void VuduResultScreen::initExchangeButton()
{
    auto* button = childAs<eng::ui::Button>(m_pImgLeftBottom, "btnExchange");
    if (!button)
        return;
    if (!GameConfModel::getInstance()->GetGameConfFlag(3)) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    button->addClickEventListener([this](eng::Ref* sender) { onClickExchange(sender); });
    button->setPressedActionEnabled(true);
    button->setZoomScale(0);
    // Lifts the word above the spine, which is added below with the default order 0.
    if (eng::Node* word = button->getChildByName("imgWord"))
        word->setLocalZOrder(1);
    if (auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/icon/eff_spine_a_exchange.skel",
                                                                     "lobby/icon/eff_spine_a_exchange.atlas", 1, false)) {
        spine->setPosition(eng::Vec2(43, 42));
        spine->setAnimation(0, "exchange", true);
        button->addChild(spine);
    }
    fadeInLater(button);
    const int threshold = GameConfModel::getInstance()->m_iVoucherThreshold;
    const int vouchers = UserInfoModel::getInstance()->m_iVoucher;
    auto* tip = childAs<eng::ui::ImageView>(button, "Image_1");
    auto* text = childAs<eng::ui::Text>(tip, "Text_1");
    // The text is written only while vouchers are short: with a threshold of 100 and 70 vouchers
    // it asks for 30 more.
    if (vouchers >= threshold || !tip || !text)
        return;
    char line[128];
    std::snprintf(line, sizeof(line), "Win %d more vouchers to start \n earning! Keep going!", threshold - vouchers);
    text->setFontName("arial");
    text->setString(line);
    // With the anchor in the lower left corner the tip grows to the right. Its width is taken
    // after font and text are set: a text 260 wide gives a tip of 300.
    tip->setAnchorPoint(eng::Vec2(0, 0));
    tip->setContentSize(eng::Size(text->getContentSize().width + 40, 101));
    tip->setPosition(eng::Vec2(105, -12));
}

// ---------------------------------------------------------------- countdown and buttons

void VuduResultScreen::startCountdown()
{
    // The full count is written now, because the first tick comes a second later and already shows
    // one less.
    m_iCountdown = kCountdownSeconds;
    if (m_pCountLabel)
        m_pCountLabel->setString(BaseFunc::GetMoneyString(m_iCountdown, 0, false, ','));
    SetTimer(kCountdownTimer, 1.0f, -1);
}

void VuduResultScreen::stopCountdown()
{
    // Also called when no countdown was started, to give the button its plain look: number and
    // backing hidden, caption moved to kCountTxtX.
    KillTimer(kCountdownTimer);
    showNode(m_pCountLabel, false);
    showNode(child(m_pBtnAgain, "sprCountTime"), false);
    if (eng::Node* txt = child(m_pBtnAgain, "txt"))
        txt->setPositionX(kCountTxtX);
}

void VuduResultScreen::OnTimer(int id)
{
    if (id != kCountdownTimer)
        return;
    --m_iCountdown;
    if (m_pCountLabel)
        m_pCountLabel->setString(BaseFunc::GetMoneyString(m_iCountdown, 0, false, ','));
    if (m_iCountdown <= 0) {
        // The timer ends before the click is simulated, so no further tick can follow. With 1
        // second left, this tick writes 0 and continues.
        KillTimer(kCountdownTimer);
        onClickAgain(m_pBtnAgain);
    }
}

void VuduResultScreen::onClickAgain(eng::Ref*)
{
    // Drops a second trigger in the same or the next frame, such as a click that meets the end of
    // the countdown. After a continue in frame 100, calls in frames 100 and 101 are ignored and
    // one in frame 102 counts again.
    const uint64_t frame = eng::Director::getInstance()->getTotalFrames();
    if (m_bContinued && frame <= m_uContinueFrame + 1)
        return;
    m_bContinued = true;
    m_uContinueFrame = frame;
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_again", 0);
    if (m_pCallBack)
        m_pCallBack->CallBackContinue();
}

void VuduResultScreen::onBtnClickReturn(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_exit", 0);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void VuduResultScreen::onClickExchange(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The optional exchange hook runs before the game is asked to quit, while this screen is still
    // in place.
    if (GameLobbyServices::Get().setExchangeEventAuto)
        GameLobbyServices::Get().setExchangeEventAuto();
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

} // namespace ns_vudu_common
