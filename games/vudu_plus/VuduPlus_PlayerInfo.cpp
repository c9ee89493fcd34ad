#include "games/vudu_plus/VuduPlus_PlayerInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_plus {

namespace {
constexpr int kAniNoCardsShown = 14;
constexpr int kAniCardsShown = 15;
constexpr float kSeatInset = 125;
constexpr float kWideSeatX = 715;
constexpr float kWideWindow = 1680;
constexpr float kHeadSide = 106;
constexpr float kNameWidth = 125;
constexpr const char* kChatBubble = "imgWordBg";
const char* const kEmotes[VuduPlus_PlayerInfo::kEmoteCount] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello", "eff_spine_a_ex_angry",
    "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock", "eff_spine_a_ex_time",
};

VuduPlus_TableInfo* table() { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

eng::Sprite* frameSprite(const std::string& name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Label* bitmapLabel(const std::string& font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    return label ? label : eng::Label::createWithSystemFont(text, "Arial", 30);
}

std::string coinText(long long coins) { return BaseGlobal::GetMonyString(coins, 0, false); }

std::string digitText(long long n) { return BaseFunc::GetMoneyString(n, 3, false, ','); }

// A skeleton of "spine/<name>" that removes itself when its animation completes.
SkeletonAnimationExtends* oneShot(const std::string& name)
{
    return SkeletonAnimationExtends::createWithBinaryFile("spine/" + name + ".skel", "spine/" + name + ".atlas", 1, true);
}

eng::spine::SkeletonAnimation* cachedSpine(const char* name) { return QZSpineCache::GetInstance()->getSpine(name); }

// The list up to its first negative byte, at most a result entry's worth, largest first.
std::vector<char> sortedCards(std::vector<char> cards)
{
    auto end = std::find_if(cards.begin(), cards.end(), [](char c) { return static_cast<signed char>(c) < 0; });
    cards.erase(end, cards.end());
    if (cards.size() > static_cast<std::size_t>(VuduPlus_PlayerInfo::kMaxShownCards))
        cards.resize(VuduPlus_PlayerInfo::kMaxShownCards);
    std::sort(cards.begin(), cards.end(),
              [](char a, char b) { return static_cast<signed char>(a) > static_cast<signed char>(b); });
    return cards;
}

std::string resultPicture(char card)
{
    const int byte = std::min<int>(static_cast<signed char>(card), kFirstVuduCard);
    return "vudu_result_card" + std::to_string(byte) + ".png";
}

template <typename T> void removeNode(T*& node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParent();
    }
    node = nullptr;
}
} // namespace

VuduPlus_PlayerInfo::VuduPlus_PlayerInfo() : TKGameLayer(nullptr) { initSprite(); }

VuduPlus_PlayerInfo::~VuduPlus_PlayerInfo() = default;

VuduPlus_PlayerInfo* VuduPlus_PlayerInfo::create()
{
    auto* widget = new VuduPlus_PlayerInfo();
    widget->init();
    widget->autorelease();
    return widget;
}

void VuduPlus_PlayerInfo::initSprite()
{
    m_pUserIcon = nullptr;
    m_pHeadBtn = nullptr;
    m_pMoneyBg = nullptr;
    m_pNameLabel = m_pMoneyLabel = m_pCardNumLabel = m_pCountLabel = m_pAddMoneyLabel = nullptr;
    m_pVipSprite = m_pTuoGuanMask = m_pCardBack = nullptr;
    m_pResultCardNode = m_pTestCardNode = m_pRingNode = nullptr;
    m_pTurnGlow = m_pLastCardHint = nullptr;
    m_pProgress = nullptr;
    m_iCardNum = 0;
}

void VuduPlus_PlayerInfo::initPlayerInfo(int clientSeat, int ownSeat, QZIGameCallBack* callback)
{
    m_iClientSeat = clientSeat;
    m_bOwnSeat = ownSeat != 0;
    m_pCallBack = callback;
    if (clientSeat >= 0 && clientSeat <= 3)
        m_iPosition = clientSeat;
}

bool VuduPlus_PlayerInfo::Live(eng::Node* node) { return node && node->isRunning(); }

void VuduPlus_PlayerInfo::ReportAni(int id, int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(id, state);
}

eng::Vec2 VuduPlus_PlayerInfo::GetPosition(int position)
{
    const eng::Size win = winSize();
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    const float side = win.width < kWideWindow ? cx - kSeatInset : kWideSeatX;
    switch (position) {
    case VUDUP_LEFT: return eng::Vec2(cx - side, cy + 88);
    case VUDUP_BOTTOM: return eng::Vec2(cx - side, cy - 222);
    case VUDUP_RIGHT: return eng::Vec2(cx + side, cy + 88);
    case VUDUP_TOP: return eng::Vec2(cx - 20, cy + 283);
    default: return eng::Vec2(-10000, -10000);
    }
}

eng::Vec2 VuduPlus_PlayerInfo::GetPositionGaming(int seat)
{
    VuduPlus_TableInfo* info = table();
    if (info->m_iPlayerNum == 2)
        return GetPosition(seat == 1 ? VUDUP_BOTTOM : VUDUP_TOP);
    if (info->m_iPlayerNum == 3 && seat == 3)
        return GetPosition(info->GetClientPlayer(0) ? VUDUP_RIGHT : VUDUP_LEFT);
    return GetPosition(seat);
}

void VuduPlus_PlayerInfo::onEnter()
{
    TKGameLayer::onEnter();
    const eng::Size win = winSize();
    m_HalfWin = eng::Vec2(win.width / 2, win.height / 2);
    if (m_pNameLabel)
        return;
    m_pVipSprite = eng::Sprite::create();
    m_pVipSprite->setName("sprVip");
    m_pVipSprite->setPosition(-90, -73);
    m_pVipSprite->setScale(0.12f);
    m_pVipSprite->setVisible(false);
    addChild(m_pVipSprite);

    m_pNameLabel = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pNameLabel->setName("txtName");
    m_pNameLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pNameLabel->setPosition(0, -73);
    addChild(m_pNameLabel);

    m_pMoneyBg = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_gold_bg.png");
    if (!m_pMoneyBg)
        m_pMoneyBg = eng::Scale9Sprite::create();
    m_pMoneyBg->setName("imgMoneyBg");
    m_pMoneyBg->setPosition(0, -107);
    addChild(m_pMoneyBg);
    const float half = m_pMoneyBg->getContentSize().height / 2;
    eng::Sprite* coin = frameSprite("common_icon_coin01.png");
    coin->setPosition(15, half);
    m_pMoneyBg->addChild(coin);
    m_pMoneyLabel = eng::Label::createWithSystemFont("0", "Arial", 24);
    m_pMoneyLabel->setName("txtMoney");
    m_pMoneyLabel->setTextColor(eng::Color4B(255, 244, 120, 255));
    m_pMoneyLabel->setPosition(77, half);
    m_pMoneyBg->addChild(m_pMoneyLabel);

    m_pCardBack = frameSprite("Vudu_game_card_little.png");
    m_pCardBack->setName("sprCardBack");
    m_pCardBack->setVisible(false);
    addChild(m_pCardBack);
    m_pResultCardNode = eng::Node::create();
    m_pResultCardNode->setName("nodeResultCard");
    addChild(m_pResultCardNode, 5);
    m_pCardNumLabel = eng::Label::createWithTTF("0", "images/arialbd.ttf", 30);
    if (!m_pCardNumLabel)
        m_pCardNumLabel = eng::Label::createWithSystemFont("0", "Arial", 30);
    m_pCardNumLabel->setName("txtCardNum");
    m_pCardNumLabel->setPosition(29, 38);
    m_pCardBack->addChild(m_pCardNumLabel);

    if (m_iClientSeat == 2 || m_iClientSeat == 3)
        m_pCardBack->setPosition(-100, 0);
    if (m_iClientSeat == 3) {
        m_pNameLabel->setPositionY(26);
        m_pMoneyBg->setPosition(138, -8);
    }

    m_pHeadBtn = eng::ui::Button::create("Vudu_game_head_bk.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pHeadBtn->setName("btnHead");
    m_pHeadBtn->setOpacity(0);
    m_pHeadBtn->addClickEventListener([this](eng::Ref* sender) { OnClickUserIcon(sender); });
    addChild(m_pHeadBtn);

    m_pTestCardNode = eng::Node::create();
    m_pTestCardNode->setName("nodeTestCard");
    m_pTestCardNode->setPosition(0, -150);
    addChild(m_pTestCardNode);
    m_pRingNode = eng::Node::create();
    m_pRingNode->setName("nodeRing");
    addChild(m_pRingNode, 10);

    setPosition(GetPosition(m_iClientSeat));
    setVisible(false);
    FollowCardBack();
}

void VuduPlus_PlayerInfo::onExit()
{
    TKGameLayer::onExit();
    KillAllTimer();
}

void VuduPlus_PlayerInfo::SetPlayerInfo(QZA_PlayerNode* player)
{
    if (!player)
        return;
    m_iServerSeat = player->iServerPos;
    if (player->iUserID == kRobotUserId) {
        ShowTuoGuan(1);
    } else {
        if (!m_pUserIcon) {
            m_pUserIcon = VexaUserIcon::create();
            m_pUserIcon->setName("userIcon");
        }
        m_pUserIcon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(kHeadSide, kHeadSide),
                                  player->cVipLevel, player->iAvatarFrame);
        if (!m_pUserIcon->getParent()) {
            m_pUserIcon->SetDefaultFrame("Vudu_game_head_bk.png", 1);
            addChild(m_pUserIcon);
        }
    }
    if (!m_pNameLabel)
        return;
    const bool vip = player->cVipLevel > 0;
    m_pVipSprite->setVisible(vip);
    m_pMoneyLabel->setString(player->lCoins < 1 ? "0" : coinText(player->lCoins));
    char nick[sizeof(player->szNickName) + 1] = {};
    std::memcpy(nick, player->szNickName, sizeof(player->szNickName));
    m_pNameLabel->setString(nick);
    BaseGlobal::CutTTFWidth(m_pNameLabel, kNameWidth);
    m_pNameLabel->setPositionX(-m_pNameLabel->getContentSize().width / 2);
    if (vip) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(BaseFunc::GetVipIconName(player->cVipLevel)))
            m_pVipSprite->setSpriteFrame(frame);
        if (m_iClientSeat == 3) {
            m_pNameLabel->setPositionX(108);
            m_pMoneyBg->setPosition(138, -8);
            m_pVipSprite->setPositionY(26);
        }
    } else if (m_iClientSeat == 3) {
        m_pNameLabel->setPositionX(70);
    }
    m_pVipSprite->setPositionX(m_pNameLabel->getPositionX() - 25);
    if (player->cTuoGuan > 0 || player->cOffline > 0)
        ShowTuoGuan(1);
    setVisible(true);
}

void VuduPlus_PlayerInfo::ShowMoney(bool on)
{
    if (m_pVipSprite)
        m_pVipSprite->setVisible(on);
    if (m_pNameLabel)
        m_pNameLabel->setVisible(on);
    if (m_pMoneyBg)
        m_pMoneyBg->setVisible(on);
}

void VuduPlus_PlayerInfo::ShowTuoGuan(int on)
{
    if (!m_pTuoGuanMask) {
        m_pTuoGuanMask = frameSprite("Vudu_game_head_mask.png");
        m_pTuoGuanMask->setName("sprTuoGuan");
        eng::Sprite* robot = frameSprite("Vudu_game_icon_robot.png");
        const eng::Size size = m_pTuoGuanMask->getContentSize();
        robot->setPosition(size.width / 2, size.height / 2);
        robot->setScale(0.7f);
        m_pTuoGuanMask->addChild(robot);
        addChild(m_pTuoGuanMask, 2);
    }
    m_pTuoGuanMask->setVisible(on == 1);
}

void VuduPlus_PlayerInfo::UpdateMoney(long long coins, long long change)
{
    if (!isRunning())
        return;
    if (Live(m_pMoneyLabel))
        m_pMoneyLabel->setString(coinText(std::max(0LL, coins)));
    if (change == 0)
        return;
    CallFuncAddMoneyAniEnd();
    const bool gain = change > 0;
    m_pAddMoneyLabel =
        bitmapLabel(gain ? "PV_result_jf_add.fnt" : "PV_result_jf_less.fnt", (gain ? "+" : "") + coinText(change));
    m_pAddMoneyLabel->setName("txtAddMoney");
    m_pAddMoneyLabel->setPosition(0, -60);
    m_pAddMoneyLabel->setOpacity(0);
    addChild(m_pAddMoneyLabel, 20);
    m_pAddMoneyLabel->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.15f), eng::EaseSineOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 100))),
        eng::FadeOut::create(0.15f), eng::CallFunc::create([this] { CallFuncAddMoneyAniEnd(); })));
}

void VuduPlus_PlayerInfo::CallFuncAddMoneyAniEnd() { removeNode(m_pAddMoneyLabel); }

void VuduPlus_PlayerInfo::OnClickUserIcon(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackShowPlayerDetails(m_iClientSeat);
}

void VuduPlus_PlayerInfo::UpdateCardNum(int n, bool hint)
{
    m_iCardNum = std::max(0, n);
    if (m_iCardNum != 1)
        ShowLastCardEffect(false);
    else if (hint)
        ShowLastCardEffect(true);
    if (IsOwnSeat() || !m_pCardBack)
        return;
    m_pCardBack->setVisible(m_iCardNum > 0);
    m_pCardNumLabel->setString(digitText(m_iCardNum));
    m_pCardNumLabel->setPositionX(m_iCardNum == 1 ? 27 : 29);
}

void VuduPlus_PlayerInfo::AddCards(int n) { UpdateCardNum(m_iCardNum + n, true); }

void VuduPlus_PlayerInfo::ShowLastCardEffect(bool on)
{
    if (!on) {
        removeNode(m_pLastCardHint);
        return;
    }
    if (m_pLastCardHint || !(m_pLastCardHint = cachedSpine("spine/eff_spine_a_hint")))
        return;
    m_pLastCardHint->setName("lastCardHint");
    m_pLastCardHint->setPosition(0, -35);
    addChild(m_pLastCardHint, 10);
    m_pLastCardHint->setAnimation(0, "lastcard", false);
    m_pLastCardHint->addAnimation(0, "lastcard_loop", true);
    m_pLastCardHint->update(0);
}

eng::Vec2 VuduPlus_PlayerInfo::GetCardBackPosition() const
{
    if (!m_pCardBack)
        return GetPosition(m_iPosition);
    return convertToWorldSpace(m_pCardBack->getPosition());
}

void VuduPlus_PlayerInfo::FollowCardBack()
{
    if (m_pResultCardNode && m_pCardBack)
        m_pResultCardNode->setPosition(m_pCardBack->getPosition());
}

void VuduPlus_PlayerInfo::PlaceTopSeat()
{
    m_iPosition = VUDUP_TOP;
    setPosition(GetPosition(VUDUP_TOP));
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(-100, 0);
    const bool vip = Live(m_pVipSprite) && m_pVipSprite->isVisible();
    if (vip)
        m_pVipSprite->setPosition(85, 26);
    if (Live(m_pNameLabel))
        m_pNameLabel->setPosition(vip ? 108 : 70, 26);
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(138, -8);
}

void VuduPlus_PlayerInfo::PlaceSideSeat(int position)
{
    m_iPosition = position;
    setPosition(GetPosition(position));
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(position == VUDUP_LEFT ? 100 : -100, 0);
    if (Live(m_pNameLabel))
        m_pNameLabel->setPosition(-m_pNameLabel->getContentSize().width / 2, -76);
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(0, -107);
}

void VuduPlus_PlayerInfo::ResetPositionWithPlayerNum(int players)
{
    if (players == 3) {
        if (m_iClientSeat == 0) {
            PlaceSideSeat(VUDUP_LEFT);
        } else if (m_iClientSeat == 3) {
            PlaceSideSeat(table()->GetClientPlayer(2) ? VUDUP_LEFT : VUDUP_RIGHT);
            if (Live(m_pVipSprite) && Live(m_pNameLabel))
                m_pVipSprite->setPosition(m_pNameLabel->getPositionX() - 25, -76);
        }
    } else if (players == 2) {
        if (m_iClientSeat != 1)
            PlaceTopSeat();
    } else if (m_iClientSeat == 3) {
        PlaceTopSeat();
    } else if (m_iClientSeat == 0 || m_iClientSeat == 2) {
        PlaceSideSeat(m_iClientSeat);
    }
    FollowCardBack();
}

void VuduPlus_PlayerInfo::ResetPosition()
{
    const bool top = m_iClientSeat == 3;
    if (Live(m_pCardBack))
        m_pCardBack->setPosition(m_iClientSeat >= 2 ? -100 : 100, 0);
    if (Live(m_pVipSprite))
        m_pVipSprite->setPosition(top ? eng::Vec2(85, 26) : eng::Vec2(-90, -76));
    if (Live(m_pNameLabel)) {
        if (top)
            m_pNameLabel->setPosition(m_pVipSprite && m_pVipSprite->isVisible() ? 108 : 70, 26);
        else
            m_pNameLabel->setPosition(-m_pNameLabel->getContentSize().width / 2, -76);
    }
    if (Live(m_pMoneyBg))
        m_pMoneyBg->setPosition(top ? eng::Vec2(138, -8) : eng::Vec2(0, -76));
    FollowCardBack();
}

void VuduPlus_PlayerInfo::ClearCountdown()
{
    removeNode(m_pProgress);
    removeNode(m_pCountLabel);
    if (m_pRingNode) {
        m_pRingNode->removeAllChildren();
        m_pRingNode->setRotation(0);
        m_pRingNode->stopAllActions();
    }
}

void VuduPlus_PlayerInfo::PulseCountLabel()
{
    if (!m_pCountLabel)
        return;
    m_pCountLabel->stopAllActions();
    m_pCountLabel->setOpacity(0);
    m_pCountLabel->setScale(1);
    m_pCountLabel->runAction(eng::Sequence::create(eng::FadeIn::create(0.02f), eng::ScaleTo::create(0.05f, 1.1f),
                                                   eng::ScaleTo::create(0.05f, 1.0f), eng::DelayTime::create(0.85f),
                                                   eng::FadeOut::create(0.03f)));
}

void VuduPlus_PlayerInfo::SetSendCardTime(int seconds, float autoDelay)
{
    if (!isRunning())
        return;
    m_iLeftTime = seconds;
    if (!m_pTurnGlow && (m_pTurnGlow = cachedSpine("spine/eff_spine_a_fx"))) {
        m_pTurnGlow->setName("turnGlow");
        m_pTurnGlow->setScale(0.95f);
        addChild(m_pTurnGlow, -1);
    }
    if (m_pTurnGlow)
        m_pTurnGlow->setVisible(false);
    ClearCountdown();
    // A pending automatic play belongs to the turn that just ended.
    KillTimer(kAutoPlayTimer);
    if (seconds < 1) {
        KillTimer(kCountdownTimer);
        return;
    }
    if (SkeletonAnimationExtends* flash = oneShot("eff_spine_a_fx")) {
        flash->setName("turnFlash");
        addChild(flash, 10);
        flash->setAnimation(0, "bd", false);
        flash->update(0);
    }
    if (m_pTurnGlow) {
        m_pTurnGlow->setVisible(true);
        m_pTurnGlow->setAnimation(0, "diguang", true);
        m_pTurnGlow->update(0);
    }
    if (table()->m_cNewbieGuide)
        return;
    if (autoDelay > 0.005f) {
        KillTimer(kCountdownTimer);
        SetTimer(kAutoPlayTimer, autoDelay, 1);
        return;
    }
    m_pProgress = eng::ProgressTimer::create(frameSprite("Vudu_game_progress_bar2.png"));
    m_pProgress->setName("turnProgress");
    m_pProgress->setType(eng::ProgressTimer::Type::RADIAL);
    m_pProgress->setReverseDirection(true);
    m_pProgress->setScale(0.9f);
    addChild(m_pProgress, 9);
    m_pProgress->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(static_cast<float>(seconds), 100, 0)));
    m_pCountLabel = bitmapLabel("images/font/Vudu_game_fnt_02.fnt", std::to_string(m_iLeftTime));
    m_pCountLabel->setName("txtCountdown");
    addChild(m_pCountLabel, 11);
    PulseCountLabel();
    if (eng::spine::SkeletonAnimation* spark = cachedSpine("spine/eff_spine_a_jindu")) {
        spark->setName("ringSpark");
        spark->setPosition(0, 55);
        spark->setAnimation(0, "jindu", true);
        m_pRingNode->addChild(spark);
    }
    m_pRingNode->runAction(eng::RotateBy::create(static_cast<float>(seconds), 359));
    SetTimer(kCountdownTimer, 1.0f, 0);
}

void VuduPlus_PlayerInfo::OnTimer(int id)
{
    if (id == kCountdownTimer) {
        m_iLeftTime -= 1;
        if (m_iLeftTime > 0) {
            if (Live(m_pCountLabel)) {
                m_pCountLabel->setString(std::to_string(m_iLeftTime));
                PulseCountLabel();
            }
            if (IsOwnSeat() && m_iLeftTime <= 3 && table()->m_iTableState == QZA_TableInfo::TABLE_PLAYING) {
                AudioMgr::getInstance()->playEffect("sounds/game_vudu_countdown.mp3");
                if (m_iLeftTime == 3)
                    BaseFunc::getInstance()->startVibrator(300);
            }
            return;
        }
        KillTimer(kCountdownTimer);
        if (m_pTurnGlow)
            m_pTurnGlow->setVisible(false);
        ClearCountdown();
        if (IsOwnSeat() && m_pCallBack) {
            m_pCallBack->CallBackAutoSendCard();
            m_pCallBack->CallBackSetTuoGuan(1);
        }
    } else if (id == kAutoPlayTimer) {
        KillTimer(kAutoPlayTimer);
        if (m_pTurnGlow)
            m_pTurnGlow->setVisible(false);
        if (IsOwnSeat() && m_pCallBack)
            m_pCallBack->CallBackAutoSendCard();
    }
}

void VuduPlus_PlayerInfo::PlayHeadEffect(const char* name, const char* sound)
{
    if (SkeletonAnimationExtends* effect = oneShot(name)) {
        effect->setName(name);
        addChild(effect, 12);
        effect->setAnimation(0, "touxiang_tx", false);
        effect->update(0);
    }
    if (sound)
        AudioMgr::getInstance()->playEffect(sound);
}

void VuduPlus_PlayerInfo::PlayEffect1() { PlayHeadEffect("eff_spine_a_pai1", nullptr); }

void VuduPlus_PlayerInfo::PlayEffect8() { PlayHeadEffect("eff_spine_a_pai8", "sounds/game_vudu_general2.mp3"); }

void VuduPlus_PlayerInfo::PlayEffect14(bool withPicture, int count)
{
    if (count == 2)
        return;
    PlayHeadEffect("eff_spine_a_pai14", nullptr);
    if (!withPicture)
        return;
    eng::Sprite* plus = frameSprite("Vudu_game_card_add" + std::to_string(count) + ".png");
    plus->setName("sprCardAdd");
    plus->setScale(0);
    addChild(plus, 13);
    plus->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1),
        eng::Spawn::create(eng::ScaleTo::create(1.0f / 6, 1), eng::MoveBy::create(1.0f / 6, eng::Vec2(0, 10))),
        eng::MoveTo::create(11.0f / 15, eng::Vec2(0, 60)), eng::FadeOut::create(4.0f / 15), eng::RemoveSelf::create(true)));
}

void VuduPlus_PlayerInfo::PlaceCardSprites(eng::Node* holder, const std::vector<char>& cards, bool animate,
                                           eng::Vec2 offset)
{
    const bool leftward = m_iPosition == VUDUP_RIGHT || (animate && m_iPosition == VUDUP_TOP);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        eng::Sprite* sprite = frameSprite(resultPicture(cards[i]));
        sprite->setName("card_" + std::to_string(i));
        const float dx = 31.0f * static_cast<float>(i % 10);
        const eng::Vec2 to(offset.x + (leftward ? -dx : dx), offset.y - 73.0f * static_cast<float>(i / 10));
        holder->addChild(sprite, leftward ? 100 - static_cast<int>(i) : 0);
        if (animate)
            sprite->runAction(eng::MoveTo::create(0.2f, to));
        else
            sprite->setPosition(to);
    }
}

void VuduPlus_PlayerInfo::ShowAllCards(std::vector<char> cards, bool report)
{
    cards = sortedCards(cards);
    // Nothing can be shown here (own hand, off screen, no cards): the report goes at once.
    if (IsOwnSeat() || !isRunning() || !m_pResultCardNode || cards.empty()) {
        if (!IsOwnSeat() && m_pCardBack)
            m_pCardBack->setVisible(false);
        if (report)
            ReportAni(kAniNoCardsShown, 0);
        return;
    }
    m_pCardBack->setVisible(false);
    m_pResultCardNode->removeAllChildren();
    PlaceCardSprites(m_pResultCardNode, cards, true, eng::Vec2::ZERO);
    long long total = 0;
    for (char card : cards)
        total -= VuduPlus_CardRule::GetScore(card);
    eng::Label* score = bitmapLabel("images/font/Vudu_game_fnt_01.fnt", digitText(total));
    score->setName("txtScore");
    score->setOpacity(0);
    score->setScale(0.5f);
    score->setAdditionalKerning(-10);
    addChild(score, 20);
    score->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::FadeIn::create(2.0f / 15), eng::MoveBy::create(1.0f, eng::Vec2(0, 38)),
        eng::FadeOut::create(1.0f / 6), eng::CallFunc::create([this, report] {
            if (report)
                ReportAni(kAniCardsShown, 0);
        }),
        eng::RemoveSelf::create(true)));
}

void VuduPlus_PlayerInfo::ShowTastCards(std::vector<char> cards)
{
    if (!m_pTestCardNode)
        return;
    m_pTestCardNode->removeAllChildren();
    PlaceCardSprites(m_pTestCardNode, sortedCards(cards), false, eng::Vec2(30, 38));
}

void VuduPlus_PlayerInfo::ShowFaceAni(int index)
{
    if (index < 0 || index >= kEmoteCount)
        return;
    if (SkeletonAnimationExtends* emote = oneShot(kEmotes[index])) {
        emote->setName(kEmotes[index]);
        addChild(emote, 15);
        emote->setAnimation(0, "animation", false);
        emote->update(0);
    }
}

void VuduPlus_PlayerInfo::ShowChatText(const char* text)
{
    if (eng::Node* old = getChildByName(kChatBubble))
        old->removeFromParent();
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_chat_01.png", eng::Rect(10, 10, 1, 1));
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setName(kChatBubble);
    bubble->setCascadeOpacityEnabled(true);
    bubble->setPreferredSize(eng::Size(100, 44));
    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24);
    label->setName("txtDesc");
    label->setTextColor(eng::Color4B(65, 60, 115, 255));
    const float width = label->getContentSize().width + 30;
    bubble->setPreferredSize(eng::Size(width, 44));
    label->setPosition(width / 2, 22);
    bubble->addChild(label);
    eng::Sprite* tail = frameSprite("Vudu_game_chat_02.png");
    tail->setName("sprTail");
    bubble->addChild(tail);
    switch (m_iPosition) {
    case VUDUP_RIGHT:
        bubble->setAnchorPoint(eng::Vec2(1 - 30 / width, 0));
        bubble->setPosition(5, 70);
        tail->setPosition(width - 30, -2);
        break;
    case VUDUP_TOP:
        bubble->setAnchorPoint(eng::Vec2(1, 0.5f));
        bubble->setPosition(-85, 0);
        tail->setRotation(270);
        tail->setPosition(width + 2, 22);
        break;
    default:
        bubble->setAnchorPoint(eng::Vec2(30 / width, 0));
        bubble->setPosition(5, m_iPosition == VUDUP_BOTTOM ? 80 : 70);
        tail->setPosition(30, -2);
        break;
    }
    addChild(bubble, 30);
    bubble->runAction(
        eng::Sequence::create(eng::DelayTime::create(3), eng::FadeOut::create(0.3f), eng::RemoveSelf::create(true)));
}

void VuduPlus_PlayerInfo::ResetPlayerInfo()
{
    m_iCardNum = 0;
    if (m_pCardBack)
        m_pCardBack->setVisible(false);
    if (m_pResultCardNode)
        m_pResultCardNode->removeAllChildren();
    CallFuncAddMoneyAniEnd();
    ShowLastCardEffect(false);
    if (eng::Node* bubble = getChildByName(kChatBubble))
        bubble->removeFromParent();
    if (m_pTuoGuanMask)
        m_pTuoGuanMask->setVisible(false);
    ShowMoney(true);
}

} // namespace ns_vudu_plus
