/*
 * Builds the closing window of a match from the result bytes in the shared table info and turns
 * its buttons and timeout into calls on the frame callback. Entering the scene reads the outcome
 * and creates all content, so the table info must be filled before. A one-second timer then counts
 * down a byte inside the table info, so the remaining time lives there and not in the window.
 * Change and Next end in the same leaving step, while exit and a finished countdown both ask to
 * quit. Without a callback the first two just close the window and the others have no effect.
 */
#include "games/congklak/Mancala_GameResult.h"

#include <cstdio>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_mancala {

namespace {

constexpr const char* kSkeleton = "Ckk_eff_spine_gjtq_js.json";
constexpr const char* kAtlas = "Ckk_eff_spine_gjtq_js.atlas";
// Keys of the two timers; the countdown is cancelled under the same key it was scheduled with.
constexpr const char* kNextKey = "NextTimer";
constexpr const char* kPlayAniKey = "PlayAni";
constexpr int kGameId = 104;
const eng::Color3B kOrange(250, 140, 2);
const eng::Color3B kBlue(15, 157, 234);
const eng::Color3B kYellow(255, 246, 0);
const eng::Color3B kCyan(24, 255, 252);

// Not owned: set by the constructor, cleared when the window leaves the screen or is destroyed.
Mancala_GameResult* g_pGameResult = nullptr;

// Names for one outcome: the opening animation played once, the loop that follows it, the one-shot
// shown over the opening, and the title frame with the slot it is put in.
struct KindAnimations {
    const char* open;
    const char* loop;
    const char* top;
    const char* title;
    const char* slot;
};

// Indexed by the outcome byte: 0 lost, 1 won, 2 draw. Another outcome would need a row here, a
// wider range check in CreateSpineAni and PlayAni, and a case in AddCoins.
const KindAnimations kKinds[3] = {
    {"sb_1", "sb_loop_1", "sb_top", "CKK_result_lose_title.png", "sb_title_zi_1"},
    {"sl_1", "sl_loop_1", "sl_top", "CKK_result_win_title.png", "sl_title_zi_1"},
    {"pj_1", "pj_loop_1", "pj_top", "CKK_result_pingju_title.png", "pj_title_zi_1"},
};

Mancala_TableInfo* Table() { return Mancala_TableInfo::sharedMancalaTableInfo(); }

// Gives an empty sprite when the frame is not loaded, so callers can place and add the result
// without a null test.
eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

// Falls back to a system font of size 26 when the bitmap font gives no label, so the text still
// shows.
eng::Label* BitmapLabel(const char* font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    return label ? label : eng::Label::createWithSystemFont(text, "Arial", 26);
}

// Places a line relative to the scene centre. anchorX decides the edge that stays fixed: 1 pins
// the right edge and lets the text run left, 0 pins the left edge.
eng::Label* Text(eng::Node* parent, const std::string& text, int size, eng::Vec2 at, float anchorX,
                 eng::Color3B colour)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", size);
    label->setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    label->setPosition(GameSceneBase::m_ptSceneMid + at);
    label->setColor(colour);
    parent->addChild(label, 5);
    return label;
}

// One picture serves the normal and the pressed state. A missing frame gives an empty button,
// which still takes the name and the listener.
eng::ui::Button* FrameButton(const char* picture, const char* name)
{
    eng::ui::Button* button = eng::ui::Button::create(picture, picture, "", eng::ui::Widget::TextureResType::PLIST);
    if (!button)
        button = eng::ui::Button::create();
    button->setName(name);
    button->setZoomScale(0.02f);
    return button;
}

// The own id is shown in full, any other goes through HideUserID. Without a user info instance no
// id counts as own.
std::string ShownId(int userId)
{
    const bool own = UserInfoModel::hasInstance() && UserInfoModel::getInstance()->m_iUserID == userId;
    return "ID:" + (own ? std::to_string(userId) : BaseFunc::HideUserID(userId));
}

// The result byte of a server seat (0 or 1); another seat reads the first.
int SeatByte(int offset, const QZA_PlayerNode* player)
{
    const int seat = player && player->iServerPos == 1 ? 1 : 0;
    // A figure takes two neighbouring bytes, one for each server seat: offset 17 reads byte 17 for
    // seat 0 and byte 18 for seat 1. The cast makes the byte signed, so 255 reads as -1.
    return static_cast<int8_t>(Table()->m_szLocalResult[offset + seat]);
}

} // namespace

Mancala_GameResult* Mancala_GameResult::create()
{
    auto* window = new Mancala_GameResult();
    window->init();
    window->autorelease();
    return window;
}

Mancala_GameResult::Mancala_GameResult()
{
    g_pGameResult = this;
    SetNeedDiableOtherTouch(true);
}

Mancala_GameResult::~Mancala_GameResult()
{
    // A newer window may have registered itself meanwhile; the end of an older one must not clear
    // that pointer.
    if (g_pGameResult == this)
        g_pGameResult = nullptr;
}

Mancala_GameResult* Mancala_GameResult::shareGameResult() { return g_pGameResult; }

void Mancala_GameResult::onEnter()
{
    TKGameLayer::onEnter();
    // Loaded first, as the parts below look their pictures up by frame name.
    AddPlist("CKK_result.plist");
    AddPlist("CKK_match.plist");
    eng::LayerColor* shade = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    // Doubled so that the shade reaches past the edges of the layer; depth -2 keeps it under the
    // animations at -1.
    shade->setScale(2);
    addChild(shade, -2);
    // Kept in a member because PlayAni needs it a second later. The byte is unsigned, so an
    // unknown outcome arrives as a value above 2.
    m_iResultKind = Table()->m_szLocalResult[Mancala_TableInfo::kResultOutcome];
    AddPlayers();
    CreateSpineAni(m_iResultKind);
    AddCoins();
    AddDuration();
    AddButtons();
    // The first tick comes after a full second, so a start value of 10 stays visible that long
    // before it drops to 9.
    schedule([this](float dt) { NextTimer(dt); }, 1.0f, kNextKey);
}

// Forgets the children and unregisters the window as soon as it leaves the screen, even while a
// RefPtr such as the one in LeaveForNext still keeps the object alive.
void Mancala_GameResult::onExit()
{
    TKGameLayer::onExit();
    m_pBtnChange = nullptr;
    m_pBtnNext = nullptr;
    m_pNextLabel = nullptr;
    m_pOpenAni = nullptr;
    if (g_pGameResult == this)
        g_pGameResult = nullptr;
}

// Draws both halves with one set of numbers: dir mirrors the x offsets and nearAnchor fixes the
// edge next to the middle. On the left a caption ends at x -320 and its figure starts at -600; on
// the right the caption starts at 320 and the figure ends at 600.
void Mancala_GameResult::AddPlayers()
{
    Mancala_TableInfo* table = Table();
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    for (int side = 0; side < 2; ++side) {
        // The own player on the left (client seat 1), the opponent on the right.
        QZA_PlayerNode* player = table->GetClientPlayer(side == 0 ? 1 : 0);
        const float dir = side == 0 ? -1.0f : 1.0f;
        const float nearAnchor = side == 0 ? 1.0f : 0.0f;
        const eng::Color3B rowColour = side == 0 ? kOrange : kBlue;
        const eng::Color3B nameColour = side == 0 ? kYellow : kCyan;
        // Two rows, at y 20 and -30. Row 0 shows text 51 with the byte pair at 17, row 1 text 52
        // with the pair at 19.
        for (int row = 0; row < 2; ++row) {
            const float y = 20.0f - 50 * row;
            eng::Sprite* bar = FrameSprite(side == 0 ? "CKK_result_Linfo_bg.png" : "CKK_result_Rinfo_bg.png");
            bar->setAnchorPoint(eng::Vec2(nearAnchor, 0.5f));
            bar->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(310 * dir, y));
            addChild(bar, 1);
            Text(this, QZGameText::getInstance()->GetTextString(kGameId, 51 + row), 26, eng::Vec2(320 * dir, y),
                 nearAnchor, rowColour);
            Text(this, std::to_string(SeatByte(row == 0 ? 17 : 19, player)), 26, eng::Vec2(600 * dir, y),
                 1.0f - nearAnchor, rowColour)
                ->setName(std::string("txtFigure") + (side == 0 ? "L" : "R") + std::to_string(row));
        }
        eng::Sprite* colour = CreateCardType(static_cast<char>(SeatByte(21, player)));
        colour->setScale(0.7f);
        colour->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(280 * dir, 110));
        addChild(colour, 5);
        // An empty seat still gets its bars, figures and colour, but there is no icon, name or id
        // to show.
        if (!player)
            continue;
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(110, 110), player->cVipLevel,
                           player->iAvatarFrame);
        icon->SetDefaultFrame(side == 0 ? "CKK_match_RD_tx.png" : "CKK_match_BU_tx.png", 1);
        icon->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(190 * dir, 90));
        addChild(icon, 10);
        eng::Label* name = Text(this, player->szNickName, 24, eng::Vec2(310 * dir, 110), nearAnchor, nameColour);
        name->setName(side == 0 ? "txtNameL" : "txtNameR");
        BaseGlobal::CutTTFWidth(name, side == 0 ? 150 : 180);
        Text(this, ShownId(player->iUserID), 24, eng::Vec2(310 * dir, 70), nearAnchor, nameColour)
            ->setName(side == 0 ? "txtIdL" : "txtIdR");
    }
}

// x is the offset from the scene centre. Glow, coin and amount lie at depths 3, 4 and 5, the
// amount 60 below the coin.
void Mancala_GameResult::AddCoinsAt(float x, long long amount, const char* name)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* glow = FrameSprite("CKK_result_jl_guang.png");
    glow->setPosition(mid + eng::Vec2(x, -35));
    addChild(glow, 3);
    eng::Sprite* coin = FrameSprite("CKK_result_icon_jl.png");
    coin->setPosition(mid + eng::Vec2(x, -35));
    addChild(coin, 4);
    eng::Label* label = BitmapLabel("fnt/CKK_result_jl_num.fnt", "");
    label->setString("+" + BaseGlobal::GetMonyString(amount, 0, false));
    label->setName(name);
    label->setPosition(mid + eng::Vec2(x, -95));
    addChild(label, 5);
}

// The own player is on the left, so a win puts the coins there and a loss puts them on the
// opponent's side. The winner's label shows both stakes: with a stake of 500 it gets 1000, while a
// draw shows 500 on each side. An unknown outcome shows no coins and plays no sound.
void Mancala_GameResult::AddCoins()
{
    const long long stake = Table()->Stake();
    switch (m_iResultKind) {
    case 1:
        AudioMgr::getInstance()->playEffect("sound/Ckk_win.mp3");
        AddCoinsAt(-190, 2 * stake, kLeftCoinsName);
        break;
    case 0:
        AudioMgr::getInstance()->playEffect("sound/Ckk_lose_result.mp3");
        AddCoinsAt(190, 2 * stake, kRightCoinsName);
        break;
    case 2:
        AudioMgr::getInstance()->playEffect("sound/Ckk_win.mp3");
        AddCoinsAt(-190, stake, kLeftCoinsName);
        AddCoinsAt(190, stake, kRightCoinsName);
        break;
    default:
        break;
    }
}

void Mancala_GameResult::AddDuration()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* caption = FrameSprite("CKK_result_VS_shichang.png");
    caption->setPosition(mid + eng::Vec2(0, 55));
    addChild(caption, 3);
    eng::Sprite* box = FrameSprite("CKK_result_VS_num_bg.png");
    box->setPosition(mid + eng::Vec2(0, 32));
    addChild(box, 3);
    const uint8_t* result = Table()->m_szLocalResult;
    // Four bytes, lowest first: 141, 0, 0, 0 give 141 seconds, shown as 02:21. The top byte is
    // widened to unsigned before its shift, since 128 or more shifted by 24 does not fit a signed
    // int.
    const int32_t seconds = static_cast<int32_t>(result[12] | result[13] << 8 | result[14] << 16 |
                                                 static_cast<uint32_t>(result[15]) << 24);
    char text[32];
    // The 2 is only a minimum width, so 6000 seconds come out as 100:00.
    std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60, seconds % 60);
    eng::Label* label = BitmapLabel("fnt/CKK_result_VS_num.fnt", text);
    label->setName(kDurationName);
    // The label is a child of the box, so its position counts from the corner of the box and not
    // from the scene centre.
    label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2 + 2);
    box->addChild(label);
}

// Change and Next sit 200 to either side of the centre at a fixed height of 110, while exit is
// placed relative to the scene centre in both directions.
void Mancala_GameResult::AddButtons()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    m_pBtnChange = FrameButton("common_btn_green.png", kChangeName);
    m_pBtnChange->setPosition(eng::Vec2(mid.x - 200, 110));
    m_pBtnChange->addClickEventListener([this](eng::Ref* sender) { OnBtnChange(sender); });
    addChild(m_pBtnChange, 20);
    eng::Label* change = BitmapLabel("images/lobby_font/common_btn_05.fnt", "Change");
    change->setPosition(m_pBtnChange->getContentSize().width / 2, 53);
    m_pBtnChange->addChild(change);

    m_pBtnNext = FrameButton("common_btn_yellow.png", kNextName);
    m_pBtnNext->setPosition(eng::Vec2(mid.x + 200, 110));
    m_pBtnNext->addClickEventListener([this](eng::Ref* sender) { OnBtnNext(sender); });
    addChild(m_pBtnNext, 20);
    const float half = m_pBtnNext->getContentSize().width / 2;
    eng::Label* next = BitmapLabel("images/lobby_font/common_btn_02.fnt", "Next");
    // The word stands 10 left of the middle to leave room for the countdown badge on its right.
    next->setPosition(half - 10, 53);
    m_pBtnNext->addChild(next);
    eng::Sprite* badge = FrameSprite("game_common_num_bg.png");
    badge->setPosition(half + 70, 48);
    m_pBtnNext->addChild(badge);
    // Starts from the byte that NextTimer counts down. to_string takes it as an int, so the label
    // gets digits and not a character.
    m_pNextLabel = BitmapLabel("images/lobby_font/Vudu_game_fnt_05.fnt",
                               std::to_string(Table()->m_szLocalResult[Mancala_TableInfo::kResultCountdown]));
    m_pNextLabel->setScale(0.8f);
    m_pNextLabel->setPosition(26, 31);
    badge->addChild(m_pNextLabel);

    eng::ui::Button* quit = FrameButton("CKK_result_btn_exit.png", kQuitName);
    quit->setPosition(mid + eng::Vec2(588, 320) + GameSceneBase::m_ptLOffset * (2.0f / 3));
    quit->addClickEventListener([this](eng::Ref* sender) { OnBtnQuitGame(sender); });
    addChild(quit, 20);
}

// Colour 0 gives the red piece, any other value the second picture.
eng::Sprite* Mancala_GameResult::CreateCardType(char colour)
{
    return FrameSprite(colour == 0 ? "CKK_match_chess_red.png" : "CKK_match_chess_bl.png");
}

// Plays the opening once with the one-shot over it and hands over to the loop after a second. Both
// lie at depth -1, so the order of adding puts the one-shot in front. An unknown outcome returns
// before anything is created or scheduled.
void Mancala_GameResult::CreateSpineAni(int kind)
{
    if (kind < 0 || kind > 2)
        return;
    const KindAnimations& k = kKinds[kind];
    m_pOpenAni = SkeletonAnimationExtends::createWithJsonFile(kSkeleton, kAtlas, 1);
    if (m_pOpenAni) {
        m_pOpenAni->setPosition(GameSceneBase::m_ptSceneMid);
        addChild(m_pOpenAni, -1);
        m_pOpenAni->setAnimation(0, k.open, false);
        // FrameSprite would give an empty sprite for a missing frame, so the slot is filled only
        // when the title picture is loaded.
        if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(k.title))
            static_cast<SkeletonAnimationExtends*>(m_pOpenAni)
                ->addSlotExAttachment(k.slot, FrameSprite(k.title), true, true, true, true, true, true, false);
        // A step of 0 applies the animation's first pose at once instead of waiting for the next
        // tick.
        m_pOpenAni->update(0);
    }
    if (eng::spine::SkeletonAnimation* top = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkeleton)) {
        top->setPosition(GameSceneBase::m_ptSceneMid);
        top->setAnimation(0, k.top, false);
        top->setName("pAni");
        addChild(top, -1);
        // It takes itself down after the same second, so no pointer to it is kept.
        top->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::RemoveSelf::create(), nullptr));
    }
    // Scheduled even if the opening could not be created; PlayAni then still tries the loop.
    scheduleOnce([this](float dt) { PlayAni(dt); }, 1.0f, kPlayAniKey);
}

// Swaps the opening for the endless loop. The loop is a new skeleton, so the title has to be
// attached again.
void Mancala_GameResult::PlayAni(float)
{
    if (m_pOpenAni)
        m_pOpenAni->removeFromParent();
    // The removal may have freed the node, so the pointer must not be used again.
    m_pOpenAni = nullptr;
    if (m_iResultKind < 0 || m_iResultKind > 2)
        return;
    const KindAnimations& k = kKinds[m_iResultKind];
    SkeletonAnimationExtends* loop = SkeletonAnimationExtends::createWithJsonFile(kSkeleton, kAtlas, 1);
    if (!loop)
        return;
    loop->setPosition(GameSceneBase::m_ptSceneMid);
    addChild(loop, -1);
    loop->setAnimation(0, k.loop, true);
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(k.title))
        loop->addSlotExAttachment(k.slot, FrameSprite(k.title), true, true, true, true, true, true, false);
    loop->update(0);
}

// The common way out for Change and Next. A stand-up chosen earlier goes before the search for a
// new table, and the window closes even without a callback.
void Mancala_GameResult::LeaveForNext()
{
    Mancala_TableInfo* table = Table();
    QZIGameCallBack* callback = m_pCallBack;
    const bool standUp = table->m_bEndActionPending;
    // Cleared before the call, so the choice is carried out once and does not carry over to a
    // later match.
    if (standUp)
        table->m_bEndActionPending = false;
    // Held while the view runs: the window may leave the screen from inside the call.
    eng::RefPtr<Mancala_GameResult> keep(this);
    if (callback && standUp)
        callback->CallBackStandUp();
    else if (callback)
        callback->CallBackChangeTable(1);
    removeFromParent();
}

void Mancala_GameResult::OnBtnChange(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    LeaveForNext();
}

void Mancala_GameResult::OnBtnNext(eng::Ref*)
{
    // The countdown byte outlives the window, so Next sets it to 0 in the table info; Change
    // leaves the remaining value there.
    Table()->m_szLocalResult[Mancala_TableInfo::kResultCountdown] = 0;
    AudioMgr::getInstance()->playButton(0);
    LeaveForNext();
}

// Asks the view to quit and does not close the window itself. The extra reference keeps the object
// alive until the call has returned.
void Mancala_GameResult::OnBtnQuitGame(eng::Ref*)
{
    eng::RefPtr<Mancala_GameResult> keep(this);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void Mancala_GameResult::NextTimer(float)
{
    uint8_t& left = Table()->m_szLocalResult[Mancala_TableInfo::kResultCountdown];
    // An unsigned byte at 0 would wrap to 255 and start a new wait.
    if (left > 0)
        --left;
    if (m_pNextLabel && m_pNextLabel->isRunning())
        m_pNextLabel->setString(std::to_string(left));
    if (left > 0)
        return;
    // Stopped before the call, so quitting is asked for once even if the window stays up. This
    // happens in the same tick that shows 0.
    unschedule(kNextKey);
    // Leaving the game frees the view and this window with it while the call runs.
    eng::RefPtr<Mancala_GameResult> keep(this);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

// Closes without a word to the callback, unlike the buttons.
void Mancala_GameResult::CloseGameResult() { removeFromParent(); }

} // namespace ns_mancala
