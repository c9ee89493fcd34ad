#include "games/congklak/Mancala_NewPlayerGuide.h"

#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/files/Settings.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_RowCards.h"

namespace ns_mancala {

namespace {
constexpr const char* kEndKey = "EndGuide";
}

Mancala_NewPlayerGuide* Mancala_NewPlayerGuide::s_pInstance = nullptr;

Mancala_NewPlayerGuide* Mancala_NewPlayerGuide::create() { return eng::createAutoreleased<Mancala_NewPlayerGuide>(); }

bool Mancala_NewPlayerGuide::IsStillToShow() { return eng::Settings::getInstance()->getBoolForKey(kSettingKey, true); }

Mancala_NewPlayerGuide::Mancala_NewPlayerGuide() { s_pInstance = this; }

Mancala_NewPlayerGuide::~Mancala_NewPlayerGuide()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void Mancala_NewPlayerGuide::initNewPlayerGuide(QZIGameCallBack* frame, Mancala_GameCallBack* game)
{
    m_pFrameCallBack = frame;
    m_pGameCallBack = game;
}

void Mancala_NewPlayerGuide::InitSelfHandCard(MancalaSpriteCardManage* ownPits)
{
    if (m_pOwnPits || !ownPits)
        return;
    m_pOwnPits = Mancala_SelfCard::create();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pOwnPits->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    addChild(m_pOwnPits, 200);
    for (MancalaSpriteCard* seed : ownPits->GetAllCard())
        m_pOwnPits->AddCard(seed->pit, seed->colour, seed->sprite->getPosition(), false);
}

void Mancala_NewPlayerGuide::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (!getChildByName("Darkening")) {
        auto* dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, 150));
        dark->setName("Darkening");
        addChild(dark, -1);
    }
    scheduleOnce([this](float) { EndGuide(); }, kShowSeconds, kEndKey);
}

void Mancala_NewPlayerGuide::onExit()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
    TKGameLayer::onExit();
}

bool Mancala_NewPlayerGuide::onTouchBegan(eng::Touch*, eng::Event*)
{
    unschedule(kEndKey);
    EndGuide();
    return true;
}

// Ends once: the view removes the guide and enables the pits.
void Mancala_NewPlayerGuide::EndGuide(float)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    eng::Settings::getInstance()->setBoolForKey(kSettingKey, false);
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackNewPlayerGuideEnd();
}

} // namespace ns_mancala
