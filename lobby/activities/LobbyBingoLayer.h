/*
 * Declares the bingo popup and the state it shares between building, claiming and the newbie
 * guide. Widgets are held as plain pointers that stay null until the popup is entered, so code
 * that may run earlier has to test them. Timer ticks arrive in OnTimer and are told apart by id.
 * Claim progress is kept in a queue, a count and a flag that belong together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "scene/BasePopView.h"

// Names are enough here, since the class only holds pointers to these types.
class LobbyBingoTaskItem;
class LobbyBingoRewardItem;
class SkeletonAnimationExtends;

namespace eng {
class ClippingNode;
class Label;
namespace ui {
class Button;
class ImageView;
class Layout;
class Text;
} // namespace ui
} // namespace eng

// The bingo card: nine task cells, eight line rewards around them and the big reward, with the
// time left and the balances. Claims go out as web message 66; the user model holds the card.
class LobbyBingoLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyBingoLayer.csb";
    static constexpr int kClaimMsg = 66;
    static constexpr int kClaimSize = 156;
    // These ids share OnTimer with the base class's request timer, so each must differ from the
    // others and from that one.
    static constexpr int kRewardTimer = 2;
    static constexpr int kRemainTimer = 100;
    static constexpr int kGuideTimer = 101;
    // Sent by address as the payload of the events that show or hide the red point.
    static constexpr int kRedPoint = 1104;
    // Distance between neighbouring columns; it also spaces the line cells along the bottom edge.
    static constexpr float kCellWidth = 183;
    static constexpr float kCellHeight = 118;

    LobbyBingoLayer();
    ~LobbyBingoLayer() override;

    // Must be called before the layer enters the scene, because the cells take over the value when
    // they are built.
    void SetJumpEnable(bool enable) { m_bJumpEnable = enable; }

    using BasePopView::onEnter;
    // The using declaration above keeps the base overloads callable, which this override would
    // otherwise hide.
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode) override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyBingoLayer"; }

    // Called from the claim event with a record that lives only as long as the dispatch; copy
    // whatever is needed later.
    void GetBingoAward(const UserBingoTaskInfo& info);
    void CloseBingoLayer();
    void onBtnBigRewardClick(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);

    // The cell at a board index (0 to 8) and the reward cell of a slot (0 to 7); null when the
    // card has none there.
    LobbyBingoTaskItem* GetTaskItem(int index) const;
    LobbyBingoRewardItem* GetLineItem(int slot) const;
    // Drops to zero when the request timer fires, not only through replies.
    int GetPendingClaims() const { return m_iPendingClaims; }
    const std::vector<int32_t>& GetClaimQueue() const { return m_vcClaimQueue; }

    // This and the widget pointers below refer to nodes of the scene tree and do not own them.
    eng::ui::ImageView* m_pImgCenterBg = nullptr;
    eng::ui::ImageView* m_pBigRewardMask = nullptr;
    eng::ui::ImageView* m_pBigRewardStamp = nullptr;
    eng::ui::Text* m_pTimeText = nullptr;
    eng::ui::Button* m_pBigRewardBtn = nullptr;
    eng::Node* m_pTaskList = nullptr;
    eng::Node* m_pRowRewardList = nullptr;
    eng::Node* m_pColRewardList = nullptr;
    eng::ui::Text* m_pCoinText = nullptr;
    eng::ui::Text* m_pLotteryText = nullptr;
    // Copied from the user model on entering and compared with the server clock, not the device
    // clock.
    int32_t m_iEndTime = 0;
    std::vector<int32_t> m_vcRewardSlots;
    // Position in the array is the board index, not the order of arrival; places without a record
    // stay null.
    std::array<LobbyBingoTaskItem*, 9> m_vcTaskItems{};
    // Indexed by slot, which is the line's board index minus bingo::kFirstLine.
    std::array<LobbyBingoRewardItem*, 8> m_vcLineItems{};
    std::map<int32_t, std::set<int32_t>> m_mapFinishCells;
    std::vector<int32_t> m_vcClaimQueue;
    int32_t m_iPendingClaims = 0;
    int32_t m_iLastClaimId = 0;
    SkeletonAnimationExtends* m_pHandAni = nullptr;
    // Run by onExit; empty it before removing the layer if the opener should not be told.
    std::function<void()> m_exitCallback;
    bool m_bJumpEnable = true;
    bool m_bRewardShowing = false;
    eng::ui::ImageView* m_pGuideImg = nullptr;
    eng::Label* m_pGuideText1 = nullptr;
    eng::Label* m_pGuideText2 = nullptr;
    eng::Label* m_pGuideText3 = nullptr;
    eng::ClippingNode* m_pGuideMask = nullptr;
    // Starts at -1, which lies outside the board indices 0 to 8 and so names no cell.
    int32_t m_iGuideCellIndex = -1;

private:
    // One checked claim reply.
    struct ClaimReply {
        int32_t result = 0;
        int32_t id = 0;
        int32_t applied = 0;
        std::vector<int32_t> ids;
        long long coins = 0;
        long long vouchers = 0;
        int entries = 0;
    };
    bool ReadClaimReply(const char* reply, int length, ClaimReply& out);
    void HandleAlreadyClaimed(const ClaimReply& reply);
    void HandleClaimed(const ClaimReply& reply);
    void CreditRewards(const ClaimReply& reply);
    bool MarkCompleted(const std::vector<int32_t>& ids);
    bool IsCellClaim(int32_t id) const;

    // Run from onEnter after the base class has entered; the building helpers below count on the
    // nodes it finds first.
    void InitUi();
    void FindNodes();
    void AddTaskItems();
    void AddLineItems();
    void InitBigReward();
    void AddTitle();
    void AddBalances();
    eng::ui::Text* AddBalance(const char* icon, float iconScale, const eng::Vec2& at, const std::string& text);
    void UpdateTaskInfo(int32_t claimId, bool claimed);
    void CheckTaskFinsh(int32_t taskId);
    bool IsClaimedAt(int index) const;
    void PlayWMovie();
    // Run on each tick of kRewardTimer.
    void PlayGetRewardAni();
    void DelayUpdateUi();
    void CheckRewardIsGet();
    void UpdateRemainText();
    void UpdateBigRewardBtn();
    void ShowBigReward();

    // Newbie guide.
    void CheckTaskHandTips();
    void InitNewBieUI();
    // Run by kGuideTimer, so this step of the guide follows after a delay.
    void SetNewBieStep2();
    eng::ClippingNode* MakeGuideMask(const eng::Rect& hole);
    void AddGuideTexts(int first, int count);
    eng::ui::Button* ClearButton(const eng::Size& size, const char* name);
    eng::Vec2 GuideCellPosition() const;

    // Keeps the big reward button disabled while set. Follow a change with UpdateBigRewardBtn, or
    // the button shows the old state.
    bool m_bBigClaimPending = false;
};
