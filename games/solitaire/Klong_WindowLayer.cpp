/*
 * Supplies what the solitaire windows share: dimming, blocking of touches, switch rows, the win
 * panel with its animation, and the click sound. A derived window sets one of the two callbacks
 * before it enters, builds its content with these helpers and calls InstallSwallowingTouches.
 * Which callback is set decides whether a table is paused and whose sound is played. On exit both
 * callbacks are cleared, so a window that is used again has to be given its callback anew.
 */
#include "games/solitaire/Klong_WindowLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "scene/GameSceneBase.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_klong {

// The callbacks are bare pointers. Clearing them keeps a window that is still alive after its
// removal from calling a table that may be gone.
void Klong_WindowLayer::onExit()
{
    m_pCallBack = nullptr;
    m_pTriCallBack = nullptr;
    TKGameLayer::onExit();
}

void Klong_WindowLayer::AddDimming()
{
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity));
    // Order -100 puts the dimming behind the window's own content, which is added with 10 or more.
    // An opacity of 150 out of 255 covers about 59 percent.
    addChild(dim, -100);
}

// onTouchBegan accepts every touch, and with swallowing on, an accepted touch does not go on to
// the layers below. The callback must be set by now, otherwise the table is not paused.
void Klong_WindowLayer::InstallSwallowingTouches()
{
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackGameIsPause(true);
}

void Klong_WindowLayer::StopSwallowing() { setTouchEnabled(false); }

bool Klong_WindowLayer::IsSwallowing() const { return isTouchEnabled(); }

void Klong_WindowLayer::RemoveWindow(eng::Node* window)
{
    if (!window)
        return;
    // retain and autorelease cancel out, but the release comes only when the pool is drained.
    // Removing the window directly could destroy it while its own button's click handler is still
    // running.
    window->retain();
    window->autorelease();
    window->removeFromParent();
}

void Klong_WindowLayer::ShowSwitch(eng::ui::Button* button, bool on)
{
    if (button)
        button->loadTextureNormal(on ? "ZZ_sz_btn_on.png" : "ZZ_sz_btn_off.png", eng::ui::Button::TextureResType::PLIST);
}

bool Klong_WindowLayer::IsSwitchShownOn(const eng::ui::Button* button)
{
    // The picture's name is the only record of the state, so it must be the same name that
    // ShowSwitch loads. A null button counts as off.
    return button && button->getNormalFile() == "ZZ_sz_btn_on.png";
}

eng::ui::Button* Klong_WindowLayer::AddSwitchRow(const eng::Vec2& at, const char* caption,
                                                 const std::function<void()>& onClick)
{
    eng::Scale9Sprite* plate = KlSlice("ZZ_tc_bg_2.png", 558, 92);
    plate->setPosition(at);
    addChild(plate, 100);
    eng::Sprite* word = KlSprite(caption);
    word->setAnchorPoint(eng::Vec2(0, 0.5f));
    word->setPosition(eng::Vec2(at.x - 250, at.y));
    addChild(word, 100);
    // Each row starts with the off picture; the caller sets the real state with ShowSwitch
    // afterwards.
    eng::ui::Button* button = KlButton("ZZ_sz_btn_off.png", "", onClick);
    button->setPosition(eng::Vec2(at.x + 180, at.y));
    addChild(button, 100);
    return button;
}

eng::Node* Klong_WindowLayer::AddWinPanel(float offset, float scale, float height, SkeletonAnimationExtends*& anim)
{
    AddDimming();
    const eng::Vec2 mid = Mid();
    eng::Node* holder = eng::Node::create();
    // An offset of 0 puts the holder 120 above the middle, and the landscape offset of -110 leaves
    // it 10 above.
    holder->setPosition(eng::Vec2(mid.x, mid.y + 120 + offset));
    holder->setScale(scale);
    addChild(holder, 100);
    // anim may come back null. AttachToSlot copes with that by hanging the panel and the titles on
    // the holder instead, so the window still shows its content.
    anim = AddEndAnimation(holder, eng::Vec2(0, 0), 0, "win", "win_loop");
    eng::Scale9Sprite* panel = KlSlice("ZZ_sl_bg.png", 508, height);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    AttachToSlot(anim, holder, "win_diban", panel, eng::Vec2(0, -20));
    AttachToSlot(anim, holder, "win_biaoti", KlSprite("ZZ_sl_title_bg_01.png"), eng::Vec2(0, 0));
    AttachToSlot(anim, holder, "win_zi", KlSprite("ZZ_sl_title_congratulationg.png"), eng::Vec2(0, -10));
    return panel;
}

eng::Label* Klong_WindowLayer::NumberLabel(const char* font)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, "0");
    if (!label)
        label = eng::Label::createWithSystemFont("0", "Arial", 28);
    return label;
}

SkeletonAnimationExtends* Klong_WindowLayer::AddEndAnimation(eng::Node* parent, const eng::Vec2& at, int z,
                                                             const char* first, const char* loop)
{
    SkeletonAnimationExtends* anim =
        SkeletonAnimationExtends::createWithJsonFile("eff_spine_zzzp_js.json", "eff_spine_zzzp_js.atlas", 1);
    if (!anim)
        return nullptr;
    anim->setPosition(at);
    parent->addChild(anim, z);
    anim->setAnimation(0, first, false);
    // Copied into a string because the lambda runs a second later, when the caller's character
    // pointer may no longer be valid. anim is captured as a bare pointer and has to live until
    // then.
    const std::string next = loop;
    scheduleOnce(
        [anim, next](float) { anim->addAnimation(0, next, true); }, 1.0f, "PlaySecondAnim");
    return anim;
}

void Klong_WindowLayer::AttachToSlot(SkeletonAnimationExtends* anim, eng::Node* parent, const char* slot,
                                     eng::Node* node, const eng::Vec2& at)
{
    node->setPosition(at);
    // Without an animation or without that slot, the node goes straight onto the parent at the
    // same position, with order 101.
    if (anim && anim->findSlot(slot)) {
        anim->addSlotExAttachment(slot, node, true, false, false, false, false, false, false);
        return;
    }
    parent->addChild(node, 101);
}

void Klong_WindowLayer::ClickSound() const
{
    if (m_pTriCallBack) {
        Klong_TripeaksGame::playGameSound("klon_clickbtn");
        return;
    }
    // A null or foreign callback gives a null game, and the stored Klondike switch decides in
    // place of the running game's.
    const auto* game = dynamic_cast<const Klong_MainGame*>(m_pCallBack);
    const bool on = game ? game->IsEffectOn()
                         : Klong_DataManage::GS_LocalValue(1, Klong_DataManage::ms_KEY_KLONG_EFFECT_SOUND, -1, 1) == 1;
    if (on)
        Klong_MainGame::playGameSound("klon_clickbtn");
}

bool Klong_WindowLayer::LandscapeFrame()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view, or with a square frame, the result is false and the portrait layout is used.
    return view && view->getFrameSize().width > view->getFrameSize().height;
}

eng::Vec2 Klong_WindowLayer::Mid() { return GameSceneBase::m_ptSceneMid; }

} // namespace ns_klong
