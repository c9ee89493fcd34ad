/*
 * Builds two skeleton stickers as soon as the node enters the scene, one upright and one mirrored,
 * and keeps them hidden until an emote is asked for. BuildSticker fills one of two parallel sets
 * of member pointers, and ShowFace later picks a set by its `down` argument, shows its parts and
 * plays face, voice, frame and bubble together. The seat number has to be set before the node
 * enters, because the frame picture is chosen while building; ShowFace reads it again to choose
 * king or queen.
 */
#include "games/snakes/Snake_ChessFace.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/StickerMoods.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

SkeletonAnimationExtends* sticker()
{
    // Face, frame and bubble come from the same skeleton data and differ just in the animation
    // each one plays.
    eng::spine::SkeletonData* data =
        QZSpineCache::GetInstance()->getSkeletonData(Snake_ChessFace::kAtlas, Snake_ChessFace::kSkeleton);
    return data ? SkeletonAnimationExtends::createWithData(data) : nullptr;
}

eng::Sprite* frameSprite(const char* name)
{
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    // An empty sprite stands in for a missing frame, so callers can scale and attach the result
    // without a null check.
    return eng::Sprite::create();
}

void forget(SkeletonAnimationExtends*& ani)
{
    // The pointer is taken by reference so that the member is cleared together with the node; null
    // is accepted, as on the first build.
    if (ani)
        ani->removeFromParent();
    ani = nullptr;
}

} // namespace

Snake_ChessFace* Snake_ChessFace::create()
{
    auto* node = new Snake_ChessFace();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Snake_ChessFace::init() { return eng::Node::init(); }

const char* Snake_ChessFace::FaceName(int face, bool queen, bool down)
{
    // The static string keeps the returned pointer valid after the return, but the next call
    // overwrites it, so callers use or copy the name at once.
    static std::string built;
    built = stickermoods::FaceName(face, queen, down);
    return built.empty() ? nullptr : built.c_str();
}

const char* Snake_ChessFace::FaceSound(int face, bool female)
{
    static std::string built;
    const int file = stickermoods::VoiceNumber(face);
    if (file == 0)
        return nullptr;
    // With voice number 3 this gives "sound/sal_capture_3_nv.mp3" for a female player and
    // "sound/sal_capture_3_nan.mp3" for a male one.
    built = "sound/sal_capture_" + std::to_string(file) + (female ? "_nv.mp3" : "_nan.mp3");
    return built.c_str();
}

void Snake_ChessFace::onEnter()
{
    eng::Node::onEnter();
    eng::TextureCache::getInstance()->addImage(kTexture);
    CreateFace();
    CreateFaceDown();
}

eng::Node* Snake_ChessFace::BuildSticker(bool down)
{
    // References to the member pointers let one body fill either the upper or the lower set.
    SkeletonAnimationExtends*& face = down ? m_pDownFace : m_pUpFace;
    SkeletonAnimationExtends*& frame = down ? m_pDownFrame : m_pUpFrame;
    SkeletonAnimationExtends*& bubble = down ? m_pDownBubble : m_pUpBubble;
    eng::Sprite*& frameSpriteOut = down ? m_pDownFrameSprite : m_pUpFrameSprite;
    forget(face);
    forget(frame);
    forget(bubble);
    face = sticker();
    frame = sticker();
    bubble = sticker();
    // The three parts are all or nothing: if one is missing all pointers become null, and ShowFace
    // then stops at its check of the face.
    if (!face || !frame || !bubble) {
        eng::log("ERROR::Snake_ChessFace skeleton [%s] missing", kSkeleton);
        face = frame = bubble = nullptr;
        return nullptr;
    }
    eng::Node* holder = eng::Node::create();
    holder->addChild(bubble, 0);
    bubble->setVisible(false);
    holder->addChild(frame, 2);
    // The negative y scale turns the pictures of the lower sticker upside down; its animations
    // have their own "_win" names.
    const eng::Vec2 scale = down ? eng::Vec2(5.8f, -5.8f) : eng::Vec2(5.8f, 5.8f);
    eng::Sprite* back = frameSprite("gameui/sal_game_bqqp_d.png");
    back->setScaleX(scale.x);
    back->setScaleY(scale.y);
    back->setPositionY(down ? 0 : -18);
    bubble->addSlotExAttachment(down ? "quan4" : "quan2", back, true, true, true, true, true, true, false);
    // Seat 1 gets the "_r" picture and any other number, the default -1 included, the "_b" one. A
    // later change of seat does not recolour a built sticker.
    frameSpriteOut = frameSprite(m_iSeat == 1 ? "gameui/sal_game_bqqp_r.png" : "gameui/sal_game_bqqp_b.png");
    frameSpriteOut->setScaleX(scale.x);
    frameSpriteOut->setScaleY(scale.y);
    frameSpriteOut->setPositionY(down ? 0 : -23);
    eng::Node* frameHolder = eng::Node::create();
    frameHolder->addChild(frameSpriteOut);
    frame->addSlotExAttachment(down ? "quan3" : "quan1", frameHolder, true, true, true, true, true, true, false);
    frame->setVisible(false);
    frame->setAnimation(0, down ? "kuang1_win" : "kuang1", false);
    bubble->setAnimation(0, down ? "kuang2_win" : "kuang2", false);
    // The face has order 1, between the bubble at 0 and the frame at 2.
    holder->addChild(face, 1);
    face->addAnimation(0, down ? "king_cry_win" : "king_cry", false);
    face->setVisible(false);
    frame->setPositionY(0);
    bubble->setPositionY(0);
    face->setPositionY(down ? 4.8f : -2);
    holder->setPositionY(down ? -30 : -35);
    addChild(holder);
    return holder;
}

void Snake_ChessFace::CreateFace() { BuildSticker(false); }

void Snake_ChessFace::CreateFaceDown() { BuildSticker(true); }

void Snake_ChessFace::ShowFace(int face, int down)
{
    if (face < 1 || face > kFaces) {
        eng::log("ERROR::Snake_ChessFace::ShowFace face [%d]", face);
        return;
    }
    SkeletonAnimationExtends* ani = down ? m_pDownFace : m_pUpFace;
    if (!ani)
        return;
    ani->setVisible(true);
    // IsMale is asked at each emote, not at build time, so the face and voice follow the player
    // seated now.
    const bool male = stickermoods::IsMale(Snake_TableInfo::GetInstance(), m_iSeat);
    ani->setAnimation(0, FaceName(face, !male, down != 0), false);
    AudioMgr::getInstance()->playEffect(FaceSound(face, !male), false);
    SkeletonAnimationExtends* frame = down ? m_pDownFrame : m_pUpFrame;
    SkeletonAnimationExtends* bubble = down ? m_pDownBubble : m_pUpBubble;
    for (auto* part : {frame, bubble})
        if (part)
            part->setVisible(true);
    // Frame and bubble start again from the beginning, so a repeated emote replays as a whole.
    if (frame)
        frame->setAnimation(0, down ? "kuang1_win" : "kuang1", false);
    if (bubble)
        bubble->setAnimation(0, down ? "kuang2_win" : "kuang2", false);
}

} // namespace ns_snake_chess
