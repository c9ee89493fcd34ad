#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;

// The emote column over the top layer's emote button: four of eight animated emotes at a
// time, sliding up out of the button; a tap asks the view to send the emote. It closes itself
// 5 s after its last use.
class BattleChip_EmojiAniLayer : public TKGameLayer {
public:
    static constexpr int kEmotes = 8;
    static constexpr float kOpenHeight = 346;
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kCloseSeconds = 5.0f;
    static constexpr const char* kClipName = "emoji_clip";

    static BattleChip_EmojiAniLayer* create();
    const char* GetLogClassName() const override { return "BattleChip_EmojiAniLayer"; }

    void setCallback(Chip_GameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;

    // The emote button: opens when closed, else the next page, or closes after the last page.
    void SwitchShow(bool animate);
    // Opens or closes; nothing when already in that state.
    void SetShow(bool show, bool animate);
    void resetAutoClose();

    // The id sent for an index, and the row position of an index.
    static int EmoteId(int index);
    static float RowY(int index);

    bool IsShown() const { return m_bShown; }
    bool IsTouchable() const { return m_bTouchable; }
    int GetPage() const { return m_iPage; }
    eng::Node* GetContent() const { return m_pContent; }
    eng::ui::Button* GetButton(int index) const;
    eng::spine::SkeletonAnimation* GetAnimation(int index) const;

private:
    void _SetShow(bool show, bool animate);
    void _SwitchShowAni(bool animate);
    void ShowPageItems(int first, bool popAnimations);
    void RunAnimations(bool run);
    void OnEmote(eng::Ref* sender);
    void OnAutoClose(float);

    Chip_GameCallBack* m_pCallBack = nullptr;
    eng::ui::Button* m_pButtons[kEmotes] = {};
    eng::spine::SkeletonAnimation* m_pAnimations[kEmotes] = {};
    int32_t m_iPage = 0;
    eng::Node* m_pContent = nullptr;
    bool m_bShown = false;
    bool m_bTouchable = false;
};

} // namespace ns_battle_ship
