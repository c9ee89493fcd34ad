/*
 * Plays the coin effect as soon as the layer is entered and ends it through Finish. Kinds 0 to 2
 * run one skeleton animation whose completion calls Finish; kind 3 passes through four timers for
 * burst, flight, amount and end. The kind, amount, points and callback must be set before the
 * layer is entered, because onEnter reads most of them and starts the effect.
 */
#include "lobby/shell/LobbyExplodeCoinLayer.h"

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Animation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
// The steps of kind 3 in their order; each one starts the timer of the next.
enum { kBurstTimer = 1, kFlightTimer = 2, kAmountTimer = 3, kEndTimer = 4 };
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kFlightTime = 2.0f / 3.0f;

struct Burst {
    eng::Vec2 offset;
    float scale;
};
// Entry i belongs to coin i, as an offset from the start point and a scale. A run adds at most
// kCoinCount coins, so the index stays inside the table even when some coins could not be created.
const Burst kBursts[LobbyExplodeCoinLayer::kCoinCount] = {
    {{-80, 100}, 1.1f}, {{0, 100}, 0.8f}, {{100, 100}, 1.0f}, {{-120, 0}, 1.0f}, {{-80, 0}, 0.9f},
    {{0, 40}, 1.2f},    {{100, 20}, 1.0f}, {{0, -60}, 1.0f},  {{-70, -70}, 1.2f}, {{70, -70}, 1.0f},
};

void writeMoney(eng::Node* text, const std::string& money)
{
    // The layout may use either text type; a null node or another type is left alone.
    if (auto* plain = dynamic_cast<eng::ui::Text*>(text))
        plain->setString(money);
    else if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(text))
        bitmap->setString(money);
}
} // namespace

LobbyExplodeCoinLayer::LobbyExplodeCoinLayer() : BasePopView(false)
{
    init();
    m_bAnimated = false;
    FormatLog("initBaseInfo");
    loadCsb(kLayout);
}

LobbyExplodeCoinLayer::~LobbyExplodeCoinLayer() = default;

void LobbyExplodeCoinLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// The coins and the label are children of this layer, so world points are converted to its space.
// The conversion uses the layer's transform at the time of the call, so place the layer first.
void LobbyExplodeCoinLayer::SetStartPoint(const eng::Vec2& world) { m_ptStart = convertToNodeSpace(world); }
void LobbyExplodeCoinLayer::SetEndPoint(const eng::Vec2& world) { m_ptEnd = convertToNodeSpace(world); }
void LobbyExplodeCoinLayer::SetGetMoneyTextPoint(const eng::Vec2& world) { m_ptText = convertToNodeSpace(world); }

void LobbyExplodeCoinLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    const std::string coins = BaseFunc::GetMoneyString(UserInfoModel::getInstance()->m_lCoins);
    eng::Node* root = m_pRootNode;
    m_pCoinPanel = root ? root->getChildByName("imgCoinBg") : nullptr;
    m_pGoldPanel = root ? root->getChildByName("imgGoldBg") : nullptr;
    if (m_pCoinPanel)
        writeMoney(m_pCoinPanel->getChildByName("txtCoinNum"), coins);
    if (m_pGoldPanel)
        writeMoney(m_pGoldPanel->getChildByName("txtCoin"), coins);

    // The label is created hidden for every kind, and the amount timer of kind 3 is the step that
    // shows it.
    m_pAmountLabel = eng::Label::createWithBitmapFont("images/lobby_font/bingo_btn_1.fnt",
                                                      "+" + BaseFunc::GetMoneyString(m_lAmount));
    if (m_pAmountLabel) {
        m_pAmountLabel->setName("amountLabel");
        m_pAmountLabel->setVisible(false);
        m_pAmountLabel->setScale(0.8f);
        m_pAmountLabel->setPosition(m_ptText);
        addChild(m_pAmountLabel);
    }
    if (m_iKind >= 0 && m_iKind <= 2) {
        PlayExplodeCoinWithMp3();
        if (m_iKind == 0 && m_pSplash)
            m_pSplash->setOpacity(0);
    } else if (m_iKind == 3) {
        if (m_pSplash)
            m_pSplash->setVisible(false);
        PlayExplodeCoinWithC();
    }
    // The coin panel belongs to kind 1 and the gold panel to kind 2; the other kinds show neither.
    if (m_pCoinPanel)
        m_pCoinPanel->setVisible(m_iKind == 1);
    if (m_pGoldPanel)
        m_pGoldPanel->setVisible(m_iKind == 2);
}

void LobbyExplodeCoinLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyExplodeCoinLayer::Finish()
{
    if (m_bContinueChain && LobbyLogic::hasInstance())
        LobbyLogic::getInstance()->CallBackLobbyEvent(0, nullptr, nullptr, 0);
    if (m_finishCallback)
        m_finishCallback();
    // Removal waits one frame because Finish is called from inside a skeleton listener or a timer,
    // and both still need the layer or its child when they return.
    runAction(eng::Sequence::create(eng::DelayTime::create(kFrame), eng::RemoveSelf::create(true)));
}

void LobbyExplodeCoinLayer::PlayExplodeCoinWithMp3()
{
    AudioMgr::getInstance()->playEffect("sounds/lobby_coin_fly.mp3");
    auto* skeleton = SkeletonAnimationExtends::createWithBinaryFile("lobby/eff_spine_a_CollectGold.skel",
                                                                    "lobby/eff_spine_a_CollectGold.atlas");
    if (!skeleton) {
        Finish(); // without the effect the chain still goes on
        return;
    }
    skeleton->setName("collectGold");
    eng::Vec2 at(0, 3);
    if (m_pContentNode)
        at += m_pContentNode->getPosition();
    skeleton->setPosition(at);
    addChild(skeleton);
    const eng::Vec2 offset = m_ptMoveOffset;
    // The listeners are set before the animation starts so that no event is missed. The move waits
    // for the animation's own "start" event, and the offset is copied, so a later change of
    // m_ptMoveOffset has no effect.
    skeleton->setEventListener([skeleton, offset](eng::spine::TrackEntry*, eng::spine::Event* event) {
        if (event && event->getName() == "start")
            skeleton->runAction(eng::MoveBy::create(0.23333333f, offset));
    });
    // The animation is not looped, so its completion marks the end of the effect.
    skeleton->setCompleteListener([this](eng::spine::TrackEntry*) { Finish(); });
    skeleton->setAnimation(0, m_iKind == 2 ? "out2" : "out", false);
}

void LobbyExplodeCoinLayer::PlayExplodeCoinWithC()
{
    for (int i = 0; i < kCoinCount; ++i) {
        auto* coin =
            SkeletonAnimationExtends::createWithBinaryFile("lobby/eff_spine_a_coin.skel", "lobby/eff_spine_a_coin.atlas");
        if (!coin)
            continue;
        coin->setName("coin_" + std::to_string(i));
        coin->setPosition(m_ptStart);
        coin->setScale(0.5f);
        coin->setAnimation(0, "animation", true);
        // Advances each looping coin by another 0.1 seconds, so that they don't turn in step: coin
        // 3 starts 0.3 seconds into its animation.
        coin->update(static_cast<float>(i) * 0.1f);
        addChild(coin);
        m_vcCoins.push_back(coin);
    }
    if (auto* glow = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_bingo_glow.skel",
                                                                    "lobby/bingo/eff_spine_a_bingo_glow.atlas")) {
        glow->setName("glow");
        glow->setPosition(m_ptStart);
        glow->setAnimation(0, "appear", false);
        addChild(glow);
    }
    SetTimer(kBurstTimer, kFrame, 0);
}

void LobbyExplodeCoinLayer::OnTimer(int id)
{
    // Stopping the timer first makes each step run once, before it starts the next.
    KillTimer(id);
    switch (id) {
    case kBurstTimer:
        for (std::size_t i = 0; i < m_vcCoins.size(); ++i) {
            m_vcCoins[i]->runAction(eng::MoveBy::create(0.5f, kBursts[i].offset));
            m_vcCoins[i]->setScale(kBursts[i].scale);
        }
        // The burst moves last 0.5 seconds and this timer about 0.67, so the coins rest for a
        // moment before they fly.
        SetTimer(kFlightTimer, kFlightTime, 0);
        break;
    case kFlightTimer:
        for (std::size_t i = 0; i < m_vcCoins.size(); ++i) {
            // Coin i leaves i frames after the first. The last of ten waits 9/30 = 0.3 seconds and
            // lands after about 0.97.
            m_vcCoins[i]->runAction(eng::Sequence::create(
                eng::DelayTime::create(static_cast<float>(i) * kFrame),
                eng::Spawn::create(eng::EaseIn::create(eng::MoveTo::create(kFlightTime, m_ptEnd), 3),
                                   eng::ScaleTo::create(kFlightTime, 0.4f)),
                eng::RemoveSelf::create(true)));
        }
        // The pointers must be dropped here, as each would dangle once its coin is removed. The
        // next timer takes 10/30 + 2/3 = 1 second, just after the last landing.
        m_vcCoins.clear(); // they remove themselves
        SetTimer(kAmountTimer, static_cast<float>(kCoinCount) * kFrame + kFlightTime, 0);
        break;
    case kAmountTimer:
        if (m_pAmountLabel) {
            // Zero opacity comes before the label is shown, so the fade starts from nothing. Its
            // three parts add up to 1/6 + 1/3 + 1/6 = 2/3 seconds, the same as the end timer, so
            // the layer finishes when the amount has faded.
            m_pAmountLabel->setOpacity(0);
            m_pAmountLabel->setVisible(true);
            m_pAmountLabel->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f / 6), eng::DelayTime::create(1.0f / 3),
                                                            eng::FadeOut::create(1.0f / 6)));
        }
        SetTimer(kEndTimer, kFlightTime, 0);
        break;
    case kEndTimer:
        Finish();
        break;
    default:
        BasePopView::OnTimer(id);
        break;
    }
}
