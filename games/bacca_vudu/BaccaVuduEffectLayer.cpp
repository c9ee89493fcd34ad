/*
 * Plays the effects above the table: the start and stop banners, the wait for the next round, the
 * counting win panel, floating amounts and the task reward. Banners and the reward report their
 * end to the owner through CallBackGameAni with 0, 1 or 6, also when a skeleton cannot be made.
 * The win panel and the wait are driven by timers that all arrive in OnTimer. The win panel keeps
 * its state in the mask, the label and the step counter, which ClearWinAni and ShowWinResult
 * reset.
 */
#include "games/bacca_vudu/BaccaVuduEffectLayer.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_bacca_vudu {

namespace {

const eng::Vec2 kScreenCentre(640, 360);
const eng::Color3B kWaitColour(255, 245, 78);
const std::string& FloatCoin()
{
    static const std::string coin = "common_icon_coin02.png";
    return coin;
}

// A black panel of window size at opacity 180 of 255, so the table still shows through.
eng::ui::Layout* DarkPanel()
{
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setContentSize(ui::WinSize());
    panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(eng::Color3B(0, 0, 0));
    panel->setBackGroundColorOpacity(180);
    return panel;
}

} // namespace

// One floating amount is built in advance, so the usual ShowFloatMoney call has no nodes to
// create.
BaccaVuduEffectLayer::BaccaVuduEffectLayer() : m_stFloatMoney(MakeFloatMoney())
{
    eng::log("BaccaVuduEffectLayer +++++++++++++++++++++++++++++++++++++++++++++");
}

BaccaVuduEffectLayer::~BaccaVuduEffectLayer()
{
    eng::log("BaccaVuduEffectLayer ------------------------------------------------");
}

BaccaVuduEffectLayer* BaccaVuduEffectLayer::create()
{
    auto* layer = new BaccaVuduEffectLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// The step ends when the animation has played once. The callback holds a reference to the layer,
// so the layer is still alive when the owner is told.
void BaccaVuduEffectLayer::ShowBanner(const char* animation, int aniType, const char* voiceEn, const char* voiceNg)
{
    SkeletonAnimationExtends* banner = ui::Skeleton("spine/eff_spine_a_br_betting");
    eng::RefPtr<BaccaVuduEffectLayer> self(this);
    auto done = [self, banner, aniType] {
        if (self->m_pOwner)
            self->m_pOwner->CallBackGameAni(aniType, 0);
        // This runs inside the banner's own end callback, so the removal is left to an action and
        // the banner is not destroyed while it is still calling.
        if (banner)
            banner->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create()));
    };
    if (banner) {
        banner->setPosition(kScreenCentre);
        addChild(banner);
        ui::PlayOnce(banner, animation, done);
    } else {
        // No banner to wait for: the step ends on the next frame.
        runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(done)));
    }
    // Any language status other than 0 selects the first voice file.
    AudioMgr::getInstance()->playVoiceEffect(AudioMgr::getInstance()->getLangStatus() != 0 ? voiceEn : voiceNg);
}

void BaccaVuduEffectLayer::ShowStartBetEffect()
{
    eng::log("ShowStartBetEffect !!");
    ShowBanner("start", 0, "audio/EN/voice_BeccaVudu_start_en.mp3", "audio/NG/voice_BeccaVudu_start_ng.mp3");
    // Betting has begun, so the wait for the next round is hidden and its timer stopped.
    ShowNextRound(0);
}

void BaccaVuduEffectLayer::ShowStopBetEffect()
{
    ShowBanner("stop", 1, "audio/EN/voice_BeccaVudu_stop_en.mp3", "audio/NG/voice_BeccaVudu_stop_ng.mp3");
}

void BaccaVuduEffectLayer::ShowNextRoundText()
{
    if (m_pNextText) {
        // The second modulo keeps the result within 0 to 2 even for a negative count, so the
        // number of dots stays within 1 to 3: 7 seconds give 2 dots, 6 give 3, 5 give 1 and -1
        // gives 1.
        const int rest = ((m_iNextSeconds % 3) + 3) % 3;
        m_pNextText->setString(ui::Text(16) + std::string(static_cast<std::size_t>(3 - rest), '.'));
    }
    if (m_pNextSeconds) {
        m_pNextSeconds->setString(BaseFunc::GetMoneyString(m_iNextSeconds, 3, false, ','));
        // A lone 1 is moved 2 to the left.
        m_pNextSeconds->setPositionX(m_iNextSeconds == 1 ? 153.0f : 155.0f);
    }
}

// The board is built on the first call and kept. Zero or less hides it and ends the countdown.
void BaccaVuduEffectLayer::ShowNextRound(int seconds)
{
    if (!m_pNextRound) {
        m_pNextRound = eng::Node::create();
        m_pNextRound->setPosition(kScreenCentre);
        addChild(m_pNextRound);
        eng::ui::ImageView* board = eng::ui::ImageView::create("bacca_tips_02_bg.png", eng::ui::Widget::TextureResType::PLIST);
        board->setScale9Enabled(true);
        // The one pixel column at 26 is what stretches, so the ends of the board keep their shape
        // at width 545.
        board->setCapInsets(eng::Rect(26, 0, 1, 104));
        board->setContentSize(eng::Size(545, 104));
        m_pNextRound->addChild(board);
        m_pNextText = eng::Label::createWithSystemFont("", "arial", 32);
        m_pNextText->setAnchorPoint(eng::Vec2(0, 0.5f));
        m_pNextText->setHorizontalAlignment(eng::TextHAlignment::LEFT);
        m_pNextText->setTextColor(eng::Color4B(kWaitColour.r, kWaitColour.g, kWaitColour.b, 255));
        m_pNextText->setPositionX(-200);
        m_pNextRound->addChild(m_pNextText);
        eng::Sprite* clock = ui::FrameSprite("bacca_icon_time.png");
        clock->setPositionX(156);
        clock->setScale(1.2f);
        m_pNextRound->addChild(clock);
        m_pNextSeconds = eng::Label::createWithTTF("", "images/arialbd.ttf", 29);
        m_pNextSeconds->setTextColor(eng::Color4B(kWaitColour.r, kWaitColour.g, kWaitColour.b, 255));
        m_pNextRound->addChild(m_pNextSeconds);
        m_iNextSeconds = seconds;
        ShowNextRoundText();
        m_pNextSeconds->setPositionX(155);
    }
    m_iNextSeconds = seconds;
    if (seconds > 0) {
        SetTimer(kNextRoundTimer, 1.0f, 0);
    } else {
        m_pNextRound->setVisible(false);
        KillTimer(kNextRoundTimer);
    }
}

// An earlier panel is cleared first, so two wins never stack and the count starts from zero. The
// panel stays until a click closes it.
void BaccaVuduEffectLayer::ShowWinResult(int64_t amount)
{
    ClearWinAni();
    m_pMask = DarkPanel();
    // Converting the window's origin puts the mask at the window's corner even if the layer itself
    // is moved.
    m_pMask->setPosition(convertToNodeSpace(eng::Vec2(0, 0)));
    m_pMask->setTouchEnabled(true);
    m_pMask->addClickEventListener([this](eng::Ref* sender) { OnClickMaskLayout(sender); });
    addChild(m_pMask, -1);
    m_pWinLabel = eng::ui::TextBMFont::create("0", "images/Vudu_bacca_num2.fnt");
    if (SkeletonAnimationExtends* win = ui::Skeleton("spine/eff_spine_a_br_youwin")) {
        win->setName("WinAni");
        win->setPosition(kScreenCentre);
        win->setAnimation(0, "appear_down", false);
        win->addAnimation(0, "idle", true);
        win->addSlotExAttachment("shuzi", m_pWinLabel, true, false, false, false, false, false, false);
        addChild(win);
    }
    // The label normally hangs in a slot of the skeleton. When it got no parent there, for
    // instance because the skeleton could not be made, it goes straight on the layer so the amount
    // is still seen.
    if (!m_pWinLabel->getParent()) {
        m_pWinLabel->setPosition(kScreenCentre);
        addChild(m_pWinLabel, 1);
    }
    m_llWinMoney = amount;
    m_iWinStep = 0;
    if (SkeletonAnimationExtends* up = ui::Skeleton("spine/eff_spine_a_br_youwin")) {
        up->setName("WinAniUp");
        up->setPosition(kScreenCentre);
        up->setAnimation(0, "appear_up", false);
        addChild(up);
    }
    AudioMgr* audio = AudioMgr::getInstance();
    // The music pauses under the panel only when both music and sound are on; ClearWinAni brings
    // it back.
    if (audio->getMusicStatus() && audio->getSoundStatus())
        audio->pauseMusic();
    ui::Sound("audio/game_baccavudu_popup.mp3");
    // The count begins after 1/6 s and then takes 70 steps of 1/30 s, so the full amount stands
    // after about 2.5 s.
    SetTimer(kWinDelayTimer, 1.0f / 6, 1);
}

void BaccaVuduEffectLayer::ShowWinStep()
{
    if (!m_pWinLabel)
        return;
    const int step = m_iWinStep < kWinSteps ? m_iWinStep : kWinSteps;
    // amount * step / 70 without overflow
    const int64_t value = m_llWinMoney / kWinSteps * step + m_llWinMoney % kWinSteps * step / kWinSteps;
    m_pWinLabel->setString(BaseFunc::GetMoneyString(value, 1, false, ','));
}

// A click during the count jumps to the full amount and stops both timers; a click once the count
// is complete closes the panel. The step is set to its end value so that the next click is taken
// as the closing one.
void BaccaVuduEffectLayer::OnClickMaskLayout(eng::Ref*)
{
    if (m_iWinStep > kWinSteps - 1) {
        ClearWinAni();
        return;
    }
    m_iWinStep = kWinSteps;
    ShowWinStep();
    KillTimer(kWinDelayTimer);
    KillTimer(kWinStepTimer);
}

// Also works with no panel open, as each part is checked before it is removed. Both timers must
// stop here, or they would go on counting for a panel that is gone.
void BaccaVuduEffectLayer::ClearWinAni()
{
    if (m_pMask) {
        m_pMask->removeFromParent();
        m_pMask = nullptr;
    }
    // The label may sit in one of the animations: it goes first, while its parent is alive.
    if (m_pWinLabel)
        m_pWinLabel->removeFromParent();
    m_pWinLabel = nullptr;
    for (const char* name : {"WinAni", "WinAniUp"})
        if (eng::Node* child = getChildByName(name))
            child->removeFromParent();
    KillTimer(kWinDelayTimer);
    KillTimer(kWinStepTimer);
    AudioMgr* audio = AudioMgr::getInstance();
    // Resumes only if the player has music on and it is not already playing.
    if (audio->getMusicStatus() && !audio->isMusicPlaying())
        audio->resumeMusic();
}

// Label, coin and movement belong together: the label rises 70 in half a second, waits one second
// and removes itself, taking the coin with it.
BaccaVuduEffectLayer::FloatMoney BaccaVuduEffectLayer::MakeFloatMoney()
{
    FloatMoney money;
    money.label = eng::Label::createWithTTF("", "images/arialbd.ttf", 26);
    money.label->setName("FloatMoney");
    money.coin = ui::FrameSprite(FloatCoin());
    money.coin->setScale(0.44f);
    money.label->addChild(money.coin);
    money.rise = eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 70)), eng::DelayTime::create(1.0f),
                                       eng::RemoveSelf::create());
    return money;
}

void BaccaVuduEffectLayer::ShowFloatMoney(int64_t amount, eng::Vec2 worldPos)
{
    // The prepared set is reused unless it is still on screen; then a new set is made, because a
    // node can have one parent and an action can drive one node at a time. The prepared set
    // survives its own removal because the layer keeps references to it.
    const FloatMoney money = m_stFloatMoney.label->getParent() ? MakeFloatMoney() : m_stFloatMoney;
    eng::Label* label = money.label.get();
    label->setString(BaseFunc::GetMoneyString(amount, 0, true, ','));
    // Zero and losses are pale blue, gains yellow.
    label->setTextColor(amount < 1 ? eng::Color4B(194, 255, 253, 255) : eng::Color4B(255, 244, 120, 255));
    label->setPosition(convertToNodeSpace(worldPos));
    ui::SetFrame(money.coin, FloatCoin()); // the frames may have come after the layer was made
    // Placed after the text is set, because the label's width depends on the amount.
    money.coin->setPosition(label->getContentSize().width + 20, 15);
    addChild(label);
    label->runAction(money.rise.get());
}

// Six icons fly from the centre to the given place over a dark overlay. The overlay is the clock
// of the whole effect: its end, and not that of the icons, tells the owner.
void BaccaVuduEffectLayer::PlayGetTaskReward(eng::Vec2 worldPos)
{
    const eng::Size win = ui::WinSize();
    const eng::Vec2 centre(win.width / 2, win.height / 2);
    const eng::Vec2 target = convertToNodeSpace(worldPos);
    eng::ui::Layout* overlay = DarkPanel();
    overlay->setAnchorPoint(eng::Vec2(0, 0));
    overlay->setPosition(convertToNodeSpace(eng::Vec2(0, 0)));
    overlay->setName("TaskRewardOverlay");
    addChild(overlay);
    const bool coins = BaccaVuduRoomInfo::shareBWRoomInfo()->m_stTask.iValueA == 2;
    const char* icon = coins ? "common_icon_coin02.png" : "common_icon_exchange2.png";
    if (SkeletonAnimationExtends* burst = ui::Skeleton("spine/eff_spine_a_task_bd")) {
        burst->setPosition(centre);
        ui::PlayOnce(burst, "bd", [burst] { burst->runAction(eng::RemoveSelf::create()); });
        addChild(burst);
    }
    // The second burst waits 0.5 s, which is when the first icon arrives.
    if (SkeletonAnimationExtends* land = ui::Skeleton("spine/eff_spine_a_task_bd")) {
        land->setPosition(target);
        land->setVisible(false);
        addChild(land);
        land->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([land] {
            land->setVisible(true);
            ui::PlayOnce(land, "bd2", [land] { land->runAction(eng::RemoveSelf::create()); });
        })));
    }
    const eng::BezierConfig curve{target, centre, target + eng::Vec2(200, 300)};
    // Icons leave 0.1 s apart and fly for 0.5 s, so the last one, started at 0.5 s, arrives at 1.0
    // s, just as the overlay begins to fade.
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* coin = ui::FrameSprite(icon);
        coin->setPosition(centre);
        coin->setVisible(false);
        addChild(coin, 1);
        coin->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.1f * static_cast<float>(i)), eng::Show::create(),
            eng::EaseIn::create(eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.2f), eng::BezierTo::create(0.5f, curve)), 1.5f),
            eng::RemoveSelf::create()));
    }
    if (eng::ParticleSystem* sparks = eng::ParticleSystem::create("spine/lizi_task.plist")) {
        sparks->setPosition(centre);
        // Stopping the system at the end of the path only ends the emission; the node removes
        // itself once the last particles have died.
        sparks->setAutoRemoveOnFinish(true);
        addChild(sparks, 1);
        sparks->runAction(eng::Sequence::create(eng::EaseIn::create(eng::BezierTo::create(0.5f, curve), 1.5f),
                                                eng::CallFunc::create([sparks] { sparks->stopSystem(); })));
    }
    // Keeps the layer alive until the owner has been told.
    eng::RefPtr<BaccaVuduEffectLayer> self(this);
    overlay->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f / 6),
                                             eng::CallFunc::create([self] {
                                                 if (self->m_pOwner)
                                                     self->m_pOwner->CallBackGameAni(6, 0);
                                             }),
                                             eng::RemoveSelf::create()));
}

// The delay timer hands over to the step timer. The step and the next round timers repeat, so each
// is killed here when its count is done.
void BaccaVuduEffectLayer::OnTimer(int id)
{
    if (id == kWinDelayTimer) {
        SetTimer(kWinStepTimer, 1.0f / 30, 0);
    } else if (id == kWinStepTimer) {
        ++m_iWinStep;
        ShowWinStep();
        if (m_iWinStep >= kWinSteps)
            KillTimer(kWinStepTimer);
    } else if (id == kNextRoundTimer) {
        --m_iNextSeconds;
        ShowNextRoundText();
        if (m_iNextSeconds <= 0)
            KillTimer(kNextRoundTimer);
    }
}

} // namespace ns_bacca_vudu
