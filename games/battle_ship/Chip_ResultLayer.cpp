/*
 * Builds the end-of-match screen from a raw result record kept by the table and leads the player
 * out of it. SetInfo has to come before the layer enters the scene, since onEnter uses the result
 * for the sound, the crowns and the panel layout. onEnter decodes the record first, and the match
 * time, both seat panels and the buttons then read their values from m_Record. The parts appear in
 * turn through delayed actions, while a one-second timer counts down and quits the game through
 * the same callback as the exit button. The record is ordered by server seat and the panels by
 * client seat, so ServerSeatOf links the two.
 */
#include "games/battle_ship/Chip_ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/TKByteReader.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/table_frame/TableUi.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/VexaUserIcon.h"

namespace ns_battle_ship {

namespace {
// The layer constructed last, held as a plain pointer without ownership; it is null when that
// layer has been destroyed.
Chip_ResultLayer* g_result = nullptr;
constexpr const char* kTimeFont = "fnt/battleship_account_time_num.fnt";
constexpr const char* kCountFont = "fnt/battleship_account_num_btn.fnt";
const auto kPlist = eng::ui::Widget::TextureResType::PLIST;

// Falls back to an empty sprite when the frame is not found, so callers can name, place and parent
// the result without a check.
eng::Sprite* frameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Label* fontLabel(const char* font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    return label ? label : eng::Label::createWithSystemFont(text, "Arial", 24);
}

// Layout files may hold either kind of text node, so both are tried. A missing node fails both
// casts and is passed over.
void setText(eng::Node* image, const char* name, const std::string& text)
{
    eng::Node* node = image->getChildByName(name);
    if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(node))
        bm->setString(text);
    else if (auto* label = dynamic_cast<eng::Label*>(node))
        label->setString(text);
}

void hide(eng::Node* image, const char* name)
{
    if (eng::Node* node = image->getChildByName(name))
        node->setVisible(false);
}

void moveY(eng::Node* image, const char* name, float y)
{
    if (eng::Node* node = image->getChildByName(name))
        node->setPositionY(y);
}

bool language1() { return GameSceneBase::m_GlobalGameInfo.iLanguage == 1; }
} // namespace

Chip_ResultLayer::Record Chip_ResultLayer::ReadRecord(const char* record, int length)
{
    Record out;
    // A negative length becomes 0; cast directly to size_t it would turn into a huge size and
    // defeat the bounds check below.
    TKByteReader reader(record, length > 0 ? std::size_t(length) : 0);
    // The last byte read is at offset 109, so one check for 110 bytes covers all the reads below.
    // A shorter record returns the default Record.
    if (!reader.has(0, 110))
        return out;
    out.coins[0] = reader.i64(16);
    out.coins[1] = reader.i64(24);
    out.win = reader.u8(48);
    out.seconds = reader.i32(52);
    out.countdown = reader.u8(65);
    for (int s = 0; s < 2; ++s) {
        // These bytes are signed: a stored 255 comes out as -1.
        out.first[s] = static_cast<int8_t>(reader.u8(106 + s));
        out.second[s] = static_cast<int8_t>(reader.u8(108 + s));
    }
    return out;
}

// Clamps to 0..kMaxSeconds before formatting: 125 gives "02:05" and -5 gives "00:00".
std::string Chip_ResultLayer::MatchTime(int seconds)
{
    const int capped = std::min(std::max(seconds, 0), kMaxSeconds);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", capped / 60, capped % 60);
    return text;
}

Chip_ResultLayer::Chip_ResultLayer() { g_result = this; }

Chip_ResultLayer::~Chip_ResultLayer()
{
    // A newer layer may already have taken the pointer; clearing it without this test would make
    // shareGameResult lose that layer.
    if (g_result == this)
        g_result = nullptr;
}

Chip_ResultLayer* Chip_ResultLayer::create()
{
    auto* layer = new Chip_ResultLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Chip_ResultLayer* Chip_ResultLayer::shareGameResult() { return g_result; }

void Chip_ResultLayer::SetInfo(QZIGameCallBack* callback, int result)
{
    m_pCallBack = callback;
    m_iResult = result;
}

// Does nothing unless the layer is running in a scene. Removal can drop the last reference, so no
// member may be touched after it.
void Chip_ResultLayer::CloseGameResult()
{
    if (isRunning())
        removeFromParent();
}

// Inverts the table's server-to-client mapping by trying both server seats. It gives -1 when
// neither maps to the client seat, so the result must be checked before it is used as an index
// into the record.
int Chip_ResultLayer::ServerSeatOf(int clientSeat) const
{
    Chip_TableInfo* table = Chip_TableInfo::sharedChessTableInfo();
    for (int server = 0; server < 2; ++server)
        if (table->GetClientTablePos(server) == clientSeat)
            return server;
    return -1;
}

void Chip_ResultLayer::onEnter()
{
    TKGameLayer::onEnter();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Takes touches over the whole window. It is added first, so the panels and buttons added
    // later lie above it and still get theirs.
    auto* blocker = eng::ui::Layout::create();
    blocker->setName("blocker");
    blocker->setContentSize(win);
    blocker->setScale(2);
    blocker->setTouchEnabled(true);
    addChild(blocker);
    Chip_TableInfo* table = Chip_TableInfo::sharedChessTableInfo();
    // Must precede the Build calls, which all take their numbers from m_Record.
    m_Record = ReadRecord(table->m_szLocalGameResult, Chip_TableInfo::kResultSize);
    AudioMgr::getInstance()->playEffect(m_iResult == 1 ? "result_win.mp3" : "result_lose.mp3");
    BuildTime();
    BuildPanel(kLeftLayout, 0, eng::Vec2(-1000, 0), 1.3f);
    BuildPanel(kRightLayout, 1, eng::Vec2(1000, 0), 1.6f);
    BuildButtons();
    // Ticking starts at entry, while the buttons only appear after 2 s, so part of the count has
    // already run when the player first sees it.
    schedule(ENG_SCHEDULE_SELECTOR(Chip_ResultLayer::NextTimer), 1.0f);
}

void Chip_ResultLayer::BuildTime()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Sprite* background = frameSprite("battleship_account_time_bg.png");
    background->setName("time_bg");
    background->setCascadeOpacityEnabled(true);
    background->setPosition(mid + eng::Vec2(0, 320));
    addChild(background);
    eng::Node* inner = eng::Node::create();
    inner->setCascadeOpacityEnabled(true);
    background->addChild(inner);
    eng::Sprite* clock = frameSprite("battleship_account_time.png");
    clock->setAnchorPoint(eng::Vec2(0, 0.5f));
    inner->addChild(clock);
    const int w = int(clock->getContentSize().width);
    m_pTime = fontLabel(kTimeFont, MatchTime(m_Record.seconds));
    m_pTime->setName("time");
    m_pTime->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pTime->setPosition(eng::Vec2(float(w + 5), 2));
    inner->addChild(m_pTime);
    // Clock and text are both anchored at their left edge, so moving the inner node left by half
    // their joint width centres them: a clock of 40 and a text of 100 give a shift of 70.
    const int total = int(m_pTime->getContentSize().width + float(w));
    const eng::Size size = background->getContentSize();
    inner->setPosition(eng::Vec2(size.width / 2 - float(total / 2), size.height / 2 - 3));
    background->setVisible(false);
    background->setScale(0.5f);
    background->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.0f), eng::Show::create(), eng::ScaleTo::create(0.5f, 1.0f)));
}

// The panel starts 1000 units to the side and slides to the middle in 0.5 s. If the layout cannot
// be loaded, an empty node takes its place and the rest of the screen is still built.
void Chip_ResultLayer::BuildPanel(const char* layout, int clientSeat, const eng::Vec2& offset, float delay)
{
    eng::Node* panel = eng::LayoutLoader::createNode(layout);
    if (!panel)
        panel = eng::Node::create();
    panel->setName(clientSeat == 1 ? "panel_own" : "panel_other");
    if (eng::Node* image = panel->getChildByName("Image_1"))
        FillPanel(image, clientSeat);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    panel->setPosition(mid + offset);
    addChild(panel);
    panel->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(0.5f, mid)));
}

void Chip_ResultLayer::FillPanel(eng::Node* image, int clientSeat)
{
    eng::Node* avatar = GetPlayerNode(image, clientSeat);
    if (eng::Node* place = image->getChildByName("Node_1"))
        avatar->setPosition(place->getPosition());
    // Coins and both counts are indexed by server seat. When the seat cannot be resolved, the
    // panel shows zeros instead of reading outside the arrays.
    const int server = ServerSeatOf(clientSeat);
    const bool known = server == 0 || server == 1;
    setText(image, "txt_1", std::to_string(known ? int(m_Record.first[server]) : 0));
    setText(image, "txt_2", std::to_string(known ? int(m_Record.second[server]) : 0));
    setText(image, "txt_money", "+" + BaseGlobal::GetMonyString(known ? m_Record.coins[server] : 0, 0, false));
    // The own panel crowns any result but a loss (0), the opponent's any result but a win (1).
    const bool crowned = clientSeat == 1 ? m_iResult != 0 : m_iResult != 1;
    // A result that is neither 0 nor 1, such as 2, crowns both panels. A crowned panel keeps the
    // positions from its layout file and its money line.
    if (crowned) {
        AddCrown(image);
        return;
    }
    hide(image, "sp_gold");
    hide(image, "txt_money");
    // With the gold picture and money hidden, the two remaining rows get fixed heights. Only the
    // opponent's panel is lifted, so its Sprite_2 goes to 209.73 and the own one to 179.73.
    const float lift = clientSeat == 1 ? 0 : 30;
    moveY(image, "Sprite_2", 179.73f + lift);
    moveY(image, "txt_1", 183.11f + lift);
    moveY(image, "Sprite_2_0", 107.65f + lift);
    moveY(image, "txt_2", 112.39f + lift);
}

// The crown is optional: without the skeleton the panel stays as it is, and without Node_2 the
// crown sits at the image's origin. Z order 2 draws it over children with a lower order.
void Chip_ResultLayer::AddCrown(eng::Node* image)
{
    eng::spine::SkeletonAnimation* crown = QZSpineCache::GetInstance()->getSpine("battlechip_eff_spine_js");
    if (!crown)
        return;
    crown->setName("crown");
    crown->setAnimation(0, "win_huanggaun", false);
    if (eng::Node* place = image->getChildByName("Node_2"))
        crown->setPosition(place->getPosition());
    image->addChild(crown, 2);
}

// Builds the avatar with its name plate and attaches it to the parent itself, so the caller only
// has to position the returned block.
eng::Node* Chip_ResultLayer::GetPlayerNode(eng::Node* parent, int clientSeat)
{
    eng::Node* block = eng::Node::create();
    block->setName("player_node");
    parent->addChild(block);
    QZA_PlayerNode* player = Chip_TableInfo::sharedChessTableInfo()->GetClientPlayer(clientSeat);
    // Stands in for an empty seat, so the icon and name are built from default values. It must
    // outlive the reference below, hence a local of the whole method.
    QZA_PlayerNode empty;
    const QZA_PlayerNode& who = player ? *player : empty;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->setName("avatar");
    icon->initUserIcon(who.iUserID, tableui::textOf(who.szHeadUrl, sizeof who.szHeadUrl).c_str(), who.iHeadType,
                       eng::Size(145, 145), who.cVipLevel, who.iAvatarFrame);
    const bool own = clientSeat == 1;
    icon->SetDefaultFrame(own ? "battleship_account_headbg_RD.png" : "battleship_account_headbg_BU.png",
                          int(kPlist));
    block->addChild(icon);
    eng::Sprite* plate = frameSprite(own ? "battleship_account_headbg_RD_name.png" : "battleship_account_headbg_BU_name.png");
    plate->setName("name_plate");
    plate->setPosition(eng::Vec2(0, -95));
    icon->addChild(plate);
    eng::Label* name =
        eng::Label::createWithSystemFont(tableui::textOf(who.szNickName, sizeof who.szNickName), "Arial", 22);
    name->setName("name");
    BaseGlobal::CutTTFWidth(name, 110);
    const eng::Size size = plate->getContentSize();
    name->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    plate->addChild(name);
    return block;
}

void Chip_ResultLayer::BuildButtons()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // Cancels the middle's height, so both buttons end up at y = 100: with mid.y = 360 this is
    // -260, and 360 - 260 = 100.
    const float bottom = 100 - mid.y;
    m_pBtnQuit = eng::ui::Button::create("battleship_game_btn_bg_01.png", "", "", kPlist);
    m_pBtnQuit->setName("btn_exit");
    m_pBtnQuit->addClickEventListener([this](eng::Ref* sender) { OnBtnQuitGame(sender); });
    m_pBtnQuit->setPosition(mid + eng::Vec2(-150, bottom));
    m_pBtnNext = eng::ui::Button::create("battleship_game_btn_bg_02.png", "", "", kPlist);
    m_pBtnNext->setName("btn_continue");
    m_pBtnNext->addClickEventListener([this](eng::Ref* sender) { OnBtnNext(sender); });
    m_pBtnNext->setPosition(mid + eng::Vec2(150, bottom));
    // Lets the countdown and its background, added below as children, fade in together with the
    // button.
    m_pBtnNext->setCascadeOpacityEnabled(true);
    for (eng::ui::Button* button : {m_pBtnQuit, m_pBtnNext}) {
        button->setZoomScale(0.02f);
        button->setOpacity(0);
        button->setScale(0.5f);
        addChild(button);
        button->runAction(eng::Sequence::create(
            eng::DelayTime::create(2.0f), eng::CallFunc::create([this, button] {
                // Both buttons run this sequence, but AddCaptions serves both at once. Limiting
                // the call to the quit button keeps each caption from being added twice.
                if (button == m_pBtnQuit)
                    AddCaptions();
            }),
            eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.0f), eng::FadeIn::create(0.2f))));
    }
    m_iCountdown = m_Record.countdown;
    const eng::Size size = m_pBtnNext->getContentSize();
    // Count and background share this x, right of the button's centre. For a button 200 wide it is
    // 171.5 in language 1 and 159.5 otherwise; the caption's shift to the left in AddCaptions
    // makes room for it.
    const float x = size.width / 2 + (language1() ? 71.5f : 59.5f);
    eng::Sprite* back = frameSprite("battleship_account_btn_time_bg.png");
    back->setName("countdown_bg");
    back->setVisible(m_iCountdown > 0);
    back->setPosition(eng::Vec2(x, size.height / 2));
    m_pBtnNext->addChild(back);
    m_pCountdown = fontLabel(kCountFont, "8");
    m_pCountdown->setName("countdown");
    m_pCountdown->setString(std::to_string(m_iCountdown));
    m_pCountdown->setPosition(eng::Vec2(x, size.height / 2));
    m_pCountdown->setVisible(m_iCountdown > 0);
    m_pBtnNext->addChild(m_pCountdown);
}

void Chip_ResultLayer::AddCaptions()
{
    struct Caption {
        eng::ui::Button* button;
        const char* frame;
        float dx;
    };
    for (const Caption& c : {Caption{m_pBtnQuit, "battleship_account_btntxt_exit.png", 0},
                             Caption{m_pBtnNext, "battleship_account_btntxt_continue.png", language1() ? -20.5f : -23.5f}}) {
        if (!c.button)
            continue;
        const eng::Size size = c.button->getContentSize();
        eng::Sprite* caption = frameSprite(c.frame);
        caption->setName("caption");
        caption->setPosition(eng::Vec2(size.width / 2 + c.dx, size.height / 2 - 3));
        c.button->AddExtraImgAboveBtn(caption, nullptr, nullptr);
    }
}

// Neither button handler closes the layer; leaving is up to the callback. Without a callback a
// press only plays the sound.
void Chip_ResultLayer::OnBtnQuitGame(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void Chip_ResultLayer::OnBtnNext(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackChangeTable(1);
}

// A countdown of 0 from the server shows no count and never leaves by itself.
void Chip_ResultLayer::NextTimer(float)
{
    if (m_iCountdown <= 0) {
        unschedule(ENG_SCHEDULE_SELECTOR(Chip_ResultLayer::NextTimer));
        if (m_pCountdown)
            m_pCountdown->setVisible(false);
        return;
    }
    eng::RefPtr<Chip_ResultLayer> keep(this); // leaving removes the screen
    // A count of 3 shows 2, 1 and 0 on successive ticks, and the tick that reaches 0 quits.
    --m_iCountdown;
    if (m_pCountdown)
        m_pCountdown->setString(std::to_string(m_iCountdown));
    if (m_iCountdown > 0)
        return;
    // Stopping the timer before the callback makes sure that the automatic quit is sent only once,
    // even if the screen stays up afterwards.
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_ResultLayer::NextTimer));
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

} // namespace ns_battle_ship
