/*
 * Builds the lobby screen, decides which window pops up by itself and routes taps on the game
 * buttons into games, room lists or offers. onEnter fills the panels and starts the chain timer;
 * its tick runs JudgeAutoLobbyEvent, which picks at most one event code and hands it to
 * LobbyLogic. The chain's memory is spread over the static event marks, m_iAutoEventCount and the
 * last-shown times in LobbyLogic and LobbyServices. Widgets are looked up by name in the loaded
 * layout, and a missing one mostly just leaves its part out.
 */
#include "lobby/shell/LobbyLayer.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyGuideGW.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyRollNotice.h"
#include "scene/GameScene.h"
#include "scene/GameViewBase.h"
#include "scene/QZSpineCache.h"
#include "scene/VexaUserIcon.h"

// Indexed by event code and static, so the marks outlive a single lobby object. Entries 4, 5, 6, 7
// and 18 are set to 1 once their event was chosen. Entries 9, 10 and 12 work the other way round:
// 1 asks for the event, and choosing it clears the mark.
int32_t LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kEventMarks] = {};
bool LobbyLayer::m_bSurveyOpened = false;

namespace {
constexpr int kSignInterval = 901;
constexpr float kMaxWidth = 1680;
constexpr float kColumnStep = 238;
constexpr int kGameTextDaysLeft = 595;
constexpr int kGameTextServerList = 596;
constexpr int kGameTextLocked = 600;

// Gives null for a null parent, a missing child and a child of another type alike, so lookups can
// be chained and need one test at the end.
template <typename T>
T* widgetOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// min(window width, 1680).
float lobbyWidth() { return std::min(eng::Director::getInstance()->getWinSize().width, kMaxWidth); }

std::string format(const char* pattern, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Puts the number in place of the first "%d" of a text line (the line is data, not a format).
std::string withNumber(const std::string& line, int number)
{
    std::string text = line;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

std::string gameText(int index)
{
    const char* text = QZGameBaseText::GetText(index);
    return text ? text : "";
}

void toast(const std::string& text) { BaseLogic::getInstance()->ShowToast(text); }

// The ids of a stored list "100,104"; items that are not numbers are skipped.
std::vector<int> parseIds(const std::string& list)
{
    std::vector<int> ids;
    std::stringstream in(list);
    std::string item;
    // Empty items are dropped as well: "100,,x4,104" gives 100 and 104.
    while (std::getline(in, item, ','))
        if (!item.empty() && item.find_first_not_of("0123456789-") == std::string::npos)
            ids.push_back(std::atoi(item.c_str()));
    return ids;
}

// Writes the form that parseIds reads: 100 and 104 become "100,104", and an empty list becomes an
// empty string.
std::string joinIds(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

bool hasIconFrame(int gameId)
{
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(format("lobby_game_icon_%d.png", gameId)) !=
           nullptr;
}

// A game is locked only while both limits are missed, so enough days or enough level opens it.
// With limits of 3 days and level 5, a player on day 1 with level 5 may enter, and one with level
// 4 may not.
bool isLocked(const GameInfoClient& game)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    return user->GetRegDays() < game.iRegDayLimit && user->m_fLevel < static_cast<float>(game.iLevelLimit);
}

// Betting games: no room list, the lobby controller connects them.
void enterBettingGame(eng::Ref* sender, int gameId)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    BaseFunc::getInstance()->BlockUI(10);
    LobbyLogic::getInstance()->EnterBGame(gameId, 0, 0, false);
}

// A skeleton of the lobby's cache on a button, looping `idle`.
eng::spine::SkeletonAnimation* addLockSkeleton(eng::Node* button)
{
    eng::spine::SkeletonAnimation* lock =
        QZSpineCache::GetInstance()->getSpine("lobby/eff_spine_a_lock.atlas", "lobby/eff_spine_a_lock.skel");
    if (!lock)
        return nullptr;
    // showLockNotice finds the lock by this name to play its animation. Order 10 keeps the lock
    // above the notice's mask, which is added at 9.
    lock->setName("pAniLock");
    lock->setPosition(208, 195);
    button->addChild(lock, 10);
    lock->setAnimation(0, "idle", true);
    return lock;
}
constexpr int kShortInterval = 301;
constexpr int kExchangeAgent = 10180112;

int32_t* marks() { return LobbyLayer::m_iIFLobbyEventAuto; }
int flag(int bit) { return GameConfModel::getInstance()->GetGameConfFlag(bit); }
int playerFlag(int bit) { return UserInfoModel::getInstance()->GetFlagOne(bit); }

// The player's id is part of the key, so each account on a device gets the password guide once.
std::string passwordGuideKey()
{
    return std::to_string(UserInfoModel::getInstance()->m_iUserID) + "_SHOW_PASSWORD_GUIDE";
}

// Rules 1 to 7: the windows that come before the optional ones; 0 when none applies.
int judgeLeadingEvent(LobbyLayer& lobby)
{
    // The first rule that matches wins, so the order of the tests is the priority of the windows.
    // Several rules change marks or settings as they return, which means a call uses the event up
    // and must not be made just to look.
    UserInfoModel* user = UserInfoModel::getInstance();
    LobbyLogic* logic = LobbyLogic::getInstance();
    eng::Settings* settings = eng::Settings::getInstance();
    if (user->m_iAccountState == 3 && marks()[4] == 0) {
        marks()[4] = 1;
        return 4;
    }
    // Choosing this event records nothing here; it comes up again until the stored value, the
    // referrer or another of its conditions changes.
    if (logic->GetUserLocalDefaultInfoInt("SHOW_KOL_INVITE", 0) == 0 && user->m_iReferrerID == 0 && flag(10) &&
        !QZOsApiBase::current()->GetSpreaderCode().empty())
        return 20;
    if (BaseLogic::getInstance()->GetAgentType() == kExchangeAgent &&
        logic->GetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE", 0) == 0 && flag(3))
        return 102;
    if (flag(3) && marks()[12] == 1) {
        marks()[12] = 0;
        // A count of 2 shuts out the optional windows and the bull list in later rounds, since
        // judgeLaterEvent allows them up to a count of 1.
        lobby.m_iAutoEventCount = 2;
        return 12;
    }
    // The password guide takes two rounds: this one returns 9 and sets mark 10, and a later round
    // finds that mark and returns 10. The stored flag is flushed at once so that the guide does
    // not repeat after a restart.
    if (playerFlag(2) == 0 && marks()[9] == 1 && !settings->getBoolForKey(passwordGuideKey(), false) &&
        user->m_iAllGameNum >= 5) {
        marks()[9] = 0;
        marks()[10] = 1;
        settings->setBoolForKey(passwordGuideKey(), true);
        settings->flush();
        return 9;
    }
    if (marks()[10] == 1) {
        marks()[10] = 0;
        return 10;
    }
    if (logic->judgeReliefMoneyStatus(1) == 0) {
        BaseFunc::getInstance()->BlockUI(10);
        logic->m_iLobbyReliefMark = 1;
        return 22;
    }
    return 0;
}

// Rule 8: the first optional window that is due; 0 when none.
int judgeOptionalEvent(const LobbyLayer& lobby, int now)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    LobbyLogic* logic = LobbyLogic::getInstance();
    LobbyServices& services = LobbyServices::Get();
    // The first showing ignores the interval because mark 7 is still 0. After that, 901 seconds
    // must have passed since the last sign-in window, whose time is read here but not set.
    if (user->HasSignInAward() && flag(9) && (marks()[7] == 0 || now - logic->m_iLastSignShowTime >= kSignInterval)) {
        marks()[7] = 1;
        return 7;
    }
    if (!user->m_bSigninTurntableUsed && !user->m_vcSigninRewardType.empty() && marks()[18] == 0 && flag(7)) {
        marks()[18] = 1;
        return 18;
    }
    if ((playerFlag(1) || user->HasCompletedDailyTask(-1)) && user->GetDailyTaskUnlockDays() >= 0 &&
        now - services.iLastDailyTaskAutoShowTime >= kShortInterval) {
        // The time is taken when the event is chosen, so the next 300 seconds are blocked even if
        // the window does not open. The invite and bingo rules below only read their times.
        services.iLastDailyTaskAutoShowTime = now;
        return 21;
    }
    if (user->IfAutoShowInviteActLayer() && lobby.IsInviteButtonVisible() &&
        now - logic->m_iLastInviteShowTime >= kShortInterval)
        return 16;
    if (user->m_iBingoSwitch == 1 && (playerFlag(1) || user->IfShowBingoRedPoint()) &&
        now - logic->m_iLastBingoShowTime >= kShortInterval)
        return 8;
    return 0;
}

// Rules 8 to 10.
int judgeLaterEvent(LobbyLayer& lobby)
{
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    LobbyServices& services = LobbyServices::Get();
    // At most two counted windows appear in a row. Starting from 0, the first raises the count to
    // 1 and the second to 2, after which just the bankrupt gift below can still come up.
    if (lobby.m_iAutoEventCount <= 1) {
        if (const int code = judgeOptionalEvent(lobby, now)) {
            ++lobby.m_iAutoEventCount;
            return code;
        }
        // onEnter clears mark 5, so the bull list can return on a new visit to the lobby, but not
        // within 300 seconds of the last one.
        if (services.ifShowPopBullListLayer && services.ifShowPopBullListLayer() && marks()[5] == 0 &&
            now - services.iLastBullShowTime >= kShortInterval) {
            marks()[5] = 1;
            ++lobby.m_iAutoEventCount;
            services.iLastBullShowTime = now;
            return 5;
        }
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    // While a bankrupt gift is already on screen the chain stops here, so a second one is not put
    // on top.
    if (user->IsShowingBrankruptGift())
        return 0;
    if (user->CanBuyBrankruptGift() && marks()[6] == 0) {
        marks()[6] = 1;
        return 6;
    }
    return 0;
}
} // namespace

LobbyLayer::LobbyLayer() : BaseView(true)
{
    init();
    loadCsb(kLayout);
    initBaseInfo();
}

// Runs from the constructor, before onEnter looks the widgets up. m_bSurveyOpened is static, so
// creating a new lobby resets it as well.
void LobbyLayer::initBaseInfo()
{
    m_pMoreFun = nullptr;
    m_pTxtCoinNum = nullptr;
    m_pUserIcon = nullptr;
    m_pTxtLotteryNum = nullptr;
    m_bSurveyOpened = false;
}

LobbyLayer::~LobbyLayer()
{
    // A newer lobby may have registered itself before this one is destroyed, so the pointer is
    // cleared only if it still names this object. The hasInstance test keeps the destructor from
    // creating the controller again.
    if (LobbyLogic::hasInstance() && LobbyLogic::getInstance()->m_pLobbyLayer == this)
        LobbyLogic::getInstance()->m_pLobbyLayer = nullptr;
}

void LobbyLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyLayer::onEnter()
{
    FormatLog("onEnter");
    LobbyLogic* logic = LobbyLogic::getInstance();
    logic->m_pLobbyLayer = this;
    m_bAutoEventStarted = false;
    ViewData data;
    data.m_bMainView = true;
    data.m_pView = this;
    data.m_strName = "LobbyLayer";
    BaseView::onEnter(data);
    // The constructor has already loaded the layout; it is loaded again only when the root node is
    // gone.
    if (!m_pRootNode)
        loadCsb(kLayout);

    // The sheets must be in the frame cache before initGameButtons runs, because hasIconFrame
    // looks there and a game whose icon is not found gets no button.
    for (const char* sheet : {"images/lobby_game_icon.plist", "images/lobby_rule.plist", "images/lobby_profile.plist",
                              "images/lobby_main.plist"})
        AddPlist(sheet);
    if (auto* bg = widgetOf<eng::ui::ImageView>(m_pRootNode, "imgBg"))
        BaseFunc::ChangeImageByDownloadRes(bg, "lobby_bg.jpg");
    if (auto* mask = widgetOf<eng::ui::ImageView>(m_pImgCenter, "lobby_bg_mask_1"))
        BaseFunc::ChangeImageByDownloadRes(mask, "lobby_bg_mask.png");
    if (m_pImgCenterTop) {
        auto* notice = new LobbyRollNotice();
        notice->setPosition(0, -120);
        m_pImgCenterTop->addChild(notice);
        // The parent holds its own reference after addChild, so the one from new is given back
        // here.
        notice->release();
    }
    LobbyLogic::BehaviourLog("lobby_in", 2, 0, 0);
    if (m_pImgLeftBottom)
        m_pImgLeftBottom->setPositionX(m_pImgLeftBottom->getPositionX() + (lobbyWidth() - kMaxWidth) * 0.25f);

    initPersonInfo();
    initBottomBtns();
    initBaseFuncInfo();
    initSpine();
    initGameButtons();
    m_iIFLobbyEventAuto[5] = 0;

    initBigPrizeBull();
    // The mask is created once and reused on later entries. It takes the taps while the chain is
    // being decided, and JudgeAutoLobbyEvent hides it again.
    if (!m_pMaskLayout) {
        m_pMaskLayout = eng::ui::Layout::create();
        m_pMaskLayout->setName("maskLayout");
        m_pMaskLayout->setTouchEnabled(true);
        addChild(m_pMaskLayout);
    }
    m_pMaskLayout->setContentSize(eng::Director::getInstance()->getWinSize());
    m_pMaskLayout->setVisible(true);
    if (m_pRootNode)
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
            m_pRootNode->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
        }

    addEventListeners();
    ShowSmallRank();
    const LobbyServices& lobby = LobbyServices::Get();
    if (lobby.hasChatLogined && lobby.hasChatLogined()) {
        ShowSmallChat(1.0f / 6);
        CallSlot(lobby.sendChatMyselfOnline, kChatLobbyLocation, 0, true);
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    if (user->m_iWorldChatSwitch == 1)
        SetTimer(kChatTimer, kChatRetrySeconds, -1);
    // If AutoInfoBlockServer returns true, neither the music check nor the pop-up chain is started
    // from here.
    if (!AutoInfoBlockServer()) {
        checkIsPlayBgMusic();
        ShowMaskLayout(true);
        // The timer repeats without end, but OnTimer kills it on its first tick, so each start
        // gives one round of the chain.
        SetTimer(kChainTimer, kChainFirstDelay, -1);
    }
    if (logic->m_iAutoEnterGameID >= 1)
        SetTimer(kAutoEnterTimer, 1, 1);
    scheduleUpdate();
}

void LobbyLayer::OnTimer(int id)
{
    BaseView::OnTimer(id);
    if (id != kChainTimer) {
        onEventTimer(id);
        return;
    }
    KillTimer(kChainTimer);
    // Checked again before any window is chosen: a player who is to go back to a server gets no
    // pop-up when AutoInfoBlockServer takes over.
    if (UserInfoModel::getInstance()->m_iBackCenterServerID > 0 && AutoInfoBlockServer())
        return;
    const int code = JudgeAutoLobbyEvent();
    if (code > 0)
        LobbyLogic::getInstance()->CallBackLobbyEvent(code, nullptr, nullptr, 0);
}

// Runs one round of the chain and returns the chosen event code, or 0. The later rules are tried
// only when no leading rule matched, so their marks and times stay untouched otherwise.
int LobbyLayer::JudgeAutoLobbyEvent()
{
    m_bAutoEventStarted = true;
    FormatLog("checkAccDelStatus");
    int code = judgeLeadingEvent(*this);
    if (code == 0)
        code = judgeLaterEvent(*this);
    FormatLog("JudgeAutoLobbyEvent=" + std::to_string(code));
    // Hidden whatever the result, since the lobby would stay covered after a round that opens no
    // window.
    ShowMaskLayout(false);
    // An empty round ends the optional windows: the count stays at 2 until CallbackQuitGame resets
    // it after a game.
    if (code == 0)
        m_iAutoEventCount = 2;
    return code;
}

void LobbyLayer::ShowMaskLayout(bool show)
{
    FormatLog("ShowMaskLayout[" + std::to_string(show ? 1 : 0) + "]");
    if (m_pMaskLayout)
        m_pMaskLayout->setVisible(show);
}

// Starts a new round of the chain. After a real game the count returns to 0, so two optional
// windows may follow again; a failed entry keeps the count and restarts the lobby music instead.
void LobbyLayer::CallbackQuitGame(bool enterFailed)
{
    if (enterFailed)
        AudioMgr::getInstance()->playMusic("sounds/vexa_lobby_bgm.mp3", true);
    else
        m_iAutoEventCount = 0;
    SetTimer(kChainTimer, kChainFirstDelay, 1);
}

bool LobbyLayer::IsInviteButtonVisible() const { return m_pBtnInvite && m_pBtnInvite->isVisible(); }

eng::Vec2 LobbyLayer::GetExchangeButtonWorldPos() const
{
    // A node's position is relative to its parent, so the parent does the conversion. Without the
    // button the centre of the window is returned, which gives callers a usable point in either
    // case.
    if (m_pBtnExchange && m_pBtnExchange->getParent())
        return m_pBtnExchange->getParent()->convertToWorldSpace(m_pBtnExchange->getPosition());
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(win.width / 2, win.height / 2);
}

// ---------------------------------------------------------------- player panel, character

void LobbyLayer::initPersonInfo()
{
    // A missing panel is passed on as null through the lookups below, and each widget is filled
    // only if it was found.
    eng::Node* panel = m_pImgLeftTop ? m_pImgLeftTop->getChildByName("sprUserBG") : nullptr;
    UserInfoModel* user = UserInfoModel::getInstance();
    if (auto* head = widgetOf<eng::ui::ImageView>(panel, "imgHead")) {
        head->setTouchEnabled(true);
        head->addClickEventListener([this](eng::Ref* sender) { onClickPersonInfo(sender); });
        m_pUserIcon = VexaUserIcon::create();
        m_pUserIcon->setName("userIcon");
        m_pUserIcon->SetDefaultFrame("images/lobby_main/lobby_head_bg.png", 0);
        m_pUserIcon->initUserIcon(user->m_iUserID, user->m_szHeadUrl, user->m_iHeadIndex, eng::Size(78, 78),
                                  user->m_iVipLevel, user->m_iEquippedFrame);
        m_pUserIcon->setPosition(44, 45);
        // The order of -1 puts the icon behind the imgHead widget, which stays on top and receives
        // the tap.
        head->addChild(m_pUserIcon, -1);
    }
    m_pTxtName = widgetOf<eng::ui::Text>(panel, "txtName");
    eng::Node* money = panel ? panel->getChildByName("nodeMoney") : nullptr;
    m_pTxtCoinNum = widgetOf<eng::ui::Text>(money, "txtCoinNum");
    m_pTxtLotteryNum = widgetOf<eng::ui::Text>(panel ? panel->getChildByName("nodeLottery") : nullptr, "txtLotteryNum");
    if (m_pTxtName) {
        m_pTxtName->setString(user->m_szNickName);
        // Has to follow setString, as it shortens the text the label holds at that moment to a
        // width of 180.
        BaseFunc::CutTTFWidth(m_pTxtName, 180);
    }
    if (m_pTxtCoinNum)
        m_pTxtCoinNum->setString(BaseFunc::GetMoneyString(user->m_lCoins, 0, false, ','));
    if (m_pTxtLotteryNum)
        m_pTxtLotteryNum->setString(BaseFunc::GetMoneyString(user->m_iVoucher, 0, false, ','));
    if (auto* buy = widgetOf<eng::ui::Button>(money, "btnBuy")) {
        buy->SetScaleBtnNode(true);
        buy->addClickEventListener([this](eng::Ref* sender) { onClickShop(sender); });
    }
}

void LobbyLayer::initSpine()
{
    eng::spine::SkeletonAnimation* character = BaseFunc::CreateDownloadAniWithBinaryFile(
        "eff_spine_a_character.skel", "eff_spine_a_character.atlas", "eff_spine_a_character.png", 1, false);
    // The downloaded character is preferred, and the bundled one stands in when it cannot be
    // created.
    if (!character)
        character = eng::spine::SkeletonAnimation::createWithBinaryFile("lobby/eff_spine_a_character.skel",
                                                                      "lobby/eff_spine_a_character.atlas", 1);
    if (!character || !m_pImgLeftBottom)
        return;
    character->setName("characterAni");
    character->setPosition(382, 230);
    m_pImgLeftBottom->addChild(character, 1);
    character->setAnimation(0, "idle", true);
}

// ---------------------------------------------------------------- game buttons

void LobbyLayer::initGameButtons()
{
    LobbyLogic* logic = LobbyLogic::getInstance();
    // The games that were locked on the last visit. Comparing them with the present state shows
    // which ones have opened since, so that their unlock animation can play.
    const std::vector<int> lockedBefore = parseIds(logic->GetUserLocalDefaultInfoString(kLockListKey));
    std::vector<int> lockedNow;
    const std::vector<GameInfoClient>& games = GameConfModel::getInstance()->m_vcGameInfo;
    int count = 0;
    // The total is needed before any button is placed, because the width of the scroll area and
    // the slide distance depend on it. The test has to match the one in the loop below.
    for (const GameInfoClient& game : games)
        count += game.iOpenState != 0 && hasIconFrame(game.iGameID) ? 1 : 0;

    m_pGameScrollView = widgetOf<eng::ui::ScrollView>(m_pImgCenter, "svGame");
    if (!m_pGameScrollView) {
        FormatLog("initGameButtons: no svGame");
        return;
    }
    const float w = lobbyWidth();
    const float edge = (kMaxWidth - w) / 6;
    // Serves both as the inner width and as the slide distance. Five games at a width of 1280 make
    // 3 columns: 66.7 + 3 * 238 + 50, rounded down to 830.
    const float offset = std::floor(edge + std::ceil(count / 2.0f) * kColumnStep + 50);
    eng::Size content(w * 0.5f + 154, 480);
    m_pGameScrollView->setScrollBarEnabled(false);
    m_pGameScrollView->setContentSize(content);
    m_pGameScrollView->setInnerContainerSize(eng::Size(offset, 394));
    m_pGameScrollView->getInnerContainer()->removeAllChildren();
    const float firstX = edge + 145;
    // Widens the view when it is just short of a cut at the next column. At 1280 the view is 794
    // wide and firstX about 211.7, so grow is about 45.3 and gets added; at 1680 it is 312 and the
    // width stays.
    const float grow = content.width - firstX - 357 - 180;
    if (grow > 0 && grow < 60) {
        content.width += grow;
        m_pGameScrollView->setContentSize(content);
    }

    int made = 0;
    for (const GameInfoClient& game : games) {
        const int id = game.iGameID;
        if (game.iOpenState == 0 || !hasIconFrame(id))
            continue;
        const std::string frame = format("lobby_game_icon_%d.png", id);
        eng::ui::Button* button = eng::ui::Button::create(frame, frame, "", eng::ui::Widget::TextureResType::PLIST);
        button->setTag(id);
        button->setName(format("btn%d", id));
        // The buttons fill columns of two from the top: numbers 0 and 1 share the first column at
        // heights 338 and 115, and number 2 starts the next column 238 further right.
        const eng::Vec2 place(firstX + (made / 2) * kColumnStep, made % 2 == 0 ? 338 : 115);
        button->setPosition(place);
        button->SetScaleBtnNode(true);
        button->setZoomScale(0);
        m_pGameScrollView->getInnerContainer()->addChild(button);
        const eng::Size size = button->getContentSize();
        if (game.iCornerMark > 0) {
            const bool isNew = game.iCornerMark == 1;
            if (eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(isNew ? "common_icon_new.png"
                                                                                 : "common_icon_hot.png")) {
                mark->setName("sprCornerMark");
                mark->setPosition(isNew ? eng::Vec2(40, size.height - 30) : eng::Vec2(33, size.height - 22));
                button->addChild(mark, 2);
            }
        }
        if (isLocked(game)) {
            addLockSkeleton(button);
            lockedNow.push_back(id);
        } else {
            // The game was locked last time and is open now, so it gets a lock once more just to
            // play the unlock animation.
            if (std::find(lockedBefore.begin(), lockedBefore.end(), id) != lockedBefore.end())
                if (eng::spine::SkeletonAnimation* lock = addLockSkeleton(button))
                    lock->addAnimation(0, "unlock", false, 1);
            const std::string marker =
                eng::Files::getInstance()->getWritablePath() + game.szDownloadDir + "/game_install.bat";
            // The badge marks a game with its own download whose install marker is not in the
            // writable folder yet.
            if (game.iDownloadRes == 1 && !eng::Files::getInstance()->isFileExist(marker))
                if (eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("common_download_icon.png")) {
                    badge->setName("pSprDownload");
                    badge->setPosition(208, 195);
                    button->addChild(badge, 2);
                }
        }
        const std::string atlas = format("lobby/eff_spine_a_rk_%d.atlas", id);
        const std::string skel = format("lobby/eff_spine_a_rk_%d.skel", id);
        QZSpineCache* cache = QZSpineCache::GetInstance();
        // The cache is asked for the data first, so a game without an entrance animation keeps its
        // plain icon.
        if (cache->getSkeletonData(atlas.c_str(), skel.c_str()))
            if (eng::spine::SkeletonAnimation* entrance = cache->getSpine(atlas.c_str(), skel.c_str())) {
                entrance->setName("pAniEntrance");
                entrance->setPosition(size.width / 2, size.height / 2);
                button->addChild(entrance, 1);
                entrance->setAnimation(0, "rukou_in", false);
                entrance->addAnimation(0, "rukou", true);
            }
        button->addClickEventListener([this, id](eng::Ref* sender) {
            // The id is captured by value because the loop variable is gone when the tap arrives.
            // The offline entry skips the server and lock checks of onClickGame.
            if (id == kOfflineVuduId)
                onClickOfflineGame(sender);
            else
                onClickGame(sender, id);
        });
        // The button starts offset + 200 to the right, slides offset + 215 to the left and springs
        // back 15, which ends exactly at its place. The three distances have to be changed
        // together.
        button->setPosition(place.x + offset + 200, place.y);
        const int column = static_cast<int>(std::ceil(made / 2.0f));
        button->runAction(eng::Sequence::create(
            eng::DelayTime::create((column + 2) / 30.0f),
            eng::EaseOut::create(eng::MoveBy::create(1 / 3.0f, eng::Vec2(-(offset + 215), 0)), 2),
            eng::EaseInOut::create(eng::MoveBy::create(1 / 6.0f, eng::Vec2(15, 0)), 2)));
        ++made;
    }
    if (lockedNow.size() != lockedBefore.size())
        logic->SetUserLocalDefaultInfoString(kLockListKey, joinIds(lockedNow));
}

eng::ui::Button* LobbyLayer::GetGameButton(int gameId) const
{
    if (!m_pGameScrollView)
        return nullptr;
    // Game 108 has no lookup of its own and uses the button of game 107.
    const int tag = gameId == 108 ? 107 : gameId;
    return dynamic_cast<eng::ui::Button*>(m_pGameScrollView->getInnerContainer()->getChildByTag(tag));
}

void LobbyLayer::AddDownloadNode(eng::Node* layer, int gameId)
{
    eng::ui::Button* button = GetGameButton(gameId);
    if (!button || !layer)
        return;
    const eng::Size size = button->getContentSize();
    layer->setPosition(size.width / 2, size.height / 2);
    // RemoveDownloadNode finds the layer by this name.
    layer->setName("pDownloadNode");
    button->addChild(layer, 100);
}

void LobbyLayer::RemoveDownloadNode(int gameId)
{
    // Cleared even when no button or layer is found, so a finished or stopped download does not
    // leave an automatic entry behind.
    LobbyLogic::getInstance()->m_iAutoEnterGameID = 0;
    eng::ui::Button* button = GetGameButton(gameId);
    eng::Node* layer = button ? button->getChildByName("pDownloadNode") : nullptr;
    if (layer)
        layer->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create()));
}

// ---------------------------------------------------------------- entering games

bool LobbyLayer::hasServerList(int gameIdForLog)
{
    // Entering needs the server list. When it is empty the error is logged and a toast tells the
    // player, so callers just return on false.
    if (!DataModel::getInstance()->m_vcServerInfo.empty())
        return true;
    LobbyLogic::BehaviourLog("loading_error", 1, gameIdForLog, 0, 0);
    toast(gameText(kGameTextServerList));
    return false;
}

void LobbyLayer::showLockNotice(eng::Node* button, const std::string& text)
{
    // Repeated taps replace the notice; without this the masks would pile up and darken the icon.
    if (eng::Node* old = button->getChildByName("LockMask"))
        old->removeFromParent();
    eng::Scale9Sprite* mask =
        eng::Scale9Sprite::create("images/lobby_main/lobby_icon_mask.png", eng::Rect(40, 38, 1, 1));
    if (mask) {
        mask->setPreferredSize(eng::Size(212, 200));
        mask->setName("LockMask");
        mask->setPosition(115, 118);
        button->addChild(mask, 9);
        if (eng::Label* label = eng::Label::createWithTTF(text, "images/arialbd.ttf", 32)) {
            label->setName("txtLock");
            label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
            label->setMaxLineWidth(170);
            label->setPosition(100, 100);
            label->setTextColor(eng::Color4B(255, 245, 228, 255));
            mask->addChild(label);
        }
        // Lets the text fade together with the mask. The whole notice lasts 0.2 + 2 + 0.1 = 2.3
        // seconds and then removes itself.
        mask->setCascadeOpacityEnabled(true);
        mask->setOpacity(0);
        mask->runAction(eng::Sequence::create(eng::FadeIn::create(0.2f), eng::DelayTime::create(2),
                                              eng::FadeOut::create(0.1f), eng::RemoveSelf::create()));
    }
    if (auto* lock = dynamic_cast<eng::spine::SkeletonAnimation*>(button->getChildByName("pAniLock"))) {
        lock->setAnimation(0, "lock", false);
        lock->addAnimation(0, "idle", true);
    }
}

// Checks the server list, then the lock, then how the game is entered, and tests the coins last,
// for games that go straight to a room. A null sender means a call from code: it plays no sound
// here, and a lock is reported by toast because there is no button to cover.
void LobbyLayer::onClickGame(eng::Ref* sender, int gameId)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    if (!hasServerList(999))
        return;
    const GameInfoClient game = GameConfModel::getInstance()->GetGameInfo(gameId);
    if (isLocked(game)) {
        // With a limit of 7 days on day 3 the text names 4 days. With one day or less left, the
        // general lock text is used instead.
        const int daysLeft = game.iRegDayLimit - UserInfoModel::getInstance()->GetRegDays();
        const std::string text =
            daysLeft >= 2 ? withNumber(gameText(kGameTextDaysLeft), daysLeft) : gameText(kGameTextLocked);
        if (auto* button = dynamic_cast<eng::Node*>(sender))
            showLockNotice(button, text);
        else
            toast(text);
        return;
    }
    LobbyLogic* logic = LobbyLogic::getInstance();
    if (gameId == 101) {
        onClickVuduPlus(sender);
        return;
    }
    if (gameId == LobbyLogic::kVuduClassicId) {
        onClickOnlineGame(sender);
        return;
    }
    // These games are entered with room 0, so no minimum is tested here.
    if (BaseLogic::getInstance()->IsSingleGame(gameId) || game.iShowRoomList == 1) {
        logic->EnterGame(gameId, 0, 0, 0, false, false, true);
        return;
    }
    const std::vector<RoomInfo> rooms = DataModel::getInstance()->getRoomInfoDataWithGameID(gameId);
    if (rooms.empty()) {
        FormatLog("onClickGame: no room of game " + std::to_string(gameId));
        return;
    }
    // The first room in the list stands for the game, and its minimum decides whether the player
    // may enter.
    const RoomInfo room = rooms.front();
    char* end = nullptr;
    const long long minCoins = std::strtoll(room.szMinMoney, &end, 10);
    // No digits were read. Without this test such a text would count as a minimum of 0 and let
    // everyone in.
    if (end == room.szMinMoney) {
        FormatLog("onClickGame: room " + std::to_string(room.iRoomId) + " has no minimum");
        return;
    }
    if (UserInfoModel::getInstance()->m_lCoins >= minCoins) {
        logic->EnterGame(gameId, room.iRoomId, 0, 0, false, false, true);
        return;
    }
    logic->setContinueGameJudgeStatus(1);
    LobbyLogic::BehaviourLog("room_select", 13, gameId, room.iRoomId, 1);
    // The reference keeps the lobby object alive while the gift window is open. It may have left
    // the scene by then, which is why the callback tests isRunning first.
    eng::RefPtr<LobbyLayer> self(this);
    // Type 1 is neither the lobby nor the shop trigger, so the interval does not apply and the
    // one-coin gift may be offered. After a purchase the entry runs again with all its checks,
    // including the coins; otherwise the shop opens.
    logic->showGiftRechargeLayer(
        1,
        [self, gameId](bool bought) {
            if (!self->isRunning())
                return;
            if (bought) {
                self->onClickGame(nullptr, gameId);
                return;
            }
            LobbyLogic::getInstance()->showLobbyShopLayer(self.get());
            LobbyLogic::BehaviourLog("store_pop", 5, 5, 0);
        },
        true, nullptr);
    BaseFunc::getInstance()->unBlockUI();
}

void LobbyLayer::onClickOnlineGame(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(2);
    FormatLog("onClickOnlineGame");
    LobbyLogic::BehaviourLog("game_select", 13, LobbyLogic::kVuduClassicId, 0);
    if (hasServerList(999))
        LobbyLogic::getInstance()->showLobbyRoomListLayer(LobbyLogic::kVuduClassicId);
}

void LobbyLayer::onClickVuduPlus(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(2);
    LobbyLogic::BehaviourLog("game_select", 13, 101, 0);
    LobbyLogic* logic = LobbyLogic::getInstance();
    // A player who still has the guide ahead goes straight into game 101, past the room list and
    // the server list check.
    if (logic->checkGameVuduPlusNewbieGuide()) {
        logic->EnterAGame(101, 0, 0, 1, true, false, true);
        return;
    }
    if (hasServerList(101))
        logic->showLobbyRoomListLayer(101);
}

// Needs no server list, so onClickQuickStartGame can fall back on it when there is no network.
void LobbyLayer::onClickOfflineGame(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(2);
    FormatLog("onClickOfflineGame");
    LobbyLogic::getInstance()->EnterGame(LobbyLogic::kVuduClassicId, 0, 0, 0, false, true, true);
    LobbyLogic::BehaviourLog("game_select", 13, LobbyLogic::kVuduClassicId, 1);
}

void LobbyLayer::onClickQuickStartGame(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onClickQuickStartGame");
    BaseFunc* func = BaseFunc::getInstance();
    // The block is set before the checks so that a second tap cannot start another match. Both
    // early returns below have to lift it themselves.
    func->BlockUI(10);
    if (!hasServerList(999)) {
        func->unBlockUI();
        return;
    }
    const int net = QZOsApiBase::current()->GetNetStatusID();
    FormatLog("onClickQuickStartGame iNet == " + std::to_string(net));
    if (net == 0) {
        onClickOfflineGame(nullptr);
        LobbyLogic::BehaviourLog("lobby_quickstart", 2, LobbyLogic::kVuduClassicId, 0);
        func->unBlockUI();
        return;
    }
    eng::RefPtr<LobbyLayer> self(this);
    // The zero delay lets the tap handler return before matching starts. If quickMatch finds
    // nothing, an offer is shown, and the shop follows only when nothing was bought and the lobby
    // is still running; a purchase does not restart the match.
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create([self] {
        LobbyLogic* logic = LobbyLogic::getInstance();
        if (logic->quickMatch(1))
            return;
        logic->showGiftRechargeLayer(
            0,
            [self](bool bought) {
                if (bought || !self->isRunning())
                    return;
                LobbyLogic::getInstance()->showLobbyShopLayer(self.get());
                LobbyLogic::BehaviourLog("store_pop", 5, 5, 0);
            },
            true, nullptr);
    })));
}

void LobbyLayer::onClickBaccaVudu(eng::Ref* sender) { enterBettingGame(sender, 1000); }
void LobbyLayer::onClickLuckyFootball(eng::Ref* sender) { enterBettingGame(sender, 1001); }
void LobbyLayer::onClickCrashGame(eng::Ref* sender) { enterBettingGame(sender, 1002); }

// Opens the room list of game 107 directly, without the lock and coin checks that onClickGame
// makes.
void LobbyLayer::onClickLudo(eng::Ref* sender)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    if (hasServerList(107))
        LobbyLogic::getInstance()->showLobbyRoomListLayer(107);
}
