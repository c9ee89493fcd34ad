/*
 * Declares the shop popup whose work falls into two halves that share little beyond the layer:
 * coin items and weekly cards. Both take prices and amounts from GameConfModel and what the player
 * owns from UserInfoModel. For the cards, a server reply or a finished countdown first changes the
 * bought-product list, then initWeekCard redraws both cards and restarts their timers from it. For
 * the items, showShopItem fills m_vcItemNode, and RefreshShopItem later uses that list to turn
 * single items back to the normal display. The list must therefore be filled before a refresh can
 * have any effect.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/shop/BaseRechargeLayer.h"
#include "lobby/shop/LobbyShopBanner.h"

class IGameBaseCallBack;
class VexaProgressBar;
struct BuyProductInfo;

namespace eng {
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
class TextBMFont;
} // namespace ui
} // namespace eng

// The coin shop: the coin items of the shop configuration (tab 0, with the banner and the
// double-recharge offer) and the two weekly-pass cards (tab 1), under a header with the coins
// and the VIP progress. Opened by the lobby, or over a game view in in-game mode.
class LobbyShopLayer : public BaseRechargeLayer {
public:
    static constexpr const char* kLayout = "interfaces/LobbyShopLayer.csb";
    static constexpr const char* kShopSkeleton = "lobby/eff_spine_a_shangdian.skel";
    static constexpr const char* kShopAtlas = "lobby/eff_spine_a_shangdian.atlas";
    static constexpr const char* kCursorSkeleton = "lobby/eff_spine_a_cursor.skel";
    static constexpr const char* kCursorAtlas = "lobby/eff_spine_a_cursor.atlas";
    static constexpr const char* kWeekSkeleton = "lobby/eff_spine_a_weeklypass.skel";
    static constexpr const char* kWeekAtlas = "lobby/eff_spine_a_weeklypass.atlas";
    static constexpr int kZOrder = 300;
    // Reply types that CallBackAsyncHttpRes hands on: 57 replaces the list of bought products, 64
    // credits one collected reward.
    static constexpr int kBoughtMsg = 57;
    static constexpr int kCollectMsg = 64;
    // The bought reply starts with a 4-byte result and a 4-byte record count. The records follow,
    // so the first lies at 8 and the second at 44.
    static constexpr int kBoughtFixed = 8;
    // Records are copied byte for byte into BuyProductInfo, so this must stay in step with the
    // size and layout of that struct.
    static constexpr int kBoughtRecordSize = 36;
    // Result at 0, product id at 4, coin digits in the 20 bytes from 8, then two 4-byte numbers at
    // 28 and 32, which end at 36.
    static constexpr int kCollectFixed = 36;
    static constexpr int kWeekCardA = 9003;
    static constexpr int kWeekCardB = 9004;
    static constexpr int kWeekCardRedPoint = 1107;
    static constexpr int kWeekCardFlag = 2;
    // Timers: card 0 and card 1 to the next collect, card 0 and card 1 to midnight, the double offer.
    static constexpr int kCollectTimerA = 101;
    // Must be kCollectTimerA + 1: OnTimer gets the card by subtraction, so 102 - 101 is card 1.
    static constexpr int kCollectTimerB = 102;
    static constexpr int kLastDayTimerA = 103;
    // Must follow kLastDayTimerA directly, for the same subtraction in OnTimer.
    static constexpr int kLastDayTimerB = 104;
    static constexpr int kDoubleTimer = 105;
    static constexpr float kCollectBlockSeconds = 10.0f;

    LobbyShopLayer();
    ~LobbyShopLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BaseRechargeLayer::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyShopLayer"; }

    void onBtnBackClick(eng::Ref* sender);
    void onBtnServiceClick(eng::Ref* sender);
    void OnClickTab(eng::Ref* sender, int tab);
    void OnClickVip(eng::Ref* sender);
    void onItemClick(eng::Ref* sender, int index);
    void OnClickBuyWeekCard(eng::Ref* sender, int card);
    void OnClickCollectWeekCard(eng::Ref* sender, int card);
    void CallbackClickBanner(BannerInfo info);

    void initPersonInfo();
    // The user-information refresh event: the header is drawn again.
    void onRecvRereshUserInfo(eng::EventCustom* event);
    void showShopItem();
    void initWeekCard();
    void RefreshShopItem(int index);

    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) override;
    void FinishRecharge(int code) override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    void OnTimer(int id) override;

    // The running double-recharge offer of the configuration at the server time.
    static bool DoubleOfferRunning();

    bool m_bFromGame = false;
    int32_t m_iCurTab = 0;
    std::vector<eng::ui::Button*> m_vcTabBtn;
    int32_t m_iCurItemIndex = -1;
    // Built item nodes, where the position equals the index in the shop configuration. The
    // layout's node tree holds them; this is just a lookup list.
    std::vector<eng::Node*> m_vcItemNode;
    eng::ui::ImageView* m_pImgBanner = nullptr;
    LobbyShopBanner* m_pBanner = nullptr;
    IGameBaseCallBack* m_pGameCallBack = nullptr;
    eng::Sprite* m_pVipIcon = nullptr;
    VexaProgressBar* m_pVipBar = nullptr;
    eng::Node* m_pImgShopItem = nullptr;
    eng::ui::Text* m_pTxtDouble = nullptr;
    eng::Node* m_pNodeWeekCard = nullptr;
    // Labels looked up again by each BuildWeekCard and null when the layout has no such label, so
    // the ticks test them before writing.
    eng::ui::Text* m_pTxtDays[2] = {};
    eng::ui::TextBMFont* m_pTxtCollect[2] = {};
    // Seconds left per card, used by both the collect and the last-day timer. One slot is enough
    // because ShowOwnedCard starts at most one of the two for a card.
    int32_t m_iWeekCardCountdown[2] = {};
    int32_t m_iDoubleCountdown = 0;

private:
    void BindButtons();
    void BuildTabs();
    void BuildBanner();
    void StartDoubleOffer();
    void PlayAppear();
    void OnAppearFrame(const std::string& event);
    void ScaleCenter();
    void BuildVipHeader(eng::Node* rightTop);
    void RefreshVipBar();

    void BuildItem(eng::Node* item, int index, bool doubled);
    void ShowDoubleAmounts(eng::Node* item, int index);
    void ShowNormalAmount(eng::Node* item, int index);
    void ShowPrice(eng::Node* item, int index);
    void SetTipBadge(eng::Node* item, const std::string& animation);

    void BuildWeekCard(int card);
    void ShowOwnedCard(eng::Node* bg, int card, const BuyProductInfo& record);
    void ShowCardForSale(eng::Node* bg, int card);
    void PostWeekCardRedPoint();
    void OnBoughtReply(const char* reply, int length, int code);
    void OnCollectReply(const char* reply, int length, int code);
    void ApplyCollect(int card, long long coins, int lastDay, int nextTime);
    void TickCollect(int card);
    void TickLastDay(int card);
    void TickDouble();

    eng::ui::Button* m_pVipBtn = nullptr;
};
