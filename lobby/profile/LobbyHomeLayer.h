#pragma once

#include <functional>
#include <vector>

#include "scene/BasePopView.h"

class LobbyGameHistoryLayer;
class LobbyPerson;

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The player's home: a tab column (Profile with its profile and game-record sub-tabs, Decorate
// with three decoration pages) opening like an accordion, and the content of the chosen tab.
class LobbyHomeLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyHomeLayer.csb";
    static constexpr int kNewCardRedPoint = 1106;
    static constexpr float kSlideSeconds = 1.0f / 3.0f;

    // The decorations tab, filled by the decorations side: the layer, its current page and its
    // page change. Empty create, or a null layer: the home window has no decorations content.
    struct DecorateTab {
        std::function<eng::Node*()> create;
        std::function<int(eng::Node*)> currentPage;
        std::function<void(eng::Node*, int)> changePage;
    };
    static DecorateTab s_decorateTab;

    LobbyHomeLayer();
    static LobbyHomeLayer* create(int tab);
    ~LobbyHomeLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyHomeLayer"; }

    void OnClickTab(eng::Ref* sender, int tab);
    void OnClickTabProfile(eng::Ref* sender, int index);
    void OnClickTabDecorate(eng::Ref* sender, int page);
    void OnClickClose(eng::Ref* sender);

    int m_iInitialTab = 0;
    int GetCurTab() const { return m_iCurTab; }
    int GetProfileSubTab() const { return m_iProfileSub; }
    LobbyPerson* GetPersonTab() const { return m_pPerson; }
    LobbyGameHistoryLayer* GetHistoryTab() const { return m_pHistory; }
    eng::Node* GetDecorateTab() const { return m_pDecorate; }

private:
    void AddContent(eng::Node* layer, bool visible);
    void WireTopTab(eng::ui::Button* top, int tab);
    void ApplyVisibility();
    void ColourSubButtons(const std::vector<eng::ui::Button*>& buttons, int chosen);
    void MoveAccordion(bool animated);
    static void MoveNode(eng::Node* node, float x, float y, bool animated);
    int DecoratePage() const;

    int m_iCurTab = -1;
    int m_iProfileSub = 0;
    std::vector<eng::ui::Button*> m_vcTopButtons;
    eng::Node* m_pProfileRow = nullptr;
    eng::ui::Button* m_pDecorateButton = nullptr;
    eng::Node* m_pProfileMarker = nullptr;
    eng::Node* m_pDecorateRow = nullptr;
    eng::Node* m_pDecorateMarker = nullptr;
    std::vector<eng::ui::Button*> m_vcPageButtons;
    std::vector<eng::ui::Button*> m_vcProfileButtons;
    LobbyGameHistoryLayer* m_pHistory = nullptr;
    LobbyPerson* m_pPerson = nullptr;
    eng::Node* m_pDecorate = nullptr;
};
