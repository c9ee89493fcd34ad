#pragma once

#include <cstdint>
#include <string>

#include "framework/TKGameLayer.h"

namespace eng::ui {
class Button;
}

namespace ns_battle_ship {

class Chip_GameCallBack;

// A modal question with two buttons: confirm resigning (kind 0) or answer a draw offered by the
// opponent (kind 2, refused by itself when its countdown runs out). Nothing in a match creates it.
class Chip_GameTip : public TKGameLayer {
public:
    enum Kind { RESIGN = 0, DRAW_OFFERED = 2 };
    static constexpr int kTimer = 1;
    static constexpr float kPanelWidth = 537;
    static constexpr float kPanelHeight = 298;
    static constexpr float kFontSize = 28;
    static constexpr float kWrapWidth = 417;

    static Chip_GameTip* create();
    void initGameResult(Chip_GameCallBack* callback, int kind, int seconds);
    void onEnter() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Chip_GameTip"; }

    int getType() const { return m_iType; }
    void setType(int kind) { m_iType = kind; }
    int GetCountdown() const { return m_iCountdown; }
    eng::Node* GetPanel() const { return m_pPanel; }
    const std::string& GetText() const { return m_strText; }

    // Text 21 with the nickname in place of its first "%s"; the text itself is never a format.
    static std::string DrawOfferText(const std::string& text, const std::string& nickname);

private:
    Chip_GameTip() : TKGameLayer(nullptr) {}
    eng::ui::Button* AddButton(const char* name, const char* normal, const char* extra, bool refusing);
    void AddText(const std::string& text);
    void OnButton(const std::string& name);
    void Close();

    Chip_GameCallBack* m_pCallBack = nullptr;
    int32_t m_iCountdown = 0;
    int32_t m_iType = 0;
    eng::Node* m_pPanel = nullptr;
    std::string m_strText;
};

} // namespace ns_battle_ship
