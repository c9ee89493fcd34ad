/*
 * Builds the match's table effects as child nodes and reports the end or key moment of those the
 * match waits for. The pick-two stack is the one effect with lasting state: PlayEffect2 stores its
 * two skeletons and a pending report, ChangeEffect2Direct replaces them, and ClearEffect2 sends
 * what is pending and lets the old parts play out. The all-clear celebration runs on a timed
 * sequence of the layer itself, while a chat bubble carries its own timer and removes itself.
 */
#include "games/vudu_plus/VuduPlus_EffectLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_plus {

using ns_vudu_common::effectSkeleton;

namespace {
constexpr int kAniPickTwo = 7;
constexpr int kAniReverse = 8;
constexpr int kAniMarket = 9;
constexpr int kAniBomb = 10;
constexpr int kAniVudu = 12;
constexpr int kAniTaskReward = 18;
constexpr int kAniAllClear = 19;
constexpr int kTaskAwardKindOffset = 148;
constexpr int kCoinAward = 2;
constexpr float kAvatarSide = 166;
constexpr float kHeadReorderAt = 0.8f;
constexpr const char* kPickTwo = "spine/eff_spine_a_pai2";
constexpr const char* kVictory = "spine/eff_spine_a_victory_plus";

void playVoice(const char* voice) { AudioMgr::getInstance()->playVoiceEffect(voice); }

int taskAwardKind()
{
    const VuduPlus_TableInfo* info = VuduPlus_TableInfo::sharedVuduPTableInfo();
    // The kind is read from the raw bytes of the task result at a fixed offset, so it depends on
    // that record's layout; a change there must be matched in kTaskAwardKindOffset.
    TKByteReader reader(info->m_TaskResult, sizeof(info->m_TaskResult));
    return reader.i32(kTaskAwardKindOffset);
}

// A skeleton started once, named and added to parent.
SkeletonAnimationExtends* addVictoryPart(eng::Node* parent, const char* animation, const char* name, int z)
{
    SkeletonAnimationExtends* part = effectSkeleton(kVictory, false);
    // Callers must expect null: the celebration goes on without a part that could not be created.
    if (!part)
        return nullptr;
    part->setName(name);
    part->setAnimation(0, animation, false);
    part->update(0);
    parent->addChild(part, z);
    return part;
}
} // namespace

VuduPlus_EffectLayer::VuduPlus_EffectLayer() = default;

VuduPlus_EffectLayer* VuduPlus_EffectLayer::create()
{
    auto* layer = new VuduPlus_EffectLayer();
    layer->autorelease();
    return layer;
}

void VuduPlus_EffectLayer::PlayEffect7(int direction)
{
    // The voice comes before the direction check, so it is heard even when no turn is shown.
    playVoice("voice_VuduPlus_reverse.mp3");
    if (direction != 0 && direction != 1) {
        // No side to turn to: the reverse ends at once.
        ReportAni(kAniReverse, 0);
        return;
    }
    PlayCardEffect("eff_spine_a_card7", eng::Vec2::ZERO, direction == 1 ? "tx_L" : "tx_R", kAniReverse, 0, "end");
}

void VuduPlus_EffectLayer::PlayEffect14()
{
    PlayCardEffect("eff_spine_a_pai14", eng::Vec2::ZERO, "tx", kAniMarket, 0, "hit");
    playVoice("game_vudu_general1.mp3");
}

void VuduPlus_EffectLayer::PlayEffectVudu(char shape) { PlayVuduShape(shape, kAniVudu); }

void VuduPlus_EffectLayer::PlayEffectVuduBomb()
{
    PlayCardEffect("eff_spine_a_bomb", eng::Vec2::ZERO, "bombs", kAniBomb, 1, "");
    playVoice("game_vuduplus_bomb.mp3");
}

void VuduPlus_EffectLayer::PlayEffect2(VUDUP_PLAYER_DIRECTION side, bool report, int count)
{
    // One stack stands at a time: an earlier one is closed first.
    ClearEffect2();
    m_pEffect2Count = effectSkeleton(kPickTwo, false);
    eng::spine::TrackEntry* appear = nullptr;
    if (m_pEffect2Count) {
        char frame[48];
        std::snprintf(frame, sizeof frame, "Vudu_game_plus_tx_%d.png", count);
        // A count of 4 looks for "Vudu_game_plus_tx_4.png". When that frame is missing, the stack
        // still appears without its number and the count is logged.
        if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
            eng::Sprite* number = eng::Sprite::createWithSpriteFrameName(frame);
            number->setName("EffectNum");
            m_pEffect2Count->addSlotExAttachment("shuzi", number, false, true, true, true, true, true, false);
        } else {
            HttpMgr::getInstance()->SendBehaviourLog("vuduPlusSend2", 1000, 101, count, 0, "", "", "", "", "", true);
        }
        m_pEffect2Count->setCascadeOpacityEnabled(true);
        m_pEffect2Count->setCascadeColorEnabled(true);
        m_pEffect2Count->setName("effect2Count");
        m_pEffect2Count->setPosition(0, 50);
        addChild(m_pEffect2Count);
        appear = m_pEffect2Count->setAnimation(0, "appear", false);
    }
    if (report) {
        // Two routes lead to this report: the listener on "appear" and SendEffect2Report when the
        // stack closes. The listener does not empty the member, so a later close calls the report
        // again and Once has to absorb the second call.
        m_funcEffect2Report = VuduPlus_TableCardLayer::Once([this] { ReportAni(kAniPickTwo, 0); });
        if (appear) {
            // The listener holds its own copy because SendEffect2Report empties the member.
            const std::function<void()> done = m_funcEffect2Report;
            m_pEffect2Count->setTrackCompleteListener(appear, [done](eng::spine::TrackEntry* entry) {
                if (entry && entry->getAnimationName() == "appear")
                    done();
            });
        }
    }
    if (m_pEffect2Count) {
        // Queued behind "appear", so the loop starts only when the entrance is over.
        m_pEffect2Count->addAnimation(0, "idle", true);
        m_pEffect2Count->update(0);
    }
    m_pEffect2Arrow = effectSkeleton(kPickTwo, false);
    if (m_pEffect2Arrow) {
        m_pEffect2Arrow->setName("effect2Arrow");
        m_pEffect2Arrow->setAnimation(0, "jiantou", false);
        m_pEffect2Arrow->addAnimation(0, "jiantou_idle", true);
        m_pEffect2Arrow->update(0);
        PlaceArrow(m_pEffect2Arrow, side);
        addChild(m_pEffect2Arrow);
    }
    playVoice("game_vudu_picktwo1.mp3");
    AudioMgr::getInstance()->playEffect("sounds/game_vuduplus_pick_two_" + std::to_string(count) + ".mp3");
    if (report && !appear)
        SendEffect2Report(); // no stack to show: the mark is there at once
}

void VuduPlus_EffectLayer::SendEffect2Report()
{
    // The member is emptied before the call, so a callback that closes the stack or starts another
    // finds no old report, and a new one it stores is not wiped afterwards.
    std::function<void()> pending;
    pending.swap(m_funcEffect2Report);
    if (pending)
        pending();
}

void VuduPlus_EffectLayer::ChangeEffect2Direct(VUDUP_PLAYER_DIRECTION side, int count)
{
    // An entrance still waiting to be reported is reported here; the replacement itself is started
    // with report false and adds none.
    ClearEffect2();
    PlayEffect2(side, false, count);
}

void VuduPlus_EffectLayer::ClearEffect2()
{
    if (!m_pEffect2Count)
        return;
    // A stack closed before it appeared still reports that it is there.
    SendEffect2Report();
    auto close = [](SkeletonAnimationExtends* part, const char* animation) {
        part->setCompleteListener(nullptr);
        part->SetAutoRemove(true);
        // Removal normally waits for the closing animation to end. If the skeleton lacks that
        // animation there is no end to wait for, so the part goes at once.
        if (!part->setAnimation(0, animation, false))
            part->removeFromParent();
    };
    close(m_pEffect2Count, "disappear");
    if (m_pEffect2Arrow)
        close(m_pEffect2Arrow, "jiantou2");
    // The old parts may still be playing their exit as children of the layer; dropping the
    // pointers lets a new stack start beside them.
    m_pEffect2Count = nullptr;
    m_pEffect2Arrow = nullptr;
}

void VuduPlus_EffectLayer::PlayAllClearAni(int seat)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Node* node = eng::Node::create();
    node->setName(kAllClearNode);
    node->setPosition(eng::Vec2::ZERO);
    addChild(node, 500);

    eng::ui::ImageView* backdrop = eng::ui::ImageView::create("images/bg.png");
    backdrop->setScale9Enabled(true);
    backdrop->setContentSize(win);
    node->addChild(backdrop);

    // Drawing order starts as down 100, up 400, head 500, edge 600. After 0.8 seconds head and
    // edge drop to 200 and 300, which puts them behind "up" but still in front of "down".
    SkeletonAnimationExtends* down = addVictoryPart(node, "tx_down", "GOLDEN_VUDU_DOWN", 100);
    addVictoryPart(node, "tx_up", "GOLDEN_VUDU_UP", 400);
    SkeletonAnimationExtends* head = addVictoryPart(node, "tx_touxiang2", "GOLDEN_VUDU_HEAD", 500);
    addVictoryPart(node, "tx_touxiang", "GOLDEN_VUDU_EDGE", 600);

    eng::ui::ImageView* avatar = eng::ui::ImageView::create("images/null.png");
    avatar->setScale9Enabled(true);
    avatar->setContentSize(eng::Size(kAvatarSide, kAvatarSide));
    avatar->setPosition(eng::Vec2(0, 5));
    // A seat without a player leaves the holder empty and the celebration runs all the same.
    if (const QZA_PlayerNode* player = VuduPlus_TableInfo::sharedVuduPTableInfo()->GetClientPlayer(seat)) {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->setName("UserIcon");
        icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(kAvatarSide, kAvatarSide),
                           player->cVipLevel, 0);
        icon->setPosition(eng::Vec2(kAvatarSide / 2, kAvatarSide / 2));
        avatar->addChild(icon);
    }
    if (head)
        head->addSlotExAttachment("touxiang", avatar, false, true, true, true, true, true, false);

    // If "tx_down" lasts 3 seconds, the second delay is 2.2 and the node goes at 3. Without the
    // skeleton the length is 0, the delay is clamped to 0 and the node goes right after the
    // reorder at 0.8.
    const float downTime = down ? down->findAnimation("tx_down") : 0;
    // The sequence runs on the layer, not on the celebration node, and each step looks the node up
    // by name. If the node has been removed early, the steps skip it and the all-clear report is
    // still sent.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kHeadReorderAt), eng::CallFunc::create([this] {
            FormatLog("Reset Head and Edge zOrder");
            if (eng::Node* shown = getChildByName(kAllClearNode)) {
                if (eng::Node* part = shown->getChildByName("GOLDEN_VUDU_HEAD"))
                    part->setLocalZOrder(200);
                if (eng::Node* part = shown->getChildByName("GOLDEN_VUDU_EDGE"))
                    part->setLocalZOrder(300);
            }
        }),
        eng::DelayTime::create(std::max(0.0f, downTime - kHeadReorderAt)), eng::CallFunc::create([this] {
            if (eng::Node* shown = getChildByName(kAllClearNode))
                shown->removeFromParent();
            ReportAni(kAniAllClear, 1);
        })));
    playVoice("game_vuduplus_allclear.mp3");
}

void VuduPlus_EffectLayer::PlayGetTaskReward(eng::Vec2 target)
{
    // The award is read from the table info at this moment, so the task result must be stored
    // there before the call.
    FlyTaskReward(target, taskAwardKind() == kCoinAward, "rewardPanel", kAniTaskReward);
}

void VuduPlus_EffectLayer::PlayChatText(const char* text, eng::Vec2 position, VUDUP_PLAYER_DIRECTION side,
                                        int vipLevel, int bubble)
{
    eng::Scale9Sprite* word = nullptr;
    float height = 56;
    char frame[40];
    // The look falls back to the next one when its picture is missing.
    bool decorated = false;
    // These two flags record which picture was really found, not which was asked for; the text
    // colour and the corner decoration follow them.
    bool vip = false;
    if (bubble >= 1) {
        std::snprintf(frame, sizeof frame, "Chat_bubble_%d.png", bubble);
        const float inset = bubble == 502 ? 20 : 27;
        // The one-pixel centre is what stretches, so the corners keep their shape at any bubble
        // width.
        word = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(inset, inset, 1, 1));
        decorated = word != nullptr;
    }
    if (!word && vipLevel >= 1) {
        std::snprintf(frame, sizeof frame, "Chat_bubble_Vip0%d.png", vipLevel);
        word = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(27, 27, 1, 1));
        vip = word != nullptr;
    }
    if (!word) {
        height = 44;
        word = eng::Scale9Sprite::createWithSpriteFrameName("Vudu_game_chat_01.png", eng::Rect(10, 10, 1, 1));
    }
    if (!word) {
        FormatLog("PlayChatText no bubble picture");
        return;
    }
    word->setName("imgWordBg");
    word->setCascadeOpacityEnabled(true);
    word->setAnchorPoint(eng::Vec2(0.25f, 0));
    // This size is provisional: the final width depends on the label, which is measured further
    // down.
    word->setPreferredSize(eng::Size(100, height));
    // The caller gives a world position; the offsets for each side are added to it in the layer's
    // own space.
    const eng::Vec2 at = convertToNodeSpace(position);
    word->setPosition(at);
    addChild(word, -1);

    eng::Label* label = eng::Label::createWithSystemFont(text ? text : "", "Arial", 24);
    label->setName("txtDesc");
    label->setCascadeOpacityEnabled(true);
    eng::Color4B color(65, 60, 115, 255);
    if (decorated)
        color = GameConfModel::getInstance()->GetPropInfoByID(bubble).text_color;
    else if (vip)
        color = eng::Color4B(255, 255, 255, 255);
    label->setTextColor(color);
    word->addChild(label);

    // Text 120 wide gives a bubble of 150, or 160 for a VIP. The VIP level decides the padding
    // even when a decorated bubble is shown.
    const float width = label->getContentSize().width + (vipLevel >= 1 ? 40 : 30);
    word->setPreferredSize(eng::Size(width, height));
    label->setPosition(width / 2, height / 2);

    eng::Sprite* tail = nullptr;
    // VIP players get no tail, and the picture may be missing as well, so each side checks the
    // pointer before placing it.
    if (vipLevel < 1) {
        tail = eng::Sprite::createWithSpriteFrameName("Vudu_game_chat_02.png");
        if (tail) {
            tail->setName("imgTail");
            tail->setCascadeOpacityEnabled(true);
            word->addChild(tail);
        }
    }
    BaseFunc::AddChatBubbleCorner(word, decorated ? bubble : 0, vipLevel, side == VUDUP_RIGHT || side == VUDUP_TOP);

    // Anchors the bubble 30 units from its left edge, where the tail sits, so that longer text
    // grows away from the speaker. At width 150 the anchor is 0.2. The padding keeps the width at
    // 30 or more, so the ratio stays within 1.
    word->setAnchorPoint(eng::Vec2(30 / width, 0));
    switch (side) {
    case VUDUP_LEFT:
        word->setPosition(at + eng::Vec2(5, 70));
        if (tail)
            tail->setPosition(30, -2);
        break;
    case VUDUP_BOTTOM:
        word->setPosition(at + eng::Vec2(5, 80));
        if (tail) {
            tail->setRotation(0);
            tail->setPosition(30, -2);
        }
        break;
    case VUDUP_RIGHT:
        // Mirrored for the right side: at width 150 the anchor is 0.8, which is 120 units in, the
        // same x as the tail.
        word->setAnchorPoint(eng::Vec2(1 - 30 / width, 0));
        word->setPosition(at + eng::Vec2(5, 70));
        if (tail) {
            tail->setRotation(0);
            tail->setPosition(width - 30, -2);
        }
        break;
    case VUDUP_TOP:
        // Here the bubble lies to the left of the player, held by the middle of its right edge,
        // and the tail is turned to stick out of that edge. Its y of 22 is half the plain bubble's
        // height of 44.
        word->setAnchorPoint(eng::Vec2(1, 0.5f));
        word->setPosition(at + eng::Vec2(-85, 0));
        if (tail) {
            tail->setRotation(270);
            tail->setPosition(width + 2, 22);
        }
        break;
    }
    // Label and tail fade along because the bubble cascades its opacity. Earlier bubbles are not
    // looked for, so two messages within 3.3 seconds are on the layer together.
    word->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::FadeOut::create(0.3f),
                                          eng::RemoveSelf::create(true)));
}

} // namespace ns_vudu_plus
