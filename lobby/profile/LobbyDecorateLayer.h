/*
 * Declares a three-page tab whose state is a page number, one selected item node and the list of
 * item nodes handed out by a getter. StartPage gives page 2 when HasNewPropCard is true and page 0
 * otherwise. The sorting functions are static and take the clock as an argument, so they can be
 * called without a layer and for a chosen moment.
 */
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "framework/VexaPropConf.h"
#include "scene/BaseView.h"

namespace eng {
class EventCustom;
namespace ui {
class Button;
class ListView;
class Text;
class TextBMFont;
} // namespace ui
} // namespace eng

// The decorations tab of the personal home window: the player's avatar frames (page 0), chat
// bubbles (page 1) and prop cards (page 2), worn, taken off, used and renewed from here.
class LobbyDecorateLayer : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyDecorateLayer.csb";
    static constexpr const char* kVipPlist = "images/lobby_vip.plist";
    static constexpr int kUseMsg = 86;
    static constexpr int kUseReplySize = 16;
    static constexpr int kRefusedResult = 341;
    static constexpr int kNewCardRedPoint = 1106;
    static constexpr int kVipFrame = 301;
    static constexpr int kVipBubble = 501;
    static constexpr int kRowProps = 3;
    static constexpr int kMinRows = 3;
    static constexpr int kPopupZOrder = 300;

    LobbyDecorateLayer();
    static LobbyDecorateLayer* create();

    // The home window's red dot 1106 on the prop-card page, and the page it starts on.
    static bool HasNewPropCard();
    static int StartPage() { return HasNewPropCard() ? 2 : 0; }
    // The decorations of a page's prop type in their listed order (device clock `now`).
    static std::vector<VexaPropInfo> SortedProps(int page, std::time_t now);
    // Taking `now` as an argument lets one sort judge its comparisons at the same moment; a clock
    // read inside could cross an expiry halfway through and give an inconsistent order.
    static bool SortDecoratePropInfo(const VexaPropInfo& a, const VexaPropInfo& b, std::time_t now);

    using BaseView::onEnter;
    // The using line above keeps the base class overloads callable on this type; without it this
    // declaration would hide them.
    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyDecorateLayer"; }
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;

    void ChangePage(int page);
    void RefreshPropList();
    eng::Node* CreatePropItem(const std::vector<VexaPropInfo>& row);
    eng::Node* CreateSinglePropItem(const VexaPropInfo& info);
    void OnClickPropItem(eng::Ref* sender, int propId);
    void RefreshPropDetail(int propId);
    void OnClickBtnUse(eng::Ref* sender);
    void OnClickBtnBuy(eng::Ref* sender);
    void OnClickBtnAdd(eng::Ref* sender);
    void OnRecvGetNewProp(eng::EventCustom* event);
    void onRecvRereshUserInfo(eng::EventCustom* event);
    void RefreshSelfInfo();

    int GetPage() const { return m_iPage; }
    int GetSelectedPropID() const;
    // Returned by reference, so a caller sees later changes to the list and must not keep the
    // reference beyond the layer's life.
    const std::vector<eng::Node*>& GetPropItems() const { return m_vcPropItems; }

private:
    // Only declared here, so the definition must be visible wherever it is instantiated.
    template <typename T>
    T* Find(eng::Node* parent, const char* name) const;
    void FindNodes();
    void AddPicture(eng::Node* item, const VexaPropInfo& info);
    void AddTags(eng::Node* item, const VexaPropInfo& info);
    void AddTimeTag(eng::Node* item, int seconds);
    static eng::Node* PriceTag(const VexaPropInfo& info);
    bool IsWorn(int propId) const;
    void OnUseDone(int kind, int propId, int expiry);
    void ShowGrantedReward(int grantedId, int expiry);
    static void TellChat();

    // Starts at -1, which is none of the pages 0 to 2, so GetPage can tell that no page has been
    // chosen yet.
    int32_t m_iPage = -1;
    eng::Node* m_pNodeInfo = nullptr;
    eng::ui::Text* m_pTxtGold = nullptr;
    eng::ui::Text* m_pTxtLottery = nullptr;
    eng::ui::ListView* m_pLvProp = nullptr;
    eng::Node* m_pNodeRight = nullptr;
    eng::Node* m_pNodeProp = nullptr;
    eng::ui::Text* m_pTxtName = nullptr;
    eng::ui::Text* m_pTxtDesc = nullptr;
    eng::ui::Button* m_pBtnUse = nullptr;
    eng::ui::TextBMFont* m_pBtnUseText = nullptr;
    eng::ui::Button* m_pBtnBuy = nullptr;
    eng::Node* m_pSprEmpty = nullptr;
    // Raw pointers: putting a node in this list does not retain it, so an entry is good only while
    // something else keeps the node alive.
    std::vector<eng::Node*> m_vcPropItems;
    // Starts null, so code that reads it has to allow for no selection.
    eng::Node* m_pSelectItem = nullptr;
    int32_t m_iLastUsePropID = 0;
};
