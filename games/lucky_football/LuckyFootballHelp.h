#pragma once

#include "framework/TKGameLayer.h"

namespace eng::ui {
class Layout;
class ListView;
} // namespace eng::ui

namespace ns_lucky_football {

// The rules window: a dimmer, the rules picture in a scrolling list and a close button.
class LuckyFootballHelp : public TKGameLayer {
public:
    static constexpr float kFadeTime = 1.0f / 6.0f;
    static constexpr uint8_t kDimOpacity = 150;

    LuckyFootballHelp();
    ~LuckyFootballHelp() override;
    static LuckyFootballHelp* create();
    const char* GetLogClassName() const override { return "LuckyFootballHelp"; }

    void onEnter() override;
    void onExit() override;
    void ShowRuleLayer();
    void OnClose();

    eng::Node* GetContentNode() const { return m_pContentNode; }
    eng::ui::Layout* GetMaskLayout() const { return m_pMaskLayout; }
    eng::ui::ListView* GetRuleList() const { return m_pRuleList; }

private:
    eng::Node* m_pContentNode = nullptr;
    eng::ui::Layout* m_pMaskLayout = nullptr;
    eng::ui::ListView* m_pRuleList = nullptr;
};

} // namespace ns_lucky_football
