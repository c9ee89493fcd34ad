#pragma once

#include "framework/TKGameLayer.h"

namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

namespace ns_lucky_football {

// The coin display: the own coins grouped by "," and a button that asks for the shop.
class LuckyFootballGoldLayer : public TKGameLayer {
public:
    static constexpr const char* kLayout = "csb/LuckyFootballGold.csb";

    LuckyFootballGoldLayer() : TKGameLayer(nullptr) {}
    static LuckyFootballGoldLayer* create();
    const char* GetLogClassName() const override { return "LuckyFootballGoldLayer"; }

    void onEnter() override;
    void onExit() override;
    void OnClickAddBtn(eng::Ref* sender);
    void UpdateMoneyNum();

    eng::ui::Text* GetGoldNum() const { return m_pGoldNum; }
    eng::ui::Button* GetAddGoldBtn() const { return m_pAddGoldBtn; }

private:
    eng::Node* m_pRoot = nullptr;
    eng::ui::Text* m_pGoldNum = nullptr;
    eng::ui::Button* m_pAddGoldBtn = nullptr;
};

} // namespace ns_lucky_football
