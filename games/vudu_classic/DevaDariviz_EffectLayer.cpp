/*
 * Plays the effects of special cards, the flight of a task reward and the chat bubbles over the
 * table. Card effects carry an id that ReportAni hands back at their end, and where nothing can be
 * played the report comes on the next frame instead. The pick-two effect is a pair of skeletons, a
 * number and an arrow, held in two members. PlayEffect2 creates them, ChangeEffect2Direct moves
 * the arrow to another side, and ClearEffect2 plays them out and forgets them. The last two do
 * nothing unless both skeletons exist.
 */
#include "games/vudu_classic/DevaDariviz_EffectLayer.h"

#include <cstdio>
#include <functional>
#include <string>

#include "backend/GameConfModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Animation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_classic {

using ns_vudu_common::effectSkeleton;

namespace {
constexpr int kAniEffect2 = 7;
constexpr int kAniEffect8 = 8;
constexpr int kAniEffect14 = 9;
constexpr int kAniEffectVudu = 10;
constexpr int kAniTaskReward = 16;
constexpr int kTaskTypeOffset = 148;
constexpr int kCoinReward = 2;

void playVoice(const char* voice) { AudioMgr::getInstance()->playVoiceEffect(voice, false); }

int lastTaskRewardKind()
{
    const DevaDariviz_TableInfo* info = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    // The task result is kept as raw bytes, so the kind is read as a 32-bit integer at its byte
    // offset, with the array's size given to the reader.
    TKByteReader reader(info->m_TaskResult, sizeof(info->m_TaskResult));
    return reader.i32(kTaskTypeOffset);
}
} // namespace

DevaDariviz_EffectLayer::DevaDariviz_EffectLayer() = default;

DevaDariviz_EffectLayer* DevaDariviz_EffectLayer::create()
{
    auto* layer = new DevaDariviz_EffectLayer();
    layer->autorelease();
    return layer;
}

void DevaDariviz_EffectLayer::PlayEffect8()
{
    PlayCardEffect("eff_spine_a_pai8", eng::Vec2(0, 60), "tx", kAniEffect8, 0, "hit");
    playVoice("game_vudu_suspension1.mp3");
}

void DevaDariviz_EffectLayer::PlayEffect14()
{
    PlayCardEffect("eff_spine_a_pai14", eng::Vec2(0, 55), "tx", kAniEffect14, 0, "hit");
    playVoice("game_vudu_general1.mp3");
}

void DevaDariviz_EffectLayer::PlayEffectVudu(char shape)
{
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard3.mp3");
    PlayVuduShape(shape, kAniEffectVudu);
}

// Both values are captured by copy, because this call has returned by the time the report runs.
void DevaDariviz_EffectLayer::ReportUnplayed(int id, int state)
{
    // Nothing to play: the effect still ends, on the next frame.
    DevaDariviz_CardAni::NextFrame(this, [this, id, state] { ReportAni(id, state); });
}

void DevaDariviz_EffectLayer::PlayEffect2(VUDUC_PLAYER_DIRECTION side, bool report)
{
    m_pEffect2Num = effectSkeleton("spine/eff_spine_a_pai2", false);
    m_pEffect2Arrow = effectSkeleton("spine/eff_spine_a_pai2", false);
    playVoice("game_vudu_picktwo1.mp3");
    // Stays null when the number skeleton is missing, which later selects the next-frame report.
    eng::spine::TrackEntry* appear = nullptr;
    if (m_pEffect2Num) {
        eng::Sprite* number = eng::Sprite::createWithSpriteFrameName("Vudu_game_plus_tx_2.png");
        m_pEffect2Num->addSlotExAttachment("shuzi", number, false, true, true, true, true, true, false);
        m_pEffect2Num->setCascadeOpacityEnabled(true);
        m_pEffect2Num->setCascadeColorEnabled(true);
        m_pEffect2Num->setName("effect2Number");
        m_pEffect2Num->setPosition(0, 50);
        addChild(m_pEffect2Num);
        appear = m_pEffect2Num->setAnimation(0, "appear", false);
        m_pEffect2Num->addAnimation(0, "idle", true);
    }
    if (report) {
        if (appear) {
            // Inside this block the name `report` means the function and hides the bool parameter.
            const std::function<void()> report = DevaDariviz_CardAni::Once([this] { ReportAni(kAniEffect2, 0); });
            // The listener hangs on the "appear" entry, not on the whole skeleton, so the endless
            // "idle" loop queued behind it does not report.
            m_pEffect2Num->setTrackCompleteListener(appear, [report](eng::spine::TrackEntry* entry) {
                if (entry && entry->getAnimationName() == "appear")
                    report();
            });
        } else {
            DevaDariviz_CardAni::NextFrame(this, [this] { ReportAni(kAniEffect2, 0); });
        }
    }
    // Poses the number at once, after its listener is in place.
    if (m_pEffect2Num)
        m_pEffect2Num->update(0);
    if (m_pEffect2Arrow) {
        m_pEffect2Arrow->setName("effect2Arrow");
        m_pEffect2Arrow->setAnimation(0, "jiantou", false);
        m_pEffect2Arrow->addAnimation(0, "jiantou_idle", true);
        m_pEffect2Arrow->update(0);
        PlaceArrow(m_pEffect2Arrow, side);
        addChild(m_pEffect2Arrow);
    }
}

// Turns the arrow in two steps: it first plays "jiantou2" where it stands, and only when that
// completes is it placed at the new side and shown again. The number gives a hit meanwhile and
// returns to its idle loop.
void DevaDariviz_EffectLayer::ChangeEffect2Direct(VUDUC_PLAYER_DIRECTION side)
{
    if (!m_pEffect2Num || !m_pEffect2Arrow)
        return;
    m_pEffect2Num->setAnimation(0, "hit", false);
    m_pEffect2Num->addAnimation(0, "idle", true);
    // A local copy for the listener, which must not depend on the member, as ClearEffect2 sets
    // that to null.
    SkeletonAnimationExtends* arrow = m_pEffect2Arrow;
    // Setting a listener replaces the previous one, so after two quick changes the arrow goes to
    // the latest side. It stays attached and also hears "jiantou" and the idle loop complete; the
    // name test keeps those from restarting the arrow.
    arrow->setCompleteListener([arrow, side](eng::spine::TrackEntry* entry) {
        if (!entry || entry->getAnimationName() != "jiantou2")
            return;
        PlaceArrow(arrow, side);
        arrow->setAnimation(0, "jiantou", false);
        arrow->addAnimation(0, "jiantou_idle", true);
    });
    arrow->setAnimation(0, "jiantou2", false);
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_picktwo2.mp3");
}

void DevaDariviz_EffectLayer::ClearEffect2()
{
    if (!m_pEffect2Num || !m_pEffect2Arrow)
        return;
    m_pEffect2Num->SetAutoRemove(true);
    m_pEffect2Num->setAnimation(0, "disappear", false);
    // The arrow leaves with "jiantou2" too. With the listener of ChangeEffect2Direct still
    // attached, the end of that animation would place the arrow again and restart its idle loop.
    m_pEffect2Arrow->setCompleteListener(nullptr);
    m_pEffect2Arrow->SetAutoRemove(true);
    m_pEffect2Arrow->setAnimation(0, "jiantou2", false);
    // The skeletons finish on their own from here. With the members null, later changes or clears
    // return at once until PlayEffect2 runs again.
    m_pEffect2Num = nullptr;
    m_pEffect2Arrow = nullptr;
}

// The kind is read from the shared table info, so the task result must be stored there before this
// call.
void DevaDariviz_EffectLayer::PlayGetTaskReward(eng::Vec2 target)
{
    FlyTaskReward(target, lastTaskRewardKind() == kCoinReward, "rewardBackdrop", kAniTaskReward);
}

void DevaDariviz_EffectLayer::PlayChatText(const char* text, eng::Vec2 position, VUDUC_PLAYER_DIRECTION side,
                                           int vipLevel, int bubbleId)
{
    // A bubble id decorates; the look falls back to the next one when its picture is missing.
    eng::Scale9Sprite* bubble = nullptr;
    float height = 56;
    // Large enough for both names: the longer prefix has 16 characters, an int at most 10 digits,
    // then ".png" and the terminator, 31 in all.
    char frame[40];
    if (bubbleId >= 1) {
        std::snprintf(frame, sizeof frame, "Chat_bubble_%d.png", bubbleId);
        const float inset = bubbleId == 502 ? 20 : 27;
        bubble = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(inset, inset, 1, 1));
    }
    // Taken before the VIP picture is tried, so it is true only for a bubble id whose picture
    // exists. With id 3 missing and VIP level 2, the frame is "Chat_bubble_Vip02.png", the text is
    // white and the corner gets id 0.
    const bool decorated = bubble != nullptr;
    if (!bubble && vipLevel >= 1) {
        std::snprintf(frame, sizeof frame, "Chat_bubble_Vip0%d.png", vipLevel);
        bubble = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(27, 27, 1, 1));
    }
    const bool plain = !bubble;
    if (plain) {
        height = 44;
        bubble = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_chat_01.png", eng::Rect(10, 10, 1, 1));
        // Without even the plain picture there is nothing to hold the text, and the chat is
        // dropped.
        if (!bubble)
            return;
    }
    bubble->setCascadeOpacityEnabled(true);
    bubble->setName("imgWordBg");
    // The width is provisional; the real one is set once the label has been measured.
    bubble->setPreferredSize(eng::Size(100, height));
    // The caller's position is in world coordinates; the offsets for each side are added to the
    // converted point further down.
    bubble->setPosition(convertToNodeSpace(position));
    addChild(bubble, -1);

    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24, eng::Size::ZERO,
                                                         eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    label->setCascadeOpacityEnabled(true);
    label->setName("txtDesc");
    eng::Color4B color(65, 60, 115, 255);
    if (decorated)
        color = GameConfModel::getInstance()->GetPropInfoByID(bubbleId).text_color;
    else if (vipLevel >= 1)
        color = eng::Color4B::WHITE;
    label->setTextColor(color);
    bubble->addChild(label);

    // The padding covers both sides: a text 90 wide gives 120 in the plain bubble and 130 in the
    // others.
    const float width = label->getContentSize().width + (plain ? 30 : 40);
    bubble->setPreferredSize(eng::Size(width, height));
    label->setPosition(width / 2, height / 2);

    eng::Sprite* tail = nullptr;
    // Depends on the VIP level and not on the picture, so a decorated bubble at level 0 has a tail
    // as well.
    if (vipLevel < 1) {
        tail = eng::Sprite::createWithSpriteFrameName("Vudu_game_chat_02.png");
        if (tail) {
            tail->setName("imgTail");
            tail->setCascadeOpacityEnabled(true);
            bubble->addChild(tail);
        }
    }
    BaseFunc::AddChatBubbleCorner(bubble, decorated ? bubbleId : 0, vipLevel, side == VUDUC_LEFT || side == VUDUC_BOTTOM);

    switch (side) {
    case VUDUC_LEFT:
    case VUDUC_BOTTOM:
        // Dividing by the width keeps the anchor 30 units from the left edge whatever the text
        // length, right above the tail. At width 120 it is 0.25.
        bubble->setAnchorPoint(eng::Vec2(30 / width, 0));
        bubble->setPosition(bubble->getPosition() + eng::Vec2(5, side == VUDUC_LEFT ? 70 : 80));
        if (tail) {
            tail->setRotation(0);
            tail->setPosition(30, -2);
        }
        break;
    case VUDUC_RIGHT:
        // The mirror image: at width 120 the anchor is 0.75 and the tail sits at x = 90, so the
        // bubble grows to the left.
        bubble->setAnchorPoint(eng::Vec2(1 - 30 / width, 0));
        bubble->setPosition(bubble->getPosition() + eng::Vec2(5, 70));
        if (tail) {
            tail->setRotation(0);
            tail->setPosition(width - 30, -2);
        }
        break;
    case VUDUC_TOP:
        // Anchored at the middle of its right edge, the bubble extends to the left, with the tail
        // turned sideways just outside that edge.
        bubble->setAnchorPoint(eng::Vec2(1, 0.5f));
        bubble->setPosition(bubble->getPosition() + eng::Vec2(-85, 0));
        if (tail) {
            tail->setRotation(270);
            tail->setPosition(width + 2, 22);
        }
        break;
    default:
        bubble->setAnchorPoint(eng::Vec2(30 / width, 0));
        break;
    }
    // Shows for 3 seconds, fades for 0.3 and then removes itself, so no pointer to the bubble is
    // kept. Label and tail fade with it through the cascaded opacity.
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::FadeOut::create(0.3f),
                                            eng::RemoveSelf::create(true)));
}

} // namespace ns_vudu_classic
