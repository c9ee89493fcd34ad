/*
 * Shows the screen after a game and leads the player on to the next game, another table or out.
 * initGameResult has to run before the layer enters the scene, since onEnter builds everything
 * from the player copies made there and from the result bytes in the shared table info. Almost all
 * nodes hang under one root, whose opacity lets a held touch reveal the board. A one-second timer
 * counts down inside those same result bytes and quits at zero, while buttons and timer act
 * through the callback and the host.
 */
#include "games/snakes/Snake_GameResult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/snakes/Snake_ScreenHost.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/snakes/Snake_TipsNode.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/table_frame/TableUi.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

// Points to the screen created last and is cleared when that one leaves the scene or is destroyed.
Snake_GameResult* Snake_GameResult::s_pInstance = nullptr;

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kTitleJson = "spine/eff_spine_gjtq_js.json";
constexpr const char* kTitleAtlas = "spine/eff_spine_gjtq_js.atlas";
constexpr const char* kNumFont = "font/Zaz_result_VS_num.fnt";
constexpr float kNameWidth = 180;
const eng::Color3B kOwnColor(238, 116, 27);
const eng::Color3B kOtherColor(36, 178, 255);
const eng::Color3B kOwnNameColor(255, 192, 0);
const eng::Color3B kOtherNameColor(24, 255, 252);
constexpr int kRowCaption[3] = {20, 18, 19};
constexpr int kRowOffset[3] = {52, 50, 54};

struct TitleRow {
    const char* intro;
    const char* picture;
    const char* slot;
    const char* top;
    const char* loop;
};

const TitleRow* titleOf(int result)
{
    // The result byte is the row index: 0 lost, 1 won, 2 the "pingju" title. The order must stay
    // as it is.
    static const TitleRow rows[3] = {
        {"sb_1", "gameresult/sal_result_lose_title.png", "sb_title_zi_1", "sb_top", "sb_loop_1"},
        {"sl_1", "gameresult/sal_result_win_title.png", "sl_title_zi_1", "sl_top", "sl_loop_1"},
        {"pj_1", "gameresult/sal_result_pingju_title.png", "pj_title_zi_1", "pj_top", "pj_loop_1"}};
    return result >= 0 && result <= 2 ? &rows[result] : nullptr;
}

uint8_t byteAt(int offset)
{
    // The cast keeps bytes above 127 positive where char is signed: 200 would otherwise read as
    // -56.
    return uint8_t(Snake_TableInfo::GetInstance()->m_szLocalGameResult[offset]);
}

eng::Sprite* frameSprite(const std::string& name)
{
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    // An empty sprite replaces a missing frame, so the builders below can place and scale it
    // without a check.
    return eng::Sprite::create();
}

eng::Label* textLabel(const std::string& text, float size, eng::Color3B color, eng::Vec2 anchor)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, size);
    label->setTextColor(eng::Color4B(color.r, color.g, color.b, 255));
    label->setAnchorPoint(anchor);
    return label;
}

eng::Label* fontLabel(const char* font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    // A missing bitmap font falls back to the system font, so the text still appears.
    return label ? label : eng::Label::createWithSystemFont(text, kFont, 24);
}

std::string idText(int userId)
{
    // Just the local user's own number is shown in full; any other goes through HideUserID.
    if (userId == UserInfoModel::getInstance()->m_iUserID)
        return "ID:" + std::to_string(userId);
    return "ID:" + BaseFunc::HideUserID(userId);
}

std::string gameText(int line) { return QZGameText::getInstance()->GetTextString(Snake_GameResult::kGameId, line); }

} // namespace

Snake_GameResult::Snake_GameResult() : TKGameLayer(nullptr) { s_pInstance = this; }

Snake_GameResult::~Snake_GameResult()
{
    // A newer screen may already have taken the pointer, so an older one clears it only if it is
    // still its own.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

Snake_GameResult* Snake_GameResult::create()
{
    auto* layer = new Snake_GameResult();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void Snake_GameResult::initGameResult(QZIGameCallBack* callback, Snake_ScreenHost* host)
{
    m_pCallBack = callback;
    m_pHost = host;
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    for (int seat = 0; seat < 2; ++seat) {
        const QZA_PlayerNode* player = table->GetClientPlayer(seat);
        m_bSeated[seat] = player != nullptr;
        // The players are copied, so the screen keeps its names and pictures when someone leaves
        // the table. An empty seat gets a default record and a false flag.
        m_Player[seat] = player ? *player : QZA_PlayerNode();
    }
}

eng::Vec2 Snake_GameResult::Mid(float x, float y) const { return GameSceneBase::m_ptSceneMid + eng::Vec2(x, y); }

uint8_t Snake_GameResult::Countdown() const { return byteAt(kCountdownOffset); }

std::string Snake_GameResult::DurationText(int seconds)
{
    char text[32];
    // Minutes are not carried into hours: 75 seconds give "01:15" and 3700 give "61:40".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

int Snake_GameResult::SeatCount(int offsetOfServerSeat0, int clientSeat)
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    // The counts are stored by server seat, the screen thinks in client seats. If server seat 1 is
    // client seat 0, SeatCount(52, 0) reads byte 53. A seat that matches neither yields 0.
    for (int server = 0; server < 2; ++server)
        if (table->GetClientTablePos(server) == clientSeat)
            return byteAt(offsetOfServerSeat0 + server);
    return 0;
}

void Snake_GameResult::onEnter()
{
    TKGameLayer::onEnter();
    m_pRoot = eng::Node::create();
    // Needed for the see-through effect: the root's opacity has to reach the nodes below it.
    m_pRoot->setCascadeOpacityEnabled(true);
    addChild(m_pRoot);
    if (eng::Sprite* bg = eng::Sprite::create("gamebg/sal_opt_match_bg.jpg")) {
        bg->setPosition(Mid(0, 0));
        m_pRoot->addChild(bg, -2);
    }
    AddAvatars();
    // Stored before the title and the coins are built, since both read m_iResult. Likewise the
    // buttons come before the tip, which is placed by the Next button.
    m_iResult = byteAt(kResultOffset);
    CreateSpineAni(m_iResult);
    AddCoins();
    AddPanels();
    AddNamesAndIds();
    AddButtons();
    AddAgainTip();
    AddTouchListener();
    schedule(ENG_SCHEDULE_SELECTOR(Snake_GameResult::NextTimer), 1.0f);
    scheduleUpdate();
}

void Snake_GameResult::onExit()
{
    if (m_pTouch) {
        // The director may already be gone at shutdown, hence the peek and the null check. The
        // listener has to go because its callbacks hold this layer's pointer.
        if (eng::Director* director = eng::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(m_pTouch);
        m_pTouch = nullptr;
    }
    TKGameLayer::onExit();
    // Cleared here as well as in the destructor, because a layer out of the scene can still be
    // kept alive by a reference.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

// An empty seat stays blank: no avatar, name or id.
void Snake_GameResult::AddAvatars()
{
    // Client seat 1 is the player's own side on the left, seat 0 the other on the right. `icon`
    // names the member that keeps the avatar, by which ShowChatText later places its bubble.
    const struct {
        int seat;
        float x;
        const char* frame;
        VexaUserIcon** icon;
    } sides[2] = {{1, -190, "match/sal_match_RD_tx.png", &m_pOwnHead}, {0, 190, "match/sal_match_BU_tx.png", &m_pOtherHead}};
    for (const auto& side : sides) {
        if (!m_bSeated[side.seat])
            continue;
        const QZA_PlayerNode& player = m_Player[side.seat];
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->initUserIcon(player.iUserID, tableui::textOf(player.szHeadUrl, sizeof player.szHeadUrl).c_str(),
                           player.iHeadType, eng::Size(110, 110), player.cVipLevel, player.iAvatarFrame);
        icon->SetDefaultFrame(side.frame, int(eng::ui::Widget::TextureResType::PLIST));
        icon->setPosition(Mid(side.x, 90));
        m_pRoot->addChild(icon, 10);
        *side.icon = icon;
    }
}

void Snake_GameResult::AddCoins()
{
    // With any result but lost or won there is no sound and no prize.
    if (m_iResult != 0 && m_iResult != 1)
        return;
    const bool won = m_iResult == 1;
    AudioMgr::getInstance()->playEffect(won ? "sound/Chess_win.mp3" : "sound/lose_result.mp3", false);
    // The prize stands on the winner's side: left when the own player won, right otherwise.
    const float x = won ? -190 : 190;
    for (const char* frame : {"gameresult/sal_result_jl_guang.png", "match/sal_match_VS_icon_jl.png"}) {
        eng::Sprite* sprite = frameSprite(frame);
        sprite->setScale(0.8f);
        sprite->setPosition(Mid(x, -35));
        m_pRoot->addChild(sprite);
    }
    const long long prize = Snake_TableInfo::GetInstance()->GetPot();
    const std::string amount = won ? BaseGlobal::GetMonyString(prize, 0, false) : BaseFunc::GetMoneyString(prize, 3, false, ',');
    eng::Label* label = fontLabel("font/Zaz_match_coin_num.fnt", "+" + amount);
    label->setName("coins");
    label->setPosition(Mid(x, -97));
    m_pRoot->addChild(label);
}

void Snake_GameResult::AddPanels()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* duration = nullptr;
    eng::Sprite* countBg = nullptr;
    // `keep` hands two of the panels to the code below. The duration panel stays hidden but lends
    // its position to the time label; the last panel carries the count.
    const struct {
        const char* frame;
        float y;
        bool shown;
        eng::Sprite** keep;
    } panels[4] = {{"gameresult/sal_result_VS_shichang.png", 45, true, nullptr},
                   {"gameresult/sal_result_VS_bg.png", 22, false, &duration},
                   {"gameresult/sal_result_VS_bushu.png", -13, true, nullptr},
                   {"gameresult/sal_result_VS_num_bg.png", -35, true, &countBg}};
    for (const auto& panel : panels) {
        eng::Sprite* sprite = frameSprite(panel.frame);
        sprite->setPosition(Mid(0, panel.y));
        sprite->setVisible(panel.shown);
        m_pRoot->addChild(sprite);
        if (panel.keep)
            *panel.keep = sprite;
    }
    for (int k = 0; k < 3; ++k) {
        // The three rows lie 20 above and 30 and 80 below the middle.
        const float y = mid.y + 20 - 50 * float(k);
        eng::Sprite* left = frameSprite("gameresult/sal_result_Linfo_bg.png");
        left->setAnchorPoint(eng::Vec2(1, 0.5f));
        left->setPosition(eng::Vec2(mid.x - 310, y));
        m_pRoot->addChild(left);
        eng::Sprite* right = frameSprite("gameresult/sal_result_Rinfo_bg.png");
        right->setAnchorPoint(eng::Vec2(0, 0.5f));
        right->setPosition(eng::Vec2(mid.x + 310, y));
        m_pRoot->addChild(right);
        const std::string caption = gameText(kRowCaption[k]);
        eng::Label* own = textLabel(caption, 26, kOwnColor, eng::Vec2(1, 0.5f));
        own->setPosition(eng::Vec2(mid.x - 320, y));
        m_pRoot->addChild(own);
        eng::Label* other = textLabel(caption, 26, kOtherColor, eng::Vec2(0, 0.5f));
        other->setPosition(eng::Vec2(mid.x + 320, y));
        m_pRoot->addChild(other);
        // On the left the caption ends at 320 from the middle and the value starts at 560, with
        // the anchors turned to match; the right side mirrors this. Longer texts thus grow towards
        // each other, inside the row.
        eng::Label* ownValue = textLabel(std::to_string(SeatCount(kRowOffset[k], 1)), 26, kOwnColor, eng::Vec2(0, 0.5f));
        // Names such as "row0_own" let a value be found again below the root.
        ownValue->setName("row" + std::to_string(k) + "_own");
        ownValue->setPosition(eng::Vec2(mid.x - 560, y));
        m_pRoot->addChild(ownValue);
        eng::Label* otherValue = textLabel(std::to_string(SeatCount(kRowOffset[k], 0)), 26, kOtherColor, eng::Vec2(1, 0.5f));
        otherValue->setName("row" + std::to_string(k) + "_other");
        otherValue->setPosition(eng::Vec2(mid.x + 560, y));
        m_pRoot->addChild(otherValue);
    }
    for (const auto& piece : {std::make_pair("gameui/sal_game_chess_r.png", -275.0f),
                              std::make_pair("gameui/sal_game_icon_chess_b.png", 275.0f)}) {
        eng::Sprite* sprite = frameSprite(piece.first);
        sprite->setScale(0.7f);
        sprite->setPosition(Mid(piece.second, 110));
        m_pRoot->addChild(sprite);
    }
    eng::Label* count = fontLabel(kNumFont, std::to_string(byteAt(kCountOffset)));
    count->setName("count");
    // The label is a child of the panel, so its place is counted from the panel's corner, not from
    // the scene.
    count->setPosition(eng::Vec2(countBg->getContentSize().width / 2, countBg->getContentSize().height / 2 + 2));
    countBg->addChild(count);
    int32_t seconds = 0;
    // Copied byte by byte because the offset in the character buffer need not be aligned for a
    // 32-bit number. The bytes are taken in the machine's own order.
    std::memcpy(&seconds, Snake_TableInfo::GetInstance()->m_szLocalGameResult + kDurationOffset, sizeof seconds);
    eng::Label* time = fontLabel(kNumFont, DurationText(seconds));
    time->setName("duration");
    // Works without conversion because the hidden panel and the label have the same parent.
    time->setPosition(duration->getPosition());
    m_pRoot->addChild(time);
}

void Snake_GameResult::AddNamesAndIds()
{
    const struct {
        int seat;
        float x;
        eng::Vec2 anchor;
        eng::Color3B color;
    } sides[2] = {{1, -310, eng::Vec2(1, 0.5f), kOwnNameColor}, {0, 310, eng::Vec2(0, 0.5f), kOtherNameColor}};
    for (const auto& side : sides) {
        if (!m_bSeated[side.seat])
            continue;
        const QZA_PlayerNode& player = m_Player[side.seat];
        eng::Label* name = textLabel(tableui::textOf(player.szNickName, sizeof player.szNickName), 24, side.color, side.anchor);
        // A long nickname is cut to a width of 180 before it is placed; the id below it is not
        // cut.
        BaseGlobal::CutTTFWidth(name, kNameWidth);
        name->setName("name" + std::to_string(side.seat));
        name->setPosition(Mid(side.x, 110));
        m_pRoot->addChild(name);
        eng::Label* id = textLabel(idText(player.iUserID), 24, side.color, side.anchor);
        id->setName("id" + std::to_string(side.seat));
        id->setPosition(Mid(side.x, 70));
        m_pRoot->addChild(id);
    }
}

void Snake_GameResult::AddButtons()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    using eng::ui::Button;
    const auto plist = eng::ui::Widget::TextureResType::PLIST;
    auto makeButton = [&](const char* frame, eng::Vec2 at, const char* font, const char* caption, float dx,
                          eng::Label** label) {
        Button* button = Button::createWithExtraAbove(frame, "", "", "", plist);
        button->setPosition(at);
        // The button starts at scale 0 and is grown by ScaleBtn a second after the title begins.
        // Its caption is a child and grows with it.
        button->setScale(0);
        button->setZoomScale(0.02f);
        button->SetScaleBtnNode(true);
        m_pRoot->addChild(button);
        eng::Label* title = fontLabel(font, caption);
        title->setPosition(eng::Vec2(button->getContentSize().width / 2 + dx, 53));
        button->addChild(title);
        if (label)
            *label = title;
        return button;
    };
    m_pBtnChange = makeButton("common_btn_green.png", eng::Vec2(mid.x - 200, 110), "images/lobby_font/common_btn_05.fnt",
                              "Change", 0, nullptr);
    m_pBtnChange->setName("btn_change");
    m_pBtnChange->addClickEventListener([this](eng::Ref* sender) { OnBtnChange(sender); });
    // The caption label is kept so that PlayerLeave can change its font; the caption is moved 10
    // to the left.
    m_pBtnNext = makeButton("common_btn_yellow.png", eng::Vec2(mid.x + 200, 110), "images/lobby_font/common_btn_02.fnt",
                            "Next", -10, &m_pNextLabel);
    m_pBtnNext->setName("btn_next");
    m_pBtnNext->addClickEventListener([this](eng::Ref* sender) { OnBtnNext(sender); });
    // Made without the helper because it has no caption and is shown at full size from the start.
    m_pBtnExit = Button::createWithExtraAbove("gameresult/sal_result_btn_exit.png", "", "", "", plist);
    m_pBtnExit->setName("btn_exit");
    m_pBtnExit->setPosition(Mid(588, 315) + GameSceneBase::m_ptLOffset * (2.0f / 3.0f));
    m_pBtnExit->setZoomScale(0.02f);
    m_pBtnExit->addClickEventListener([this](eng::Ref* sender) { OnBtnQuitGame(sender); });
    m_pRoot->addChild(m_pBtnExit);
    // A countdown of 0 shows no bubble: the screen then never leaves by itself.
    if (Countdown() == 0)
        return;
    const float w = m_pBtnNext->getContentSize().width;
    eng::Sprite* bubble = frameSprite("game_common_num_bg.png");
    bubble->setName("countdown_bg");
    bubble->setPosition(eng::Vec2(w / 2 + 70, 48));
    // Hung on the Next button, so the bubble appears and scales with it.
    m_pBtnNext->addChild(bubble);
    // NextTimer counts only while this label exists, so leaving it null above also stops the
    // automatic exit.
    m_pCountdown = fontLabel("images/lobby_font/Vexa_game_fnt_05.fnt", BaseFunc::GetMoneyString(Countdown(), 3, false, ','));
    m_pCountdown->setScale(0.8f);
    m_pCountdown->setPosition(eng::Vec2(26, 31));
    bubble->addChild(m_pCountdown);
}

void Snake_GameResult::AddAgainTip()
{
    eng::Settings* settings = eng::Settings::getInstance();
    const int shown = settings->getIntegerForKey(kAgainTipsKey, 0);
    // The stored count lets the tip through at 0 and 1, so it comes up on two screens at most and
    // then no more, even after a restart. It also needs m_iIntiveGame to be 1.
    if (shown > 1 || Snake_TableInfo::GetInstance()->m_iIntiveGame != 1)
        return;
    m_pAgainTip = Snake_TipsNode::CreateTipsNodeWithCsb(gameText(70), Snake_TipsNode::UP, 22, 300);
    if (m_pAgainTip) {
        m_pAgainTip->setName("again_tip");
        m_pAgainTip->setPosition(m_pBtnNext->getPosition() + eng::Vec2(0, 30));
        m_pRoot->addChild(m_pAgainTip);
    }
    // Counts up even when the tip node could not be made.
    settings->setIntegerForKey(kAgainTipsKey, shown + 1);
}

// Holding a touch anywhere makes the screen see-through; the board beneath takes no touch.
void Snake_GameResult::AddTouchListener()
{
    m_pTouch = eng::EventListenerTouchOneByOne::create();
    m_pTouch->setSwallowTouches(true);
    m_pTouch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        eng::log("================Snake_GameResult onTouchBegan");
        m_bHeld = true;
        return true;
    };
    m_pTouch->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        eng::log("================Snake_GameResult onTouchEnded");
        m_bHeld = false;
    };
    // A cancelled touch must end the hold too, or the screen would stay faded with no finger on
    // it.
    m_pTouch->onTouchCancelled = m_pTouch->onTouchEnded;
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pTouch, this);
    // From here update() moves the opacity; NextTimer switches it off for the last seconds.
    m_bSeeThrough = true;
}

void Snake_GameResult::update(float)
{
    if (!m_bSeeThrough || !m_pRoot)
        return;
    // Taken as an int so that the step can pass below 0 or above 255 and be clamped before the
    // cast back to a byte; as a byte it would wrap around.
    const int now = m_pRoot->getOpacity();
    // A step of 20 per frame takes 13 frames from opaque to transparent, and letting go runs the
    // same way back.
    const int next = m_bHeld ? std::max(0, now - 20) : std::min(255, now + 20);
    m_pRoot->setOpacity(uint8_t(next));
    if (m_pCountdown)
        m_pCountdown->setOpacity(uint8_t(next));
}

eng::Node* Snake_GameResult::AddTitleAnimation(const char* name, bool loop)
{
    // The row comes from m_iResult, not from an argument, so that field has to be set before the
    // call.
    const TitleRow* row = titleOf(m_iResult);
    auto* ani = SkeletonAnimationExtends::createWithJsonFile(kTitleJson, kTitleAtlas, 1, false);
    if (!ani || !row)
        return nullptr;
    ani->setPosition(Mid(0, 0));
    // Order -1 lies above the background at -2 and below the panels and labels.
    m_pRoot->addChild(ani, -1);
    if (loop)
        ani->setAnimation(0, name, true);
    else
        ani->addAnimation(0, name, false);
    // The title picture goes into the skeleton's slot. Without the frame the animation still
    // plays, with the slot as the skeleton has it.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(row->picture))
        ani->addSlotExAttachment(row->slot, eng::Sprite::createWithSpriteFrameName(row->picture), true, true, true, true,
                                 true, true, false);
    return ani;
}

// A result byte other than 0, 1 and 2 shows no title.
void Snake_GameResult::CreateSpineAni(int result)
{
    const TitleRow* row = titleOf(result);
    if (!row) {
        eng::log("ERROR::Snake_GameResult result [%d]", result);
        return;
    }
    // The title runs in two stages: this intro plays once, then PlayAni swaps it for the loop. The
    // top part added next is not removed by that swap.
    m_pIntro = AddTitleAnimation(row->intro, false);
    if (eng::spine::SkeletonAnimation* top = QZSpineCache::GetInstance()->getSpine(kTitleAtlas, kTitleJson)) {
        top->setName("title_top");
        top->setPosition(Mid(0, 0));
        top->setAnimation(0, row->top, false);
        m_pRoot->addChild(top, -1);
        // Applies the first pose at once instead of waiting for the next frame.
        top->update(0);
    }
    const float intro = m_pIntro ? QZSpineCache::getSpineAniDuration(static_cast<eng::spine::SkeletonAnimation*>(m_pIntro), row->intro) : 0;
    // The loop takes over after exactly the intro's length. If the intro could not be made the
    // time is 0 and the loop follows without a wait.
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Snake_GameResult::PlayAni), intro);
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Snake_GameResult::ScaleBtn), 1.0f);
}

void Snake_GameResult::PlayAni(float)
{
    if (m_pIntro) {
        // The intro is removed before the loop is added, so the two titles do not overlap. The
        // pointer is cleared because the parent held the node.
        m_pIntro->removeFromParent();
        m_pIntro = nullptr;
    }
    const TitleRow* row = titleOf(m_iResult);
    if (!row)
        return;
    m_pLoop = AddTitleAnimation(row->loop, true);
    if (m_pLoop)
        static_cast<eng::spine::SkeletonAnimation*>(m_pLoop)->update(0);
}

void Snake_GameResult::ScaleBtn(float)
{
    // Leaves out the exit button, which was not scaled down.
    for (eng::ui::Button* button : {m_pBtnChange, m_pBtnNext})
        if (button)
            button->runAction(eng::ScaleTo::create(0.25f, 1.0f));
}

void Snake_GameResult::LeaveTable()
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    // A wish to stand up goes before changing tables. The flag is reset before the call, so it
    // counts for one game and is not found again later.
    if (table->m_bStandUpAfterGame) {
        table->m_bStandUpAfterGame = false;
        if (m_pCallBack)
            m_pCallBack->CallBackStandUp();
        return;
    }
    if (m_pCallBack)
        m_pCallBack->CallBackChangeTable(1);
}

void Snake_GameResult::OnBtnChange(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // Removal runs as an action, so the layer still exists while this click is handled and
    // LeaveTable can use its members.
    runAction(eng::RemoveSelf::create());
    LeaveTable();
}

void Snake_GameResult::OnBtnNext(eng::Ref* sender)
{
    // A null sender means the call did not come from a press, so there is no click sound.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    // Three ways on, checked in this order: stand up if that was asked for, change table when
    // m_iIntiveGame is 0, else stay and ask the host to continue with the same table.
    if (table->m_bStandUpAfterGame) {
        table->m_bStandUpAfterGame = false;
        if (m_pCallBack)
            m_pCallBack->CallBackStandUp();
        return;
    }
    if (table->m_iIntiveGame == 0) {
        OnBtnChange(sender);
        return;
    }
    if (m_pBtnNext)
        m_pBtnNext->setEnabled(false);
    if (m_pHost)
        m_pHost->SendContinue();
}

void Snake_GameResult::OnBtnQuitGame(eng::Ref*)
{
    // Does not remove the layer itself; what happens to it is up to the callback.
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void Snake_GameResult::NextTimer(float)
{
    // The reference points into the table info, so the byte there is the countdown itself and
    // Countdown() gives the seconds left. The check for 0 comes before the decrement, since an
    // unsigned 0 would wrap to 255.
    uint8_t& countdown = reinterpret_cast<uint8_t&>(Snake_TableInfo::GetInstance()->m_szLocalGameResult[kCountdownOffset]);
    if (countdown == 0 || !m_pCountdown)
        return; // no countdown: the screen stays until a button or the view ends it
    --countdown;
    if (m_pCountdown->isRunning())
        m_pCountdown->setString(BaseFunc::GetMoneyString(countdown, 3, false, ','));
    // For the last three seconds the screen has to be visible, even under a held finger. update()
    // is stopped first, because it would set the opacity each frame against the fade. Starting at
    // 5, the second tick reaches 3 and makes the screen opaque, and the fifth quits.
    if (countdown <= 3 && m_bSeeThrough) {
        m_bSeeThrough = false;
        unscheduleUpdate();
        if (m_pRoot && m_pRoot->getOpacity() < 255) {
            m_pRoot->runAction(eng::FadeTo::create(0.2f, 255));
            // The number is faded by its own action, as update() also sets it apart from the root.
            m_pCountdown->runAction(eng::FadeTo::create(0.2f, 255));
        }
    }
    if (countdown == 0) {
        // The timer is stopped before the callback, which may take this layer down; nothing of the
        // layer is used after it.
        unschedule(ENG_SCHEDULE_SELECTOR(Snake_GameResult::NextTimer));
        if (m_pCallBack)
            m_pCallBack->CallBackQuitGame();
    }
}

void Snake_GameResult::ShowChatText(int clientSeat, const std::string& text, float seconds, bool pop)
{
    // One name per seat: a new text replaces that seat's old bubble at once, and an empty text
    // just removes it.
    const std::string name = "ChatTextNode_" + std::to_string(clientSeat);
    if (!m_pRoot)
        return;
    if (eng::Node* old = m_pRoot->getChildByName(name))
        old->removeFromParentAndCleanup(true);
    if (text.empty())
        return;
    VexaUserIcon* avatar = clientSeat == 1 ? m_pOwnHead : m_pOtherHead;
    // An empty seat has no avatar, so the spot where it would stand is used instead.
    const eng::Vec2 at = avatar ? avatar->getPosition() : Mid(clientSeat == 1 ? -190 : 190, 90);
    eng::Node* holder = eng::Node::create();
    holder->setName(name);
    m_pRoot->addChild(holder, 11);
    if (pop) {
        holder->setScale(0.8f);
        holder->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 0.9f),
                                                eng::ScaleTo::create(0.1f, 1.0f)));
    }
    // Runs beside the pop, not after it, so `seconds` includes the 0.45 seconds of the pop.
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
    eng::Label* label = textLabel(text, 20, eng::Color3B(177, 80, 46), eng::Vec2(0.5f, 0.5f));
    holder->addChild(label, 1);
    // The bubble is 100 wider than its text: a text of 60 gives a width of 160.
    const eng::Size size(std::max(100.0f, label->getContentSize().width + 100), 73);
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName("chat/sal_cpbq_chat.png", eng::Rect(42, 14, 28, 35));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setPreferredSize(size);
    holder->addChild(bubble, -1);
    if (clientSeat == 1) {
        // The left bubble is mirrored and grows to the left, the right one to the right. At a
        // width of 160 their centres lie at -35 and +35 from the holder.
        bubble->setScaleX(-1);
        bubble->setPosition(eng::Vec2(-(size.width - 98) / 2 - 4, size.height / 2));
        holder->setPosition(at + eng::Vec2(-85, 40));
    } else {
        bubble->setPosition(eng::Vec2((size.width - 98) / 2 + 4, size.height / 2));
        holder->setPosition(at + eng::Vec2(60, 40));
    }
    // The label is the bubble's sibling, not its child, so mirroring the bubble does not mirror
    // the text. It is placed last because it needs the bubble's final position.
    label->setPosition(bubble->getPosition() + eng::Vec2(0, 7));
}

void Snake_GameResult::PlayerLeave(int clientSeat)
{
    // When m_iIntiveGame is 0 the Next button changes tables anyway, so a player leaving makes no
    // difference to it.
    if (Snake_TableInfo::GetInstance()->m_iIntiveGame == 0)
        return;
    if (clientSeat == 0)
        ShowChatText(0, gameText(69), 10, true);
    if (m_pBtnNext)
        m_pBtnNext->setEnabled(false);
    if (m_pNextLabel)
        m_pNextLabel->setBitmapFontFile("images/lobby_font/common_btn_04.fnt");
}

void Snake_GameResult::PlayerContinue(int clientSeat, int lock)
{
    if (Snake_TableInfo::GetInstance()->m_iIntiveGame == 0)
        return;
    // The text appears on the side of the seat that wants to go on; any other seat number shows
    // nothing but can still lock the buttons.
    if (clientSeat == 0 || clientSeat == 1)
        ShowChatText(clientSeat, gameText(68), 10, true);
    if (lock == 0)
        return;
    // A lock other than 0 takes touches from all three buttons. The countdown goes on and can
    // still quit the game.
    for (eng::ui::Button* button : {m_pBtnNext, m_pBtnChange, m_pBtnExit})
        if (button)
            button->setTouchEnabled(false);
}

// Leaving the parent runs onExit, which takes down the touch listener and the instance pointer.
void Snake_GameResult::CloseGameResult() { removeFromParent(); }

} // namespace ns_snake_chess
