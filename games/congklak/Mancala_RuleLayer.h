#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Scale9Sprite;
namespace ui {
class ListView;
}
} // namespace eng

namespace ns_mancala {

// The rules panel on the right of the table: a title and a scrolling column of the six rule
// paragraphs; a touch outside its list closes it.
class Mancala_RuleLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 108;
    static constexpr int kFirstRuleText = 42;
    static constexpr int kRuleTexts = 6;
    static constexpr const char* kPanelName = "RulePanel";

    static Mancala_RuleLayer* create();
    ~Mancala_RuleLayer() override;

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    const char* GetLogClassName() const override { return "Mancala_RuleLayer"; }

    void ShowRuleLayer(bool show);
    void loadPageInfo(int page);

    eng::Scale9Sprite* GetPanel() const { return m_pPanel; }
    eng::ui::ListView* GetList() const { return m_pList; }
    bool IsShown() const { return m_bShown; }

private:
    eng::Scale9Sprite* m_pPanel = nullptr;
    eng::ui::ListView* m_pList = nullptr;
    bool m_bShown = false;
    int32_t m_iPage = 0;
};

} // namespace ns_mancala
