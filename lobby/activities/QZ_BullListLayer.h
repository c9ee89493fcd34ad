#pragma once

#include <set>
#include <string>
#include <vector>

#include "backend/LobbyBulletinItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "scene/BaseView.h"

class QZ_BullContentLayer;
class QZ_BullListLayer;
class QZ_SingleBullItem;

// Full-screen layer behind the bulletin window's content: a vertical swipe of 100 points or
// more steps the selection (upwards to the next bulletin).
class QZ_BullTouchLayer : public eng::ui::Layout {
public:
    static constexpr float kSwipeDistance = 100;

    explicit QZ_BullTouchLayer(QZ_BullListLayer* window);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    void Finish(eng::Touch* touch);

    QZ_BullListLayer* m_pWindow = nullptr;
    eng::Vec2 m_start;
};

// The lobby bulletins: the title list on one side, the selected bulletin's picture and action
// area on the other. The class also owns the rules for new bulletins and for opening by itself.
class QZ_BullListLayer : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyBulletLayer.csb";
    static constexpr const char* kPopTimeKey = "ruk_pop_bull_list_tm";
    static constexpr const char* kClickedKey = "ruk_click_bull_ids";
    static constexpr const char* kAutoShownKey = "AUTO_SHOW_BULL_IDS";
    static constexpr int kRedPointId = 1101;
    static constexpr int kMaxClicked = 50;
    static constexpr int kGameAction = 98;
    static constexpr int kRowTag = 100;
    static constexpr float kSwipeScrollTime = 1.0f / 6.0f;

    QZ_BullListLayer();
    // An autoreleased window, as the lobby's slot hands it out.
    static QZ_BullListLayer* create();
    // Fills the lobby's bulletin slots; the class-wide sets start empty.
    static void RegisterServices();
    static void ResetClassState();

    // ---- class-wide rules ----
    static void LoadLocalInfo();
    static void LoadBullInfoListByCondition();
    static void onDispatchBtnRPEvent();
    static bool IfHaveNewBullClue();
    static bool IfShowPopBullListLayer();
    static void RecordClickBulletin(int id);
    // Whether a bulletin may run this lobby event from its action button.
    static bool IsBulletinEvent(int code);

    static std::set<int> m_setShowBulletin;
    static std::set<int> m_setClickBulletinID;
    static std::set<int> s_setAutoShowBulletinID;
    static int s_iDefaultID;

    // ---- the window ----
    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "QZ_BullListLayer"; }

    void NextSendBullListReq(eng::Ref* sender);
    void DrawView();
    int SetDefaultSelectedIndex(int index);
    void DrawTitleList();
    void DrawBtnClose();
    void DrawTouchLayer();
    void DrawContent();
    void setSelectedItem(int index, bool selected);
    void selectedItemEvent(eng::Ref* sender, eng::ui::ListView::EventType type);
    void CallBackSelectContent();
    void OnBtnDetails(eng::Ref* sender);
    void OnBtnClose(eng::Ref* sender);
    // The swipe's step: the selection moves by it within the list.
    void StepSelection(int step);

    const std::vector<LobbyBulletinItem>& GetBulletins() const { return m_vcBulletins; }
    int GetCurrentIndex() const { return m_iCurIndex; }
    eng::ui::ListView* GetTitleList() const { return m_pTitleList; }
    QZ_BullContentLayer* GetContent() const { return m_pContent; }
    QZ_SingleBullItem* GetRow(int index) const;

private:
    static bool IsNew(int id);
    static void StoreAutoShown();
    static eng::Node* FindNode(eng::Node* root, const std::string& name);
    eng::Node* Find(const std::string& name) const;
    void CopyList();
    // Runs the selected bulletin's action; false when the window stays open.
    bool RunAction(const LobbyBulletinItem& bulletin);
    // Continues the lobby's chain, logs the close and removes the window.
    void CloseWindow();

    std::vector<LobbyBulletinItem> m_vcBulletins;
    int m_iCurIndex = -1;
    int m_iDefaultIndex = 0;
    const LobbyBulletinItem* m_pSelected = nullptr;
    eng::ui::ListView* m_pTitleList = nullptr;
    bool m_bTitleListReady = false;
    QZ_BullContentLayer* m_pContent = nullptr;
    eng::Node* m_pImageNode = nullptr;
    eng::Node* m_pTextCenter = nullptr;
    eng::ui::ScrollView* m_pTextScroll = nullptr;
    eng::Node* m_pBtnGotoNode = nullptr;
    bool m_bClosed = false;
};
