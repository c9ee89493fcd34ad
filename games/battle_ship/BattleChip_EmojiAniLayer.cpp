/*
 * Runs a column of eight animated emotes that slides up through a clipping node and shows four at
 * a time. onEnter builds the nodes and applies the stored open state; onExit drops the pointers,
 * after which _SetShow merely records the state. m_iPage holds the start of the next four emotes,
 * not of those on view, and both opening and paging advance it by 4. Taps reach OnEmote, which
 * hands the button's tag to the callback. Paging, taps and finished slides restart one countdown
 * that closes the column.
 */
#include "games/battle_ship/BattleChip_EmojiAniLayer.h"

#include <cmath>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "scene/QZSpineCache.h"

namespace ns_battle_ship {

namespace {
struct Emote {
    const char* animation;
    const char* skeleton;
    int id;
};
// The position in this table sets the page and the row, while the id is what gets sent: index 1
// sends 8. Reordering moves emotes on screen without changing their ids.
constexpr Emote kEmote[BattleChip_EmojiAniLayer::kEmotes] = {
    {"daxiao", "eff_spine_battlechip_ltbq", 1}, {"zk", "eff_spine_battlechip_ltbqth", 8},
    {"fh", "eff_spine_battlechip_ltbqth", 9},   {"huachi", "eff_spine_battlechip_ltbq", 3},
    {"feiwen", "eff_spine_battlechip_ltbq", 2}, {"jx", "eff_spine_battlechip_ltbqth", 10},
    {"liulei", "eff_spine_battlechip_ltbq", 4}, {"weiqu", "eff_spine_battlechip_ltbq", 6}};
constexpr const char* kBackground = "battleship_game_emoji_bg.png";
const eng::Rect kCaps(32, 32, 2, 2);

eng::Scale9Sprite* background(const eng::Size& size)
{
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(kBackground, kCaps);
    // An empty sprite stands in when the frame cannot be had, so the size can still be set and the
    // caller gets an object.
    if (!sprite)
        sprite = eng::Scale9Sprite::create();
    sprite->setPreferredSize(size);
    return sprite;
}
} // namespace

BattleChip_EmojiAniLayer* BattleChip_EmojiAniLayer::create()
{
    auto* layer = new BattleChip_EmojiAniLayer();
    if (layer->init()) {
        // The layer is handed over autoreleased, so the caller has to add it to a parent or retain
        // it.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// No entry uses id 0, so 0 marks an index outside the table.
int BattleChip_EmojiAniLayer::EmoteId(int index) { return index >= 0 && index < kEmotes ? kEmote[index].id : 0; }

// Both pages share the same four rows: index 1 and index 5 each give -(1.5 * 74 + 10) = -121. The
// values are negative because the column hangs down from the content's origin.
float BattleChip_EmojiAniLayer::RowY(int index) { return -((float(index % 4) + 0.5f) * 74 + 10); }

eng::ui::Button* BattleChip_EmojiAniLayer::GetButton(int index) const
{
    return index >= 0 && index < kEmotes ? m_pButtons[index] : nullptr;
}

eng::spine::SkeletonAnimation* BattleChip_EmojiAniLayer::GetAnimation(int index) const
{
    return index >= 0 && index < kEmotes ? m_pAnimations[index] : nullptr;
}

void BattleChip_EmojiAniLayer::onEnter()
{
    TKGameLayer::onEnter();
    // onExit leaves the old clip among the children, so a second entry removes it before building
    // anew; otherwise two columns would be stacked.
    if (eng::Node* old = getChildByName(kClipName))
        old->removeFromParent();
    eng::Scale9Sprite* stencil = background(eng::Size(350, 350));
    // The window reaches up from y = 0, while the column hangs down from the content's origin.
    // With the content at 0 the column lies wholly below the window and is hidden; at 346 it fills
    // it.
    stencil->setAnchorPoint(eng::Vec2(0.5f, 0));
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.1f);
    clip->setName(kClipName);
    addChild(clip);
    m_pContent = eng::Node::create();
    m_pContent->setName("content");
    m_pContent->setPosition(eng::Vec2(0, 0));
    clip->addChild(m_pContent);
    eng::Scale9Sprite* column = background(eng::Size(66, 346));
    column->setAnchorPoint(eng::Vec2(0.5f, 1));
    column->setPosition(eng::Vec2(0, 0));
    m_pContent->addChild(column, -1);
    for (int i = 0; i < kEmotes; ++i) {
        auto* button = eng::ui::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(eng::Size(64, 66));
        // OnEmote reads the emote's id back from this tag.
        button->setTag(kEmote[i].id);
        button->setName("emoji_" + std::to_string(kEmote[i].id));
        button->addClickEventListener([this](eng::Ref* sender) { OnEmote(sender); });
        m_pContent->addChild(button);
        m_pButtons[i] = button;
        m_pAnimations[i] = QZSpineCache::GetInstance()->getSpine(kEmote[i].skeleton);
        // The slot can stay null when no skeleton is had; the button still works, and the other
        // methods test for null.
        if (m_pAnimations[i]) {
            m_pAnimations[i]->setAnimation(0, kEmote[i].animation, true);
            m_pContent->addChild(m_pAnimations[i]);
        }
    }
    // Applies a state that was set before the nodes existed, without a slide.
    _SetShow(m_bShown, false);
}

// The emotes animate only while the column is out: closed, they are clipped away, and they
// pick up where they stopped when it opens.
void BattleChip_EmojiAniLayer::RunAnimations(bool run)
{
    for (eng::spine::SkeletonAnimation* ani : m_pAnimations) {
        if (!ani)
            continue;
        if (run)
            ani->resume();
        else
            ani->pause();
    }
}

void BattleChip_EmojiAniLayer::onExit()
{
    unschedule(ENG_SCHEDULE_SELECTOR(BattleChip_EmojiAniLayer::OnAutoClose));
    // The nodes may be gone after this, so the pointers are cleared while m_bShown and m_iPage
    // stay for the next entry.
    m_pContent = nullptr;
    for (int i = 0; i < kEmotes; ++i) {
        m_pButtons[i] = nullptr;
        m_pAnimations[i] = nullptr;
    }
    TKGameLayer::onExit();
}

void BattleChip_EmojiAniLayer::SwitchShow(bool animate)
{
    if (m_bShown)
        _SwitchShowAni(animate);
    else
        _SetShow(true, animate);
}

void BattleChip_EmojiAniLayer::SetShow(bool show, bool animate)
{
    if (show != m_bShown)
        _SetShow(show, animate);
}

// Shows the four emotes from `first` (mod 8) and hides the others; the buttons of the shown
// ones are live only when `live`.
void BattleChip_EmojiAniLayer::ShowPageItems(int first, bool popAnimations)
{
    for (int i = 0; i < kEmotes; ++i) {
        // Walks all eight emotes from the first one on and wraps around: with first = 4 the
        // indexes 4..7 are shown and 0..3 hidden.
        const int k = (first + i) % kEmotes;
        const bool shown = i < 4;
        const eng::Vec2 row(0, RowY(k));
        if (eng::spine::SkeletonAnimation* ani = m_pAnimations[k]) {
            ani->setVisible(shown);
            ani->setPosition(row);
            // Ends a pop still running from an earlier page change, which would otherwise go on
            // changing the scale set next.
            ani->stopAllActions();
            ani->setScale(0.6f);
            if (shown && popAnimations) {
                ani->setScale(0);
                ani->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 0.7f), eng::ScaleTo::create(0.1f, 0.6f)));
            }
        }
        if (eng::ui::Button* button = m_pButtons[k]) {
            button->setVisible(shown);
            button->setEnabled(shown);
            button->setPosition(row);
        }
    }
}

void BattleChip_EmojiAniLayer::_SetShow(bool show, bool animate)
{
    m_bShown = show;
    // Without nodes only the wish is kept; onEnter carries it out.
    if (!m_pContent)
        return;
    if (show) {
        RunAnimations(true);
        ShowPageItems(m_iPage % kEmotes, false);
        m_iPage += 4;
    } else {
        // m_iPage is already 4 past the page on view, and adding 4 modulo 8 equals going back 4:
        // at 8 this gives 4, so emotes 4..7 stay visible while they slide out.
        const int first = (m_iPage + 4) % kEmotes;
        for (int i = 0; i < kEmotes; ++i) {
            const int k = (first + i) % kEmotes;
            if (eng::spine::SkeletonAnimation* ani = m_pAnimations[k]) {
                ani->setVisible(i < 4);
                ani->setPosition(eng::Vec2(0, RowY(k)));
            }
            if (eng::ui::Button* button = m_pButtons[k]) {
                // The buttons go at once, before the slide, so a closing column takes no taps.
                button->setVisible(false);
                button->setEnabled(false);
            }
        }
        unschedule(ENG_SCHEDULE_SELECTOR(BattleChip_EmojiAniLayer::OnAutoClose));
    }
    const float target = show ? kOpenHeight : 0;
    if (!animate) {
        m_pContent->stopAllActions();
        m_pContent->setPosition(eng::Vec2(0, target));
        // No slide means no callback to wait for, so the touch state and the pause are settled
        // here.
        m_bTouchable = show;
        if (!show)
            RunAnimations(false);
        return;
    }
    m_bTouchable = false;
    // Also cancels the end callback of a slide that is being reversed, so it cannot act on the
    // outdated direction.
    m_pContent->stopAllActions();
    // The time follows the distance left, which keeps the speed even: from halfway, 173 of 346, it
    // takes 0.075 s instead of 0.15 s.
    const float seconds = std::fabs(target - m_pContent->getPositionY()) / kOpenHeight * kSlideSeconds;
    m_pContent->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, eng::Vec2(0, target)),
                                                eng::CallFunc::create([this] {
                                                    m_bTouchable = true;
                                                    // The emotes keep moving until the column is out of
                                                    // sight and are paused only then.
                                                    if (!m_bShown)
                                                        RunAnimations(false);
                                                    // Runs after closing as well; OnAutoClose then finds
                                                    // the column closed and does nothing.
                                                    resetAutoClose();
                                                })));
}

void BattleChip_EmojiAniLayer::_SwitchShowAni(bool animate)
{
    // Starting from 0, opening sets m_iPage to 4, the next press shows emotes 4..7 and sets 8, and
    // the press after that closes.
    if (m_iPage > 7) {
        if (m_bShown)
            _SetShow(false, animate);
        // Reset after _SetShow, which still needs the old value to find the emotes on view.
        m_iPage = 0;
        return;
    }
    ShowPageItems(m_iPage % kEmotes, true);
    m_iPage += 4;
    resetAutoClose();
}

void BattleChip_EmojiAniLayer::resetAutoClose()
{
    // Drops the pending countdown first, so the full 5 s start again from the latest use.
    unschedule(ENG_SCHEDULE_SELECTOR(BattleChip_EmojiAniLayer::OnAutoClose));
    scheduleOnce(ENG_SCHEDULE_SELECTOR(BattleChip_EmojiAniLayer::OnAutoClose), kCloseSeconds);
}

void BattleChip_EmojiAniLayer::OnAutoClose(float)
{
    if (m_bShown)
        _SetShow(false, true);
}

void BattleChip_EmojiAniLayer::OnEmote(eng::Ref* sender)
{
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    // Refuses taps during a slide, when m_bTouchable is false, and taps on buttons of the page not
    // on view.
    if (!m_bTouchable || !button || !button->isVisible() || !button->isEnabled() || !m_pCallBack)
        return;
    m_pCallBack->CallBackSendMyFace(button->getTag());
    AudioMgr::getInstance()->playEffect("send_emoji.mp3");
    resetAutoClose();
}

} // namespace ns_battle_ship
