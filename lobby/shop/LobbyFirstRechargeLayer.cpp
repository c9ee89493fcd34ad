/*
 * Builds and animates the window of a single recharge pack when it enters the scene. The shop item
 * is loaded early, because the coin labels, the percent badge and the experience node on the buy
 * button are all filled from it. The amounts hang on slots of a skeletal animation, so they move
 * with it instead of being placed by hand. Button taps go to handlers this code does not define
 * itself, and a successful purchase adds one log entry to those of the base.
 */
#include "lobby/shop/LobbyFirstRechargeLayer.h"

#include <climits>

#include "backend/HttpMgr.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr const char* kFirstCoinFont = "images/lobby_font/newvoyage_fnt_1.fnt";
constexpr const char* kCoinFont = "images/lobby_font/welcome_btn_02.fnt";
constexpr const char* kPercentFont = "images/lobby_font/welcome_dazhe_btn_1.fnt";
constexpr float kFadeTime = 1.0f / 3.0f;
constexpr float kScaleTime = 1.0f / 6.0f;
constexpr float kStartScale = 0.8f;

// A node that follows a slot of the amounts' animation.
void attach(SkeletonAnimationExtends* skeleton, const char* slot, eng::Node* node)
{
    // A null node is skipped, so callers can pass the result of a label factory straight in
    // without checking it.
    if (node)
        skeleton->addSlotExAttachment(slot, node, true, false, true, false, false, false, false);
}

// The buy button's beat: a wait, then a swell and back.
eng::Action* pulse()
{
    // ScaleTo takes absolute scales, so ending at 1.0 lets each round start from the same size.
    // One round lasts 3.5 + 0.2 + 0.23 + 0.33, about 4.3 seconds.
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(3.5f), eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(7.0f / 30.0f, 0.96f),
        eng::ScaleTo::create(1.0f / 3.0f, 1.0f)));
}
} // namespace

LobbyFirstRechargeLayer::LobbyFirstRechargeLayer(int kind) : m_iEntryKind(kind)
{
    init();
    loadCsb(kLayout);
    m_bAnimated = false;
}

LobbyFirstRechargeLayer* LobbyFirstRechargeLayer::create(int kind)
{
    // The reference from new is handed to the autorelease pool, so the caller must add the layer
    // to a parent or retain it to keep it.
    auto* layer = new LobbyFirstRechargeLayer(kind);
    layer->autorelease();
    return layer;
}

void LobbyFirstRechargeLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Multiplies before dividing so that the fraction is not lost: 150 in 100 gives 15000 / 100 = 150,
// and 1 in 3 gives 33, cut towards zero.
long long LobbyFirstRechargeLayer::PercentOf(long long part, long long whole)
{
    if (whole == 0)
        return 0;
    // The limit is tested by division so that the test itself cannot overflow; parts up to
    // 92233720368547758 may be multiplied by 100 directly.
    if (part <= LLONG_MAX / 100 && part >= LLONG_MIN / 100)
        return part * 100 / whole;
    // Beyond the range of the product: the quotient in long double, kept within long long.
    const long double quotient = static_cast<long double>(part) * 100 / whole;
    // Converting a floating value outside the range of long long is undefined, so both ends are
    // clamped before the cast below.
    if (quotient >= static_cast<long double>(LLONG_MAX))
        return LLONG_MAX;
    if (quotient <= static_cast<long double>(LLONG_MIN))
        return LLONG_MIN;
    return static_cast<long long>(quotient);
}

void LobbyFirstRechargeLayer::onEnter()
{
    FormatLog("onEnter");
    BaseGiftLayer::onEnter(static_cast<ViewData*>(nullptr));
    AddPlist("images/lobby_vip.plist");
    AddPlist("images/lobby_gift.plist");
    if (m_iEntryKind == kOutOfChainKind)
        m_bNotifyLobbyOnClose = false;
    LoadShopItem(kItem);
    // Starts transparent and at 0.8 of its size; the two actions run side by side, so full size is
    // reached halfway through the fade.
    if (eng::Node* background = m_pImgCenter ? m_pImgCenter->getChildByName("sprBG") : nullptr) {
        background->setOpacity(0);
        background->setScale(kStartScale);
        background->runAction(
            eng::Spawn::create(eng::FadeIn::create(kFadeTime), eng::ScaleTo::create(kScaleTime, 1.0f)));
    }
    SkeletonAnimationExtends* amounts =
        AddAnimation("firstRechargeAni", "lobby/eff_spine_a_shouchong2", "in", "wait");
    AddAnimation("firstRechargeUpAni", "lobby/eff_spine_a_shouchong2", "in_up", "wait_up");
    AddAnimation("firstRechargeLightAni", "lobby/eff_spine_a_shouchong1", "in", "wait");
    // Only the first skeleton carries the amounts. If it fails to load, the window still gets its
    // buttons and sound.
    if (amounts)
        AddAmounts(amounts);
    ShowButtons();
    AudioMgr::getInstance()->playEffect(kSaleSound);
}

SkeletonAnimationExtends* LobbyFirstRechargeLayer::AddAnimation(const char* name, const char* file, const char* in,
                                                                 const char* wait)
{
    const std::string base = file;
    SkeletonAnimationExtends* skeleton =
        SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas", 1);
    // Covers a failed load and a missing content node alike, so a skeleton that is returned has
    // already been added to the window.
    if (!skeleton || !m_pContentNode)
        return nullptr;
    skeleton->setName(name);
    m_pContentNode->addChild(skeleton);
    // The entrance plays once on track 0; the waiting loop is queued on the same track and takes
    // over when it ends.
    skeleton->setAnimation(0, in, false);
    skeleton->addAnimation(0, wait, true);
    return skeleton;
}

void LobbyFirstRechargeLayer::AddAmounts(SkeletonAnimationExtends* amounts)
{
    const long long firstCoins = CoinsOf(m_stRechargeItem.first_charge_get_coin);
    const long long coins = CoinsOf(m_stRechargeItem.get_coin);
    // Each slot needs a label of its own, since a node can have only one parent.
    for (const char* slot : {"shuzi_a", "shuzi_a2"}) {
        const std::string name = "txt_" + std::string(slot);
        eng::Label* label = GiftText(kFirstCoinFont, BaseFunc::GetMoneyString(firstCoins, 1, false), name.c_str());
        if (label)
            label->setScale(1.2f);
        attach(amounts, slot, label);
    }
    for (const char* slot : {"shuzi_b", "shuzi_b2"}) {
        const std::string name = "txt_" + std::string(slot);
        attach(amounts, slot, GiftText(kCoinFont, BaseFunc::GetMoneyString(coins, 1, false), name.c_str()));
    }
    // One node groups picture and text so that both follow a single slot. The picture is added
    // first and the percent is drawn over it; 300 first coins against 100 usual ones read "300%".
    eng::Node* badge = eng::Node::create();
    badge->setName("nodeZhekou");
    if (eng::Sprite* picture = GiftSprite("lobby_gift_coins.png", "imgGiftCoins"))
        badge->addChild(picture);
    if (eng::Label* percent = GiftText(kPercentFont, std::to_string(PercentOf(firstCoins, coins)) + "%", "txt_zhekou"))
        badge->addChild(percent);
    attach(amounts, "zhekou", badge);
}

void LobbyFirstRechargeLayer::ShowButtons()
{
    auto* close = m_pImgCenter ? dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnClose")) : nullptr;
    if (close) {
        close->setLocalZOrder(kButtonZOrder);
        close->setPressedActionEnabled(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
        // Hidden at first, the button begins to fade in after 1/6 s and is fully shown at 1/2 s.
        close->setOpacity(0);
        close->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f / 6.0f), eng::FadeIn::create(kFadeTime)));
    }
    auto* confirm = m_pImgCenter ? dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnConfirm")) : nullptr;
    if (!confirm)
        return;
    confirm->setLocalZOrder(kButtonZOrder);
    confirm->setPressedActionEnabled(true);
    // Lets the experience node added below fade together with the button instead of standing there
    // alone.
    confirm->setCascadeOpacityEnabled(true);
    confirm->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    if (eng::Node* exp = BaseFunc::CreateVipExpNode(m_stRechargeItem.vip_exp, 1)) {
        exp->setName("vipExp");
        confirm->addChild(exp);
    }
    // Wait and fade add up to 1.5 s, then the beat starts. It is launched from a callback because
    // an endless action cannot be a step of a sequence; the callback runs as the button's own
    // action, so the captured pointer is still valid.
    confirm->setOpacity(0);
    confirm->runAction(eng::Sequence::create(eng::DelayTime::create(4.0f / 3.0f), eng::FadeIn::create(1.0f / 6.0f),
                                             eng::CallFunc::create([confirm] { confirm->runAction(pulse()); })));
}

void LobbyFirstRechargeLayer::SendSuccessLogs()
{
    BaseGiftLayer::SendSuccessLogs();
    HttpMgr::getInstance()->SendBehaviourLog("newbiegift_result", 17, 999, 1, m_iEntryKind, "", "", "", "", "",
                                             true);
}
