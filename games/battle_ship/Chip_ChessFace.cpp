/*
 * Plays a sticker made of three skeleton animations that share one skeleton: a face between a back
 * and a front frame. Entering the scene loads the texture and builds the three hidden; ShowFace
 * then reveals them, starts their animations and plays a voice. FaceName and Voice both take rows
 * 1 to 10 but read the upper half differently, so a row for one is not a row for the other. If the
 * skeleton cannot be loaded, the pointers stay null and ShowFace does nothing.
 */
#include "games/battle_ship/Chip_ChessFace.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/StickerMoods.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_battle_ship {

namespace {

// Takes the pointer by reference, so the member itself becomes null and cannot outlive the node
// taken off its parent.
void forget(SkeletonAnimationExtends*& ani)
{
    if (ani)
        ani->removeFromParent();
    ani = nullptr;
}

bool validRow(int index) { return index >= 1 && index <= Chip_ChessFace::kRows; }

} // namespace

Chip_ChessFace* Chip_ChessFace::create(int value)
{
    auto* node = new Chip_ChessFace();
    if (node->init(value)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Chip_ChessFace::init(int) { return eng::Node::init(); }

std::string Chip_ChessFace::FaceName(int index, bool queen)
{
    if (!validRow(index))
        return std::string();
    // Rows past the moods are the won poses of the same moods: with five moods, row 7 becomes mood
    // 2, won.
    const bool won = index > stickermoods::kMoods;
    return stickermoods::FaceName(won ? index - stickermoods::kMoods : index, queen, won);
}

std::string Chip_ChessFace::Voice(int index)
{
    if (!validRow(index))
        return std::string();
    // Here the upper half means the male voice, not a won pose: with five moods, row 8 is mood 3
    // with the ending _nan.mp3, while row 3 is the same mood with _nv.mp3.
    const bool male = index > stickermoods::kMoods;
    const int number = stickermoods::VoiceNumber(male ? index - stickermoods::kMoods : index);
    return "reversi_capture_" + std::to_string(number) + (male ? "_nan.mp3" : "_nv.mp3");
}

void Chip_ChessFace::onEnter()
{
    eng::Node::onEnter();
    eng::TextureCache::getInstance()->addImage(kTexture);
    CreateFace();
}

void Chip_ChessFace::CreateFace()
{
    // Cleared before the skeleton is asked for, so an early return below leaves null pointers
    // rather than old animations.
    forget(m_pFace);
    forget(m_pFrame1);
    forget(m_pFrame2);
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kSkeleton);
    if (!data) {
        eng::log("ERROR::Chip_ChessFace skeleton [%s] missing", kSkeleton);
        return;
    }
    eng::Node* holder = eng::Node::create();
    m_pFrame2 = SkeletonAnimationExtends::createWithData(data);
    m_pFrame1 = SkeletonAnimationExtends::createWithData(data);
    m_pFace = SkeletonAnimationExtends::createWithData(data);
    // The z-orders put the face (1) in front of the second frame (0) and behind the first (2),
    // whatever the order of these calls.
    holder->addChild(m_pFrame2, 0);
    holder->addChild(m_pFrame1, 2);
    holder->addChild(m_pFace, 1);
    m_pFrame2->setVisible(false);
    eng::Sprite* ring = eng::Sprite::create(kRing);
    // An empty sprite stands in for a missing picture, so the calls below have a node to work on.
    if (!ring)
        ring = eng::Sprite::create();
    ring->setScale(1);
    ring->setPositionY(-18);
    m_pFrame2->addSlotExAttachment("quan2", ring, true, true, true, true, true, true, false);
    m_pFrame1->setVisible(false);
    m_pFace->setVisible(false);
    addChild(holder);
}

void Chip_ChessFace::ShowFace(int index)
{
    if (!validRow(index)) {
        eng::log("ERROR::Chip_ChessFace::ShowFace index [%d]", index);
        return;
    }
    // Null before the node first enters the scene, and after CreateFace found no skeleton.
    if (!m_pFace)
        return;
    m_pFace->setVisible(true);
    const bool male = stickermoods::IsMale(Chip_TableInfo::sharedChessTableInfo(), m_iSeat);
    // The male voices sit one block of moods higher. With five moods, male index 3 asks for row 8;
    // male index 7 asks for row 12, which Voice answers with an empty string, so the face plays
    // without a sound.
    const std::string voice = Voice(male ? index + stickermoods::kMoods : index);
    if (male) {
        m_pFace->setAnimation(0, FaceName(index, false), false);
        if (!voice.empty())
            AudioMgr::getInstance()->playEffect(voice.c_str(), false);
    } else {
        AudioMgr::getInstance()->playEffect(voice.c_str(), false);
        m_pFace->setAnimation(0, FaceName(index, true), false);
    }
    for (SkeletonAnimationExtends* frame : {m_pFrame1, m_pFrame2})
        if (frame)
            frame->setVisible(true);
    if (m_pFrame1)
        m_pFrame1->setAnimation(0, "kuang1", false);
    if (m_pFrame2)
        m_pFrame2->setAnimation(0, "kuang2", false);
}

} // namespace ns_battle_ship
