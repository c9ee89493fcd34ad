#pragma once

#include <cstdint>
#include <map>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class ImageView;
class ListView;
} // namespace ui
} // namespace eng

// The rules book of the Vudu card games: three tabs (Vudu, Vudu Plus, Bacca Vudu), one page
// each; the two Vudu pages scroll through rules, function cards and winning, with section
// buttons that jump and follow the scrolling, and a button into the game's tutorial.
class LobbyGameHelp : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGameHelp.csb";
    static constexpr int kVuduListTag = 10000;
    static constexpr int kVuduPlusListTag = 10001;

    LobbyGameHelp();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGameHelp"; }

    void initBaseInfo();
    void showLayer(int tab);
    void onBtnClickVudu(eng::Ref* sender);
    void onBtnClickVuduPlus(eng::Ref* sender);
    void onBtnClickBaccaVudu(eng::Ref* sender);
    void onBtnRuleClick(eng::Ref* sender);
    void onBtnFunCardClick(eng::Ref* sender);
    void onBtnWinningClick(eng::Ref* sender);
    void onBtnVuduGuideClick(eng::Ref* sender);
    void onBtnVuduPlusGuideClick(eng::Ref* sender);
    void onScrollView(eng::Ref* sender, int eventType);
    void onShowBtnTag(int tag);
    void onBtnCloseClick(eng::Ref* sender);
    void RemoveSelf();
    void onBtnGuideClick(eng::Ref* sender);
    void onClickBack(eng::Ref* sender);
    void AddEventListener() {}

    // 1 when opened from inside a game; set by the opener before the book is shown.
    int32_t m_iFromGame = 0;
    bool m_isInitVuduPlusHelp = false;

    eng::ui::Button* GetSelectedButton(int page) const { return page == 0 ? m_pSelVudu : m_pSelVuduPlus; }
    eng::ui::ListView* GetList(int page) const { return page == 0 ? m_pVuduList : m_pVuduPlusList; }
    float GetScrollMark(int page, int index) const { return m_fMarks[page * 2 + index]; }
    int GetLastSectionTag() const { return m_iLastSectionTag; }

private:
    void initListView();
    void initVuduPlusListView();
    void initLeftBtnList();
    // Builds a Vudu page (0 or 1): its section buttons, its list and its scroll marks.
    eng::ui::ListView* BuildPage(int page, bool newbieShown);
    eng::ui::Button*& SelectedOf(int page) { return page == 0 ? m_pSelVudu : m_pSelVuduPlus; }
    eng::Node* PageNode(int page) const;
    // Section s (0 rules, 1 function cards, 2 winning) of page p becomes the selected one.
    void SelectSection(int page, int section);

    eng::ui::Button* m_pSelVudu = nullptr;
    eng::ui::Button* m_pSelVuduPlus = nullptr;
    eng::ui::ListView* m_pVuduList = nullptr;
    eng::ui::ListView* m_pVuduPlusList = nullptr;
    float m_fMarks[4] = {};
    int32_t m_iLastSectionTag = kVuduListTag;
    std::map<int, eng::ui::ImageView*> m_mapPages;
    std::map<int, eng::ui::Button*> m_mapTabs;
    bool m_bVuduPlusViewed = false;
};
