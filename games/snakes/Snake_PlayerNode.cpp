/*
 * Drives the panel of one seat: avatar, name, coins, turn countdown, chat bubbles, faces and
 * end-of-game mark. initPlayerInfo stores the seat and callbacks, onEnter loads the layout once,
 * and UpdatePlayNode fills it as soon as both a player and a layout are present, whichever comes
 * first. A countdown runs as actions on the ring and the figure, and when the ring is empty the
 * own panel asks the game callback to throw. Layout nodes are looked up by name, and a missing one
 * is skipped. Seat mapping and table state come from the shared Snake_TableInfo.
 */
#include "games/snakes/Snake_PlayerNode.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/table_frame/TableUi.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

namespace ui = tableui;

// Shared by all panels, so it holds the seconds of the countdown that was started last.
int Snake_PlayerNode::s_iSeconds = 0;

namespace {

constexpr float kAvatarSide = 115;
constexpr float kNameWidth = 120;
constexpr int kRingZ = 10;
constexpr int kSecondsZ = 18;
constexpr const char* kTuoGuanAtlas = "eff_spine_qelvo_jqrtg.atlas";
constexpr const char* kTuoGuanSkeleton = "eff_spine_qelvo_jqrtg.json";

std::string printed(const char* format, long long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The 0.8 - 1.1 - 0.9 - 1 pop of the bubbles.
eng::FiniteTimeAction* popAction()
{
    return eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.15f, 0.9f),
                                 eng::ScaleTo::create(0.1f, 1.0f));
}

} // namespace

Snake_PlayerNode* Snake_PlayerNode::create()
{
    auto* node = new Snake_PlayerNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Snake_PlayerNode::init() { return eng::Node::init(); }

void Snake_PlayerNode::initPlayerInfo(int seat, int mode, QZIGameCallBack* cb, Snake_GameCallBack* snakeCb)
{
    m_iSeat = seat;
    m_iMode = mode;
    m_pGameCallBack = cb;
    m_pSnakeCallBack = snakeCb;
}

void Snake_PlayerNode::onEnter()
{
    eng::Node::onEnter();
    // onEnter runs again whenever the panel returns to the scene; this test keeps the first layout
    // and its state instead of adding a second one.
    if (m_pRoot)
        return;
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRoot) {
        eng::log("ERROR::Snake_PlayerNode layout [%s] missing", kLayout);
        // An empty root stands in for the missing layout, so lookups by name find nothing and
        // later code can still add children to m_pRoot.
        m_pRoot = eng::Node::create();
    }
    addChild(m_pRoot);
    // The name's home position is taken once, before anything moves the label. PlaceNickname goes
    // back to it on each update, so the 5 point shift does not add up.
    if (eng::Node* name = Find("Text_nickname"))
        m_ptNameAt = name->getPosition() + eng::Vec2(5, 0);
    m_pRotate = Find("img_rotate");
    m_pEndMark = Find("Image_2");
    // SetPlayer may have come before the layout existed, in which case UpdatePlayNode returned
    // without drawing; the fill is made up for here.
    if (m_pPlayer)
        UpdatePlayNode();
}

eng::Node* Snake_PlayerNode::Find(const std::string& name) const { return ui::child(m_pRoot, name); }

const char* Snake_PlayerNode::FaceName(int faceId)
{
    static const char* const names[kFaces] = {
        "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt",
        "eff_spine_a_ex_hello", "eff_spine_a_ex_angry", "eff_spine_a_ex_money",
        "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock", "eff_spine_a_ex_time"};
    // An id outside 0 to 8 gives null, which ShowMyFaceAni logs and ignores.
    return faceId >= 0 && faceId < kFaces ? names[faceId] : nullptr;
}

void Snake_PlayerNode::SetPlayer(QZA_PlayerNode* player)
{
    if (!player) {
        ResetPlayNode();
        return;
    }
    // The pointer is kept, not a copy of the record. RingRanOut reads it when a countdown ends, so
    // the record has to live until another player or null is set.
    m_pPlayer = player;
    UpdatePlayNode();
}

void Snake_PlayerNode::ResetPlayNode()
{
    m_pPlayer = nullptr;
    // Only the avatar is taken off; the name and coin texts stay until the next player's fill
    // overwrites them.
    if (eng::Node* bg = Find("img_bg"))
        if (eng::Node* head = bg->getChildByName("pHead"))
            head->removeFromParent();
    m_pHead = nullptr;
}

void Snake_PlayerNode::MakeRing()
{
    auto* sprite = dynamic_cast<eng::Sprite*>(Find("sp_loading"));
    // UpdatePlayNode calls this on every fill, and the test on m_pRing keeps it to one ring per
    // panel.
    if (!sprite || m_pRing)
        return;
    const eng::Vec2 at = sprite->getPosition();
    // Removing the sprite from its parent could drop its last reference. The extra one keeps it
    // alive until the ring has taken it over, and release then gives it back.
    sprite->retain();
    sprite->removeFromParent();
    m_pRing = eng::ProgressTimer::create(sprite);
    sprite->release();
    m_pRing->setType(eng::ProgressTimer::Type::RADIAL);
    m_pRing->setMidpoint(eng::Vec2(0.5f, 0.5f));
    m_pRing->setReverseDirection(true);
    m_pRing->setPosition(at);
    m_pRing->setVisible(false);
    m_pRoot->addChild(m_pRing, kRingZ);
}

void Snake_PlayerNode::PlaceNickname()
{
    auto* name = ui::childAs<eng::ui::Text>(m_pRoot, "Text_nickname");
    if (!name)
        return;
    name->setPosition(m_ptNameAt);
    name->setString(ui::textOf(m_pPlayer->szNickName, sizeof m_pPlayer->szNickName));
    GameTool::CutTTFWidth(name, kNameWidth);
    GameTool::AddPlayerNameVipTag(name, m_pPlayer->cVipLevel, kNameWidth, 0.5f);
}

void Snake_PlayerNode::UpdatePlayNode()
{
    if (!m_pPlayer || !m_pRoot)
        return;
    if (auto* bg = ui::childAs<eng::ui::ImageView>(m_pRoot, "img_bg")) {
        bg->loadTexture("images/null.png");
        // The old avatar is removed before the new one is added, so repeated fills do not stack
        // avatars.
        if (eng::Node* old = bg->getChildByName("pHead"))
            old->removeFromParent();
        m_pHead = GameTool::CreateHeadNode(m_pPlayer, eng::Size(kAvatarSide, kAvatarSide), true);
        m_pHead->setPosition(eng::Vec2(bg->getContentSize().width / 2, bg->getContentSize().height / 2));
        bg->addChild(m_pHead, 1);
        // Keeps the avatar at its own opacity whatever opacity the background has.
        bg->setCascadeOpacityEnabled(false);
        m_pHead->SetDefaultFrame("gameui/sal_game_txk.png", int(eng::ui::Widget::TextureResType::PLIST));
        bg->setTouchEnabled(true);
        bg->addClickEventListener([this](eng::Ref*) {
            AudioMgr::getInstance()->playButton(0);
            // The callback and the seat are read when the click comes, so a later initPlayerInfo
            // takes effect without a new listener.
            if (m_pGameCallBack)
                m_pGameCallBack->CallBackShowPlayerDetails(m_iSeat);
        });
    }
    MakeRing();
    if (m_pRotate)
        m_pRotate->setVisible(false);
    PlaceNickname();
    if (eng::Node* arrow = Find("img_jiantou"))
        arrow->setVisible(false);
    ui::setText(ui::child(Find("Image_goldbg"), "Text_2"), BaseGlobal::GetMonyString(m_pPlayer->lCoins, 0, false));
    ui::setText(ui::child(Find("Image_rp"), "Text_2"), printed("%lld", (long long)int32_t(m_pPlayer->lVouchers)));
    if (m_pEndMark)
        m_pEndMark->setVisible(false);
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    // The own panel shows the coupon badge and the red piece, the opponent's the blue one. The
    // position is mapped through the table because server and client seats can differ.
    const bool own = table->GetClientTablePos(m_pPlayer->iServerPos) == kOwnSeat;
    for (const char* name : {"Image_rp", "img_chess_red"})
        if (eng::Node* node = Find(name))
            node->setVisible(own);
    if (eng::Node* blue = Find("img_chess_blue"))
        blue->setVisible(!own);
    // Has to follow the loop above, which may just have shown the badge: a spectator sees no
    // coupons even at the own seat.
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        if (eng::Node* rp = Find("Image_rp"))
            rp->setVisible(false);
}

void Snake_PlayerNode::ShowHeadScale()
{
    eng::Node* bg = Find("img_bg");
    if (!bg)
        return;
    // A pulse that is still running would leave the scale somewhere between 1 and 1.2, so it is
    // stopped and the scale reset before the next one.
    bg->stopAllActions();
    bg->setScale(1);
    bg->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.2f), eng::ScaleTo::create(0.2f, 1.0f)));
}

void Snake_PlayerNode::SetSendCardTime(int seconds, int total, float autoDelay)
{
    // A delay above 0.005 seconds means a timed throw without any countdown: the ring and figure
    // are left alone. The key lets CancelAutoSendCard and ShowTuoGuan drop the throw before it
    // fires.
    if (autoDelay > 0.005f) {
        if (!m_pGameCallBack) {
            eng::log("ERROR::Snake_PlayerNode::SetSendCardTime without a game callback");
            return;
        }
        scheduleOnce([this](float) { m_pGameCallBack->CallBackAutoSendCard(); }, autoDelay, kAutoSendKey);
        return;
    }
    // A total of 0 makes the given seconds the whole turn, so the ring starts full.
    SetProgressTime(float(seconds), float(total == 0 ? seconds : total));
}

void Snake_PlayerNode::TickSeconds()
{
    auto* figure = dynamic_cast<eng::ui::TextBMFont*>(Find("last_time"));
    if (!figure)
        return;
    // The old value decides and the new one is shown. From 3 the ticks show 2, 1 and 0, and the
    // fourth tick finds 0, clears the figure and ends the repeating action.
    const int taken = s_iSeconds--;
    if (taken > 0) {
        figure->setString(std::to_string(s_iSeconds));
        return;
    }
    figure->setString("");
    figure->stopAllActions();
}

void Snake_PlayerNode::SetProgressTime(float seconds, float total)
{
    if (seconds <= 0) {
        StopProgress();
        return;
    }
    if (total <= 0)
        total = seconds;
    // A server's count past the int range shows the largest one.
    s_iSeconds = static_cast<int>(std::min<double>(seconds, std::numeric_limits<int>::max()));
    ShowHeadScale();
    if (auto* figure = dynamic_cast<eng::ui::TextBMFont*>(Find("last_time"))) {
        figure->setString(std::to_string(s_iSeconds));
        figure->setVisible(true);
        // Order 18 lifts the figure above the ring, which was added with order 10.
        figure->setLocalZOrder(kSecondsZ);
        figure->stopAllActions();
        // The delay stands first in the sequence, so the starting number stays for a full second
        // before the first tick.
        figure->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { TickSeconds(); }))));
    }
    if (m_pRing) {
        m_pRing->setVisible(true);
        // Also cancels the RingRanOut of an earlier countdown, which would otherwise throw in the
        // middle of the new one.
        m_pRing->stopAllActions();
        // The ring starts at the share of the turn that is left: 5 seconds of 20 give 25 percent,
        // which then runs down to 0 in 5 seconds.
        const float percent = seconds / total * 100;
        m_pRing->setPercentage(percent);
        m_pRing->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.15f), eng::ScaleTo::create(0.2f, 1.0f)));
        // Runs beside the pulse above, since one changes the percentage and the other the scale.
        // RingRanOut follows once the ring reaches 0.
        m_pRing->runAction(eng::Sequence::create(eng::ProgressFromTo::create(seconds, percent, 0),
                                                 eng::CallFunc::create([this] { RingRanOut(); })));
    }
    if (m_pRotate) {
        m_pRotate->stopAllActions();
        m_pRotate->setVisible(false);
    }
}

// Only the logged-in player's own panel throws for the player and turns auto play on.
void Snake_PlayerNode::RingRanOut()
{
    if (!m_pGameCallBack || !GameTool::IsLoginPlayer(m_pPlayer))
        return;
    m_pGameCallBack->CallBackAutoSendCard();
    m_pGameCallBack->CallBackSetTuoGuan(1);
}

void Snake_PlayerNode::StopProgress()
{
    if (!m_pRing)
        return;
    m_pRing->setVisible(false);
    // With the actions goes the pending RingRanOut, so a countdown stopped in time triggers no
    // throw.
    m_pRing->stopAllActions();
    if (m_pRotate) {
        m_pRotate->stopAllActions();
        m_pRotate->setVisible(false);
    }
    if (auto* figure = dynamic_cast<eng::ui::TextBMFont*>(Find("last_time"))) {
        figure->setString("");
        figure->stopAllActions();
    }
}

// Drops the delayed throw of SetSendCardTime; a countdown on the ring goes on.
void Snake_PlayerNode::CancelAutoSendCard() { unschedule(kAutoSendKey); }

void Snake_PlayerNode::ShowTuoGuan(int on)
{
    // The auto play animation belongs to the own panel alone. A repeated call with on above 0
    // changes nothing, while any other call takes the removal path below.
    if (IsOwnPanel() && on > 0) {
        if (m_pTuoGuan || !m_pRoot)
            return;
        m_pTuoGuan = eng::Node::create();
        m_pRoot->addChild(m_pTuoGuan);
        if (eng::spine::SkeletonAnimation* ani = QZSpineCache::GetInstance()->getSpine(kTuoGuanAtlas, kTuoGuanSkeleton)) {
            eng::Node* bg = Find("img_bg");
            ani->setPosition((bg ? bg->getPosition() : eng::Vec2()) - eng::Vec2(0, 40.36f));
            ani->addAnimation(0, "animation", true);
            ani->setScale(0.56f);
            m_pTuoGuan->addChild(ani, 1);
            // Applies the first pose at once, so the skeleton is not drawn in its setup pose
            // before the next frame.
            ani->update(0);
        }
        return;
    }
    if (m_pTuoGuan) {
        if (m_pTuoGuan->isRunning())
            m_pTuoGuan->removeFromParent();
        m_pTuoGuan = nullptr;
    }
    // Switching auto play off also drops a delayed throw, even when no animation was showing.
    unschedule(kAutoSendKey);
}

void Snake_PlayerNode::ShowChange(eng::Node* holder, eng::Vec2 at, float rise, long long change)
{
    // Coins and coupons share one change label per panel, so a new change replaces one that is
    // still rising.
    if (m_pChangeLabel && m_pChangeLabel->isRunning()) {
        m_pChangeLabel->stopAllActions();
        m_pChangeLabel->removeFromParent();
    }
    m_pChangeLabel = nullptr;
    const std::string text = BaseGlobal::GetMonyString(change, 0, false);
    // A gain takes the add font and a plus sign in front of its text; a loss takes the other font
    // and the text as GetMonyString returns it.
    eng::Label* label = eng::Label::createWithBitmapFont(change > 0 ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt",
                                                         change >= 1 ? "+" + text : text);
    if (!label)
        return;
    m_pChangeLabel = label;
    label->setPosition(at);
    // Starts transparent for the fade-in. Fade, rise and fade take 0.15 + 1.2 + 0.15 = 1.5
    // seconds, after which the label is removed.
    label->setOpacity(0);
    holder->addChild(label);
    label->runAction(eng::Sequence::create(eng::FadeIn::create(0.15f),
                                           eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, rise))),
                                           eng::FadeOut::create(0.15f),
                                           eng::CallFunc::create([this] { CallFuncAddMoneyAniEnd(); })));
}

void Snake_PlayerNode::UpdateMoney(long long money, long long change)
{
    eng::log("iMoney iMoney[%lld]iAddMoney[%lld]", money, change);
    eng::Node* coins = ui::child(Find("Image_goldbg"), "Text_2");
    if (coins && coins->isRunning())
        ui::setText(coins, BaseGlobal::GetMonyString(money, 0, false));
    // A change of 0 just refreshes the total and shows no rising label.
    if (change != 0)
        ShowChange(this, eng::Vec2(0, -60), 100, change);
}

void Snake_PlayerNode::AddRpAction(long long coupons, long long change)
{
    eng::Node* badge = Find("Image_rp");
    eng::Node* count = ui::child(badge, "Text_2");
    if (count && count->isRunning())
        ui::setText(count, printed("%lld", (long long)int32_t(coupons)));
    // The label hangs on the badge here, so its position is the badge's centre and it rises 20
    // points, not the 100 used for coins.
    if (change != 0 && badge)
        ShowChange(badge, eng::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2), 20, change);
}

void Snake_PlayerNode::CallFuncAddMoneyAniEnd()
{
    if (!m_pChangeLabel)
        return;
    // The field is cleared before the label goes, so a later ShowChange cannot reach a removed
    // node.
    eng::Label* label = m_pChangeLabel;
    m_pChangeLabel = nullptr;
    label->stopAllActions();
    label->removeFromParent();
}

eng::Vec2 Snake_PlayerNode::GetRPPosition() const
{
    eng::Node* bg = Find("img_bg");
    if (!bg || !bg->getParent())
        return convertToWorldSpace(eng::Vec2());
    // The avatar's position is given in its parent's space, so the parent has to do the
    // conversion. Without an avatar the panel's own origin is used.
    return bg->getParent()->convertToWorldSpace(bg->getPosition());
}

void Snake_PlayerNode::ShowLight()
{
    eng::Node* bg = Find("img_bg");
    if (!bg)
        return;
    auto* light = SkeletonAnimationExtends::createWithJsonFile("spine/eff_spine_qelvo_txtx.json",
                                                               "spine/eff_spine_qelvo_txtx.atlas", 1, false);
    if (!light)
        return;
    light->setName("light");
    light->setPosition(eng::Vec2(bg->getContentSize().width / 2, bg->getContentSize().height / 2));
    bg->addChild(light);
    const std::string first = QZSpineCache::getAniName(light, 0);
    if (!first.empty())
        light->setAnimation(0, first, false);
    // The light goes after 2 seconds, whether or not an animation name was found.
    light->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
}

void Snake_PlayerNode::ShowMyFaceAni(int faceId, bool, float)
{
    const char* name = FaceName(faceId);
    if (!name) {
        eng::log("ERROR::Snake_PlayerNode::ShowMyFaceAni face [%d]", faceId);
        return;
    }
    // The names are 20 characters long, so the longer path, with "spine/" and ".atlas", takes 33
    // bytes with its terminator and fits.
    char skel[64];
    char atlas[64];
    std::snprintf(skel, sizeof skel, "spine/%s.skel", name);
    std::snprintf(atlas, sizeof atlas, "spine/%s.atlas", name);
    auto* face = SkeletonAnimationExtends::createWithBinaryFile(skel, atlas, 1, true);
    if (!face)
        return;
    face->setPosition(eng::Vec2(0, 50));
    addChild(face);
    face->setAnimation(0, "animation", false);
}

void Snake_PlayerNode::ShowGameEndAuto(int type)
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    const char* picture = "sal_game_icon_zt_zq.png";
    // Type 3 sets the table's stand-up flag if it is clear; any other call clears it, a repeated
    // type 3 included. Types 1 and 2 bring their own picture, and 0 or less hides the mark.
    if (type == 3 && !table->m_bStandUpAfterGame) {
        table->m_bStandUpAfterGame = true;
    } else {
        table->m_bStandUpAfterGame = false;
        if (type <= 0) {
            if (m_pEndMark && m_pEndMark->isRunning())
                m_pEndMark->setVisible(false);
            return;
        }
        picture = type == 1 ? "sal_game_icon_zt_fh.png" : type == 2 ? "sal_game_icon_zt_hz.png" : picture;
    }
    // Tested after the flag is updated, so the table's state changes even on a panel without the
    // mark.
    if (!m_pEndMark)
        return;
    m_pEndMark->setVisible(true);
    ui::showFrame(m_pEndMark, picture);
}

void Snake_PlayerNode::ShowGameTips()
{
    if (eng::Node* arrow = Find("img_jiantou")) {
        arrow->setVisible(false);
        arrow->setPositionY(135);
    }
}

void Snake_PlayerNode::HideGameTips()
{
    if (eng::Node* arrow = Find("img_jiantou")) {
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
}

void Snake_PlayerNode::ShowChat(const std::string& text)
{
    auto* left = ui::childAs<eng::ui::Widget>(m_pRoot, "img_ChatPao_l");
    auto* right = ui::childAs<eng::ui::Widget>(m_pRoot, "img_ChatPao_r");
    for (eng::ui::Widget* bubble : {left, right}) {
        if (!bubble)
            continue;
        // The previous message may still be fading, so both bubbles are stopped and made opaque
        // before one is shown again.
        bubble->stopAllActions();
        bubble->setOpacity(255);
    }
    eng::ui::Widget* shown = IsOwnPanel() ? left : right;
    if (eng::ui::Widget* hidden = IsOwnPanel() ? right : left)
        hidden->setVisible(false);
    if (!shown)
        return;
    shown->setVisible(true);
    auto* info = ui::childAs<eng::ui::Text>(shown, "txt_info");
    if (info) {
        info->setString(text);
        // The width follows the text, so it is measured after setString: a text 140 wide gives a
        // bubble of 200.
        shown->setContentSize(eng::Size(info->getContentSize().width + 60, shown->getContentSize().height));
    }
    // popAction does not set its own starting scale, so 0.8 is set here.
    shown->setScale(0.8f);
    shown->runAction(popAction());
    // Runs beside the pop: the bubble stays for 2 seconds, fades for 1 and is then hidden, ready
    // for the next message.
    shown->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::FadeOut::create(1.0f), eng::Hide::create()));
}

} // namespace ns_snake_chess
