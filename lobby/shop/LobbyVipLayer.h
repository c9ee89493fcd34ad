/*
 * Declares the VIP window together with the ids, limits and node pointers that its two source
 * files share. Page building, refreshing and recharging lie in one of them, the choice and display
 * of gifts in the other. onEnter sets up the nodes and timers, and OnTimer then drives paging and
 * the daily gift. The public constants tie layout, timers and shop items together, so several of
 * them must change as a group.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "lobby/shop/BaseRechargeLayer.h"

namespace eng {
// Forward declarations are enough here, because the header uses these types through pointers only.
class Sprite;
namespace ui {
class Button;
class ImageView;
class PageView;
class Text;
class Widget;
} // namespace ui
} // namespace eng
class VexaProgressBar;

// The VIP window: one page per VIP level with its coin pack and privileges, a top bar with the
// recharge still needed for the next level, and the VIP gifts offered once a day and before the
// shop.
class LobbyVipLayer : public BaseRechargeLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyVipLayer.csb";
    static constexpr const char* kPlist = "images/lobby_vip.plist";
    static constexpr const char* kName = "LobbyVipLayer";
    static constexpr const char* kShopName = "LobbyShopLayer";
    // Key for the server time at which the daily gift was last shown; a missing entry is read as
    // 0.
    static constexpr const char* kLastGiftKey = "UD_LOBBY_LAST_SHOW_VIP_GIFT";
    static constexpr const char* kRechargeSuccessEvent = "EVENT_SHOP_RECHARGE_SUCCESS";
    // OnTimer tells the two timers apart by these ids after passing them to the base class, so
    // they must stay distinct.
    static constexpr int kPageTimer = 100;
    static constexpr int kGiftTimer = 101;
    static constexpr float kPageInterval = 0.1f;
    static constexpr float kGiftDelay = 0.3f;
    // Tied to the length of m_vecItemID, the purchase flags and the spacing of the dots.
    static constexpr int kPageCount = 5;
    static constexpr int kTopVip = 5;
    // The item numbers run against the levels: 9019 is the gift for level 1, 9018 the one for
    // level 2.
    static constexpr int kGiftItemLevel1 = 9019;
    static constexpr int kGiftItemLevel2 = 9018;
    static constexpr int kBaseTextTop = 592;
    static constexpr int kBaseTextLocked = 593;
    // From this width on the paging arrows are kept and the scale grows, up to kMaxWidth.
    static constexpr float kWideWidth = 1450;
    static constexpr float kMaxWidth = 1680;

    static const std::vector<int> m_vecItemID;
    static int32_t s_iLastVip;

    LobbyVipLayer();
    ~LobbyVipLayer() override;
    static LobbyVipLayer* create();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    // Returns false, with nothing changed, if the result credits no coins.
    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) override;
    void FinishRecharge(int code) override;
    using BaseRechargeLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyVipLayer"; }

    void InitPageView();
    void RefreshUI();

    void OnClickShop(eng::Ref* sender);
    void onBtnClickPage(eng::Ref* sender, int direction);
    void onBtnClickClose(eng::Ref* sender);
    // A null button means the call did not come from the gift button. With automatic set, closing
    // the gift without buying leads on to the shop.
    void ShowVipGiftLayer(eng::Ref* button, bool automatic);
    void OnClickGift(eng::Ref* sender, int itemId);
    void OnClickServer(eng::Ref* sender);
    void ShowAppearGiftLayer();
    void OnRecvRechargeSuccess(eng::EventCustom* event);

    // The scale the window fits the screen with.
    float GetFitScale() const { return m_fFitScale; }
    eng::ui::PageView* GetPageView() const { return m_pPageView; }
    // Follows the page view with a short delay, as FollowPage updates it on the page timer.
    int GetCurPage() const { return m_iCurPage; }

private:
    void FindTopBar();
    void CreateProgressBar();
    void BindButtons();
    void BuildPage(eng::ui::Widget* page, int index);
    void AddPackPictures(eng::ui::Widget* page, int index);
    void LayoutPrivilegeRows(eng::ui::Widget* page, int index);
    void FillSkinRow(eng::ui::Widget* page, int index);
    void AddPageDot(int index);
    void RedrawDots();
    void RefreshTopBar();
    void RefreshNextLevel(int level, long long total);
    void RefreshTopLevel(long long total);
    void RefreshPage(int index);
    void FitScreen();
    void PlayAppear();
    void StartDailyGiftTimer();
    void FollowPage();
    void ShowLockedPackNotice(int tag);
    void OpenShopOnParent();
    // The gift window of a level at the shop button's place, with an optional close callback.
    void OpenVipGift(int level, std::function<void(bool)> closed);
    eng::Vec2 ShopButtonWorldPos() const;
    void SetCurVipPicture(int level);

    // The node pointers from here on are not owned; the node tree keeps the nodes alive. They stay
    // null when the layout lacks the node.
    eng::Node* m_pNodeTop = nullptr;
    eng::Sprite* m_pSprVipIcon = nullptr;
    eng::Sprite* m_pSprVipLevel = nullptr;
    eng::ui::Text* m_pTxtTip0 = nullptr;
    eng::Node* m_pImgVipExp = nullptr;
    eng::ui::Text* m_pTxtTip1 = nullptr;
    eng::Sprite* m_pSprIconNext = nullptr;
    VexaProgressBar* m_pProgressBar = nullptr;
    eng::ui::Button* m_pBtnShop = nullptr;
    eng::Sprite* m_pSprCurVip = nullptr;
    eng::ui::PageView* m_pPageView = nullptr;
    eng::ui::Button* m_pBtnLeft = nullptr;
    eng::ui::Button* m_pBtnRight = nullptr;
    eng::ui::Button* m_pBtnVipGift = nullptr;
    // Zero-based, so the VIP level of the page is one higher.
    int32_t m_iCurPage = 0;
    std::vector<eng::ui::Widget*> m_vecPages;
    // Null unless BindButtons could create the ranking.
    eng::Node* m_pSmallRank = nullptr;
    std::vector<eng::Sprite*> m_vecDots;
    float m_fFitScale = 1.0f;
};
