#pragma once

#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class BattleChip_EmojiAniLayer;
class Chip_GameCallBack;

// The head-up layer over the battle-ship boards: clock and network signal, the menu and the
// emote buttons, chat bubbles, flying weapons, the rules window and the auto-play banner. One
// is current per process; the view creates its own. It never sends anything itself.
class Chip_GameTopLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 14;
    static constexpr int kBannerLayerZOrder = 1000;
    static constexpr int kBannerZOrder = 1001;
    static constexpr int kClockTimer = 101;
    static constexpr const char* kRuleLayer = "rulelayer";
    static constexpr const char* kGameMenu = "m_pGameMenu";
    static constexpr const char* kBannerName = "tuoguan_banner";
    static constexpr int kRuleZOrder = 110;
    static constexpr int kBannerText = 12;

    Chip_GameTopLayer();
    ~Chip_GameTopLayer() override;
    static Chip_GameTopLayer* create();
    // The current layer; a bare one (autoreleased, not attached) when there is none.
    static Chip_GameTopLayer* sharedGameTopLayer();
    const char* GetLogClassName() const override { return "Chip_GameTopLayer"; }

    void initGameTopLayer(Chip_GameCallBack* callback);
    void onEnter() override;
    void OnTimer(int id) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void OneGameReset() { ShowRule(false); }
    // Closes the rules window when open; with `show` a new one is opened.
    void ShowRule(bool show);
    // The menu button: opens the drop-down menu, or closes it when open.
    void OnBtnMenu(eng::Ref* sender);
    void OnBtnEmoji(eng::Ref* sender);
    void SetNetTime(int ms);
    // A chat bubble for a seat, replacing the seat's last one; an empty text only removes it.
    void ShowChatText(int seat, const std::string& text, int, float seconds, bool pop);
    // Flies a weapon between two world points; the moment of impact (0 without an animation).
    float ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay);
    void ShowMyselfTuoGuan(bool show);
    void ShowBottomBtn(bool show);
    void ShowEmojiAniLayer(bool show);
    void ShowWaitIntoIcon(int seat, bool show);
    void ShowThisTips(bool) {}

    Chip_GameCallBack* GetCallBack() const { return m_pCallBack; }
    eng::ui::Button* GetMenuButton() const { return m_pBtnMenu; }
    eng::ui::Button* GetEmojiButton() const { return m_pBtnEmoji; }
    BattleChip_EmojiAniLayer* GetEmojiLayer() const { return m_pEmojiLayer; }
    eng::Node* GetNetNode() const { return m_pNetNode; }
    eng::Sprite* GetSignal(int level) const;
    eng::Label* GetClockLabel() const { return m_pClock; }
    eng::Sprite* GetDelayBubble() const { return m_pDelayBubble; }
    eng::Label* GetDelayLabel() const { return m_pDelayLabel; }
    eng::Node* GetBanner() const { return m_pBanner; }

private:
    void BuildButtons();
    void BuildNetNode();
    void ShowNowTime();
    void CloseMenu();
    eng::Node* BuildBanner();

    Chip_GameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pBanner = nullptr;
    eng::ui::Button* m_pBtnEmoji = nullptr;
    eng::Node* m_pNetNode = nullptr;
    eng::Sprite* m_pSignal[3] = {};
    eng::Label* m_pClock = nullptr;
    eng::Sprite* m_pDelayBubble = nullptr;
    eng::Label* m_pDelayLabel = nullptr;
    BattleChip_EmojiAniLayer* m_pEmojiLayer = nullptr;
    eng::ui::Button* m_pBtnMenu = nullptr;
};

} // namespace ns_battle_ship
