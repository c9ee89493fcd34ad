/*
 * Declares a result screen that serves two pages from one layout. The base class controls the
 * online page and calls the protected and private overrides at its own steps, while the offline
 * page is run by the private methods of this class. Both share the own result, the node pointers
 * and the victory or defeat state.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduResultScreen.h"

class SkeletonAnimationExtends;

namespace eng::ui {
class Button;
class TextBMFont;
} // namespace eng::ui

namespace ns_vudu_classic {

// The screen that closes every match: the online page (own frame, coin change, the other
// players beside, countdown to "again", detail and bingo) or the offline ranking table.
class DevaDariviz_ResultLayer : public ns_vudu_common::VuduResultScreen {
public:
    static constexpr const char* kLayout = "csb/VuduC_ResultLayer.csb";
    // User id that marks a robot in the offline ranking, where it gets a fixed name and avatar.
    static constexpr int kRobotUserId = 101;

    DevaDariviz_ResultLayer();
    static DevaDariviz_ResultLayer* create();

    void onEnter() override;
    const char* GetLogClassName() const override { return "DevaDariviz_ResultLayer"; }

    void onBtnClickAgain(eng::Ref* sender);
    void onBtnClickModeSelect(eng::Ref* sender);
    void onBtnClickDetail(eng::Ref* sender);

    // Meaningful once a page has looked up the own entry; for a watcher it is the empty entry.
    const VuduResultItem& GetOwnResult() const { return m_stOwnResult; }
    // Null as long as no head on the online page has been given the crown.
    SkeletonAnimationExtends* GetKingSpine() const { return m_pKingSpine; }

    // The picture of a card in the result rows and its row of sprites.
    static std::string CardPicture(int card);
    // Takes the cards by value, so the caller's list stays unchanged; maxCards limits the row.
    static eng::Node* CreateCardRow(std::vector<signed char> cards, std::size_t maxCards);

    static const std::vector<eng::Color3B> m_vcSPWinColor;
    static const std::vector<eng::Color3B> m_vcSPLoseColor;

protected:
    QZA_TableInfo* ResultTable() const override;
    void sendLog(const char* event, int value) const override;

private:
    void initCommonUI();
    void showSingleResult();
    void initSingleUI();
    int64_t findOwnChange() override;
    void initOlineUI() override;
    void initOLWinStyle() override;
    void initOLLoseStyle() override;
    void fillOnlinePanels() override;
    void showDetailButton() override;
    void playCommonEnterAni() override;
    void onOnlineResultShown() override;
    void initSPWinStyle();
    void initSPLoseStyle();
    void setSpineKingNode(eng::Node* node);
    void playBgEnterAni();
    void playKingAni();

    void applyStyle(bool online, bool win);
    void findOwnResult();
    void fillSingleRow(int row, const VuduResultItem& item);
    // head is both input and output: the side panel to fill, moved on after each other player.
    void fillOnlineHead(int& head, const VuduResultItem& item);

    // The node pointers below are looked up in the layout or created as children. They are not
    // owned here and may be null if the layout lacks the node.
    eng::Node* m_pNodeOnline = nullptr;
    eng::Node* m_pNodeSingle = nullptr;
    eng::ui::TextBMFont* m_pSelfCoin = nullptr;
    eng::ui::TextBMFont* m_pSelfCoinUp = nullptr;
    eng::ui::Button* m_pBtnDetail = nullptr;
    eng::ui::Button* m_pBtnAgainSingle = nullptr;
    eng::ui::Button* m_pBtnModeSingle = nullptr;
    SkeletonAnimationExtends* m_pKingSpine = nullptr;
    // A copy of the own entry, so it stays valid if the table's result list changes.
    VuduResultItem m_stOwnResult;
};

} // namespace ns_vudu_classic
