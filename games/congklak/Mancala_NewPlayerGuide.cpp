/*
 * Runs the first-game guide from its layout to its single end. The owner creates it, hands over
 * the callbacks and may add a copy of the own seeds; entering the screen builds the darkening and
 * the hint and starts the timer. A touch and the timer both lead to EndGuide, which stores that
 * the guide was seen and tells the game. A static pointer gives other code access to the current
 * guide while it exists.
 */
#include "games/congklak/Mancala_NewPlayerGuide.h"

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/files/Settings.h"
#include "framework/QZGameText.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_RowCards.h"
#include "scene/GameSceneBase.h"

namespace ns_mancala {

namespace {
constexpr const char* kEndKey = "EndGuide";
constexpr int kGameId = 104;
constexpr int kHintText = 48;

std::string HintText()
{
    // The game's texts are loaded for the current language before the line is fetched.
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    std::string text = QZGameText::getInstance()->GetTextString(kGameId, kHintText);
    // The search resumes just after the inserted newline, so adjacent marks work too: "a!@!@b"
    // becomes two line breaks between a and b.
    for (std::size_t at = text.find("!@"); at != std::string::npos; at = text.find("!@", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

eng::Node* FramePicture(const char* frame, bool nineSlice)
{
    eng::Node* node = nineSlice ? static_cast<eng::Node*>(eng::Scale9Sprite::createWithSpriteFrameName(frame))
                                : static_cast<eng::Node*>(eng::Sprite::createWithSpriteFrameName(frame));
    // A missing picture gives an empty node, so callers can set name and position without a null
    // check.
    if (!node)
        node = nineSlice ? static_cast<eng::Node*>(eng::Scale9Sprite::create()) : eng::Sprite::create();
    return node;
}
} // namespace

Mancala_NewPlayerGuide* Mancala_NewPlayerGuide::s_pInstance = nullptr;

Mancala_NewPlayerGuide* Mancala_NewPlayerGuide::create() { return eng::createAutoreleased<Mancala_NewPlayerGuide>(); }

// The default of true makes a device with no stored value count as not having seen the guide.
bool Mancala_NewPlayerGuide::IsStillToShow() { return eng::Settings::getInstance()->getBoolForKey(kSettingKey, true); }

Mancala_NewPlayerGuide::Mancala_NewPlayerGuide() { s_pInstance = this; }

Mancala_NewPlayerGuide::~Mancala_NewPlayerGuide()
{
    // The check keeps a newer guide's pointer intact when an older one is deleted later.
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
    // The seeds are copied once; a later call or a null source changes nothing.
    if (m_pOwnPits || !ownPits)
        return;
    m_pOwnPits = Mancala_SelfCard::create();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pOwnPits->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    // Order 200 puts the seeds above the content at 100 and the darkening at -1.
    addChild(m_pOwnPits, 200);
    // Positions are copied as they are, relative to their container, so the copies cover the
    // originals only if both containers stand at the same point.
    for (MancalaSpriteCard* seed : ownPits->GetAllCard())
        m_pOwnPits->AddCard(seed->pit, seed->colour, seed->sprite->getPosition(), false);
}

void Mancala_NewPlayerGuide::onEnter()
{
    TKGameLayer::onEnter();
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    // Touches claimed by the guide do not reach the table beneath it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Entering again keeps the nodes already built, but the countdown is scheduled on each entry.
    if (!m_pDarkening)
        BuildLayout();
    scheduleOnce([this](float) { EndGuide(); }, kShowSeconds, kEndKey);
}

// The table darkened, and over it the hint bubble with its two pointers.
void Mancala_NewPlayerGuide::BuildLayout()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // The stencil is an empty node and the clipping is inverted, so nothing is cut out and the
    // whole layer is dark.
    m_pDarkening = eng::ClippingNode::create(eng::Node::create());
    m_pDarkening->setName(kDarkeningName);
    m_pDarkening->setInverted(true);
    m_pDarkening->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150)));
    addChild(m_pDarkening, -1);

    m_pContent = eng::LayerColor::create(eng::Color4B(0, 0, 0, 20));
    m_pContent->setName(kContentName);
    addChild(m_pContent, 100);
    eng::Label* text = eng::Label::createWithSystemFont(HintText(), "Arial", 22);
    eng::Node* bubble = FramePicture("CKK_xsyd_tips_bg.png", true);
    bubble->setName(kBubbleName);
    // The text sets the bubble's size: 300 x 50 gives 330 x 70, which leaves 15 at each side and
    // 10 above and below. The text is added after the bubble to be drawn over it.
    bubble->setContentSize(text->getContentSize() + eng::Size(30, 20));
    bubble->setPosition(mid + eng::Vec2(0, 65));
    m_pContent->addChild(bubble);
    eng::Node* tail = FramePicture("CKK_xsyd_tips_bg_j.png", false);
    tail->setName(kBubbleTailName);
    tail->setPosition(mid + eng::Vec2(-320, 30));
    m_pContent->addChild(tail);
    text->setName(kTextName);
    text->setColor(eng::Color3B(84, 100, 4));
    text->setPosition(mid + eng::Vec2(0, 65));
    m_pContent->addChild(text);
    const struct {
        const char* frame;
        eng::Vec2 offset;
    } pointers[] = {{"CKK_xsyd_zz2.png", {-5, -68}}, {"CKK_xsyd_zz1.png", {-513, 13}}};
    for (const auto& pointer : pointers) {
        eng::Node* node = FramePicture(pointer.frame, true);
        node->setName(pointer.frame);
        node->setPosition(mid + pointer.offset);
        m_pContent->addChild(node);
    }
}

void Mancala_NewPlayerGuide::onExit()
{
    // Cleared on leaving the screen, without waiting for the destructor, as something may still
    // hold the object.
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
    // Set before the callback, so a touch or timer arriving during it cannot end the guide a
    // second time.
    m_bEnded = true;
    eng::Settings::getInstance()->setBoolForKey(kSettingKey, false);
    // Comes last because the callback can remove this guide; no member is used after it.
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackNewPlayerGuideEnd();
}

} // namespace ns_mancala
