/*
 * Builds and drives one board piece: a skeleton body over a ring, with a count badge, all on an
 * inner holder. init() makes the parts, Init() then gives number and colour, and SetPiecePos()
 * stores the step that the resting pose, the highlight and the stack layout read later. Stacking
 * scales and shifts only the holder, so the widget's own place on the board stays as it was set. A
 * skeleton or badge that failed to load leaves a null pointer, and the methods that use it skip
 * that part.
 */
#include "games/ludo/Ludo_Piece.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "games/ludo/Ludo_Tools.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_ludo {

const char* const g_vcPieceSkin[kBoardCorners] = {"green", "blue", "yellow", "red"};
// Slots 0 and 1 are opposite corners, as are 2 and 3, so two pieces in slots 0 and 1 spread evenly
// round the middle of the square.
const eng::Vec2 g_vcPieceStackOffset[kPiecesPerSeat] = {{-11, 10}, {11, -10}, {-11, -10}, {11, 10}};

namespace {

const char* const kSkeleton = "spine/eff_spine_a_ludo_game.skel";
const char* const kAtlas = "spine/eff_spine_a_ludo_game.atlas";
const eng::Vec2 kRestPoint(22, 22);
constexpr int kLocalUIPos = 1;

} // namespace

Ludo_Piece* Ludo_Piece::create()
{
    auto* piece = new Ludo_Piece();
    if (!piece->init()) {
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

Ludo_Piece::Ludo_Piece() = default;
Ludo_Piece::~Ludo_Piece() = default;

bool Ludo_Piece::init()
{
    if (!eng::ui::Widget::init())
        return false;
    // The parts are built here rather than on entry, so a piece placed before its board is on
    // screen already carries its skin and pose.
    setContentSize(eng::Size(44, 44));
    setAnchorPoint(eng::Vec2(0.5f, 0));
    m_pBodyNode = eng::Node::create();
    m_pBodyNode->setContentSize(eng::Size(44, 44));
    m_pBodyNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pBodyNode->setPosition(kRestPoint);
    addChild(m_pBodyNode);
    // The ring is added before the body at the same depth, so it is drawn under it.
    if ((m_pRing = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1))) {
        m_pRing->setPosition(kRestPoint);
        m_pRing->setAnimation(0, "idle_ring", true);
        m_pRing->setVisible(false);
        m_pBodyNode->addChild(m_pRing);
    }
    if ((m_pBody = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1))) {
        m_pBody->setPosition(eng::Vec2(22, 16));
        m_pBodyNode->addChild(m_pBody);
    }
    if ((m_pNumBg = eng::Sprite::createWithSpriteFrameName("ludo_zjm_num_di.png"))) {
        m_pNumBg->setPosition(eng::Vec2(22, 48));
        m_pNumBg->setVisible(false);
        m_pBodyNode->addChild(m_pNumBg, 999);
        if ((m_pNumText = eng::Label::createWithTTF("", "images/arialbd.ttf", 20))) {
            m_pNumText->setTextColor(eng::Color4B(255, 253, 43, 255));
            m_pNumText->setPosition(eng::Vec2(16, 17));
            m_pNumBg->addChild(m_pNumText);
        }
    }
    return true;
}

void Ludo_Piece::onEnter() { eng::ui::Widget::onEnter(); }

void Ludo_Piece::onExit() { eng::ui::Widget::onExit(); }

void Ludo_Piece::Init(int piece, int uiPos)
{
    m_iPieceIdx = piece;
    m_iUIPos = uiPos;
    // Any other position would index outside the skin table, so the body then keeps the skin it
    // has.
    if (m_pBody && Ludo_Tools::IsUIPos(uiPos))
        m_pBody->setSkin(g_vcPieceSkin[uiPos]);
}

std::string Ludo_Piece::RestAnimation() const { return m_iStep == kStepBase ? "idle2_s" : "idle1_s"; }

void Ludo_Piece::SetPiecePos(int step, bool queued)
{
    m_iStep = step;
    if (m_pRing) {
        m_pRing->setScale(step == kStepBase ? 1.6f : 1.0f);
        m_pRing->setPositionY(step == kStepBase ? 25 : 22);
    }
    // Queued appends to the same track, so a running animation without a loop plays to its end
    // first; otherwise the resting pose cuts in at once.
    if (queued)
        AddPieceAnimation(RestAnimation(), true);
    else
        SetPieceAnimation(RestAnimation(), true);
}

void Ludo_Piece::SetPieceAnimation(const std::string& name, bool loop)
{
    if (m_pBody)
        m_pBody->setAnimation(0, name, loop);
}

void Ludo_Piece::AddPieceAnimation(const std::string& name, bool loop)
{
    if (m_pBody)
        m_pBody->addAnimation(0, name, loop, 0);
}

void Ludo_Piece::PlayIdleAnim(bool on)
{
    if (on)
        SetPieceAnimation(m_iStep == kStepBase ? "idle2" : "idle", true);
    else
        SetPieceAnimation(RestAnimation(), true);
    if (m_iUIPos == kLocalUIPos)
        SetRingVisible(on);
}

void Ludo_Piece::ScaleToSmall(int slot, float seconds)
{
    if (slot < 0 || slot >= kPiecesPerSeat || m_iStep == kStepHome)
        return;
    // The depth set from this offset is lower for the upper slots: y 10 gives (-10 - 10) / 2 =
    // -10, y -10 gives 0, so the upper pieces are drawn behind the lower ones.
    const eng::Vec2 offset = g_vcPieceStackOffset[slot];
    m_pBodyNode->stopAllActions();
    m_pBodyNode->runAction(eng::Spawn::create(eng::ScaleTo::create(seconds, kSmallScale),
                                              eng::MoveTo::create(seconds, kRestPoint + offset)));
    // From the rest depth, so laying a square out again does not sink its pieces further.
    setLocalZOrder(RestDepth() + static_cast<int>((-10 - offset.y) / 2));
}

void Ludo_Piece::ScaleToBig(float seconds)
{
    m_pBodyNode->stopAllActions();
    // Zero or less sets the end state within this call, with no action to wait for. Only the
    // holder is reset; the depth from ScaleToSmall() stays.
    if (seconds <= 0) {
        m_pBodyNode->setScale(1);
        m_pBodyNode->setPosition(kRestPoint);
        return;
    }
    m_pBodyNode->runAction(eng::Spawn::create(eng::ScaleTo::create(seconds, 1), eng::MoveTo::create(seconds, kRestPoint)));
}

void Ludo_Piece::SetNum(int count)
{
    if (!m_pNumBg)
        return;
    m_pNumBg->setVisible(count >= 2);
    if (count >= 2 && m_pNumText)
        m_pNumText->setString(std::to_string(count));
}

void Ludo_Piece::SetRingVisible(bool visible)
{
    if (m_pRing)
        m_pRing->setVisible(visible);
}

// Lower on the screen means nearer: y 100 gives 899 and y 300 gives 699, so the lower piece covers
// the upper one.
int Ludo_Piece::RestDepth() const { return 999 - static_cast<int>(getPositionY()); }

} // namespace ns_ludo
