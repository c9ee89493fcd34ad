#include "games/solitaire/Klong_WindowLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Layer.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_MainGame.h"
#include "scene/GameSceneBase.h"

namespace ns_klong {

void Klong_WindowLayer::onExit()
{
    m_pCallBack = nullptr;
    TKGameLayer::onExit();
}

void Klong_WindowLayer::AddDimming()
{
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity));
    addChild(dim, -100);
}

void Klong_WindowLayer::InstallSwallowingTouches()
{
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void Klong_WindowLayer::ClickSound() const
{
    const auto* game = dynamic_cast<const Klong_MainGame*>(m_pCallBack);
    const bool on = game ? game->IsEffectOn()
                         : Klong_DataManage::GS_LocalValue(1, Klong_DataManage::ms_KEY_KLONG_EFFECT_SOUND, -1, 1) == 1;
    if (on)
        Klong_MainGame::playGameSound("klon_clickbtn");
}

bool Klong_WindowLayer::LandscapeFrame()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width > view->getFrameSize().height;
}

eng::Vec2 Klong_WindowLayer::Mid() { return GameSceneBase::m_ptSceneMid; }

} // namespace ns_klong
