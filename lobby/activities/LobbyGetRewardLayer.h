/*
 * Declares a pop-up that takes a reward kind together with its contents and shows them with the
 * buttons of that kind. The contents come in through one of two SerRewardInfo overloads: a coin
 * amount with an icon index, or a list of props. Kind, contents and the two callbacks sit in
 * public fields, while the node pointers and the drawing helpers stay private. Show is static, so
 * a caller with a filled RewardPopUp needs no instance of its own.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "backend/BackendLobbyServices.h"
#include "engine/base/Ref.h"
#include "framework/QZPropInfo.h"
#include "scene/BasePopView.h"

class SkeletonAnimationExtends;

namespace eng {
class Sprite;
}

// The mailbox writes its reward's kind as a bare 4 or 0, which are ITEM and GENERAL here, so
// renumbering these entries would mean changing that code too.
enum LOBBY_REWARD_LAYER_TYPE : int32_t {
    LOBBY_REWARD_GENERAL = 0,
    LOBBY_REWARD_RELIEF = 1,
    LOBBY_REWARD_STARTER = 2,
    LOBBY_REWARD_TASK = 3,
    LOBBY_REWARD_ITEM = 4,
};

// The shared reward pop-up: a coin burst or one burst per item, the buttons of its kind, closed
// by a tap (after one second), by its timer or through "Use".
class LobbyGetRewardLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGetRewardLayer.csb";
    static constexpr const char* kSkeleton = "lobby/eff_spine_a_Universal.skel";
    static constexpr const char* kAtlas = "lobby/eff_spine_a_Universal.atlas";
    static constexpr int kAutoCloseTimer = 100;
    static constexpr float kItemSpacing = 280;

    LobbyGetRewardLayer();

    // The activities' slot: builds the pop-up of `reward` and adds it to `parent`.
    static void Show(eng::Node* parent, const BackendLobbyServices::RewardPopUp& reward);

    void SerRewardInfo(LOBBY_REWARD_LAYER_TYPE kind, long long coins, int coinIconIndex);
    void SerRewardInfo(LOBBY_REWARD_LAYER_TYPE kind, const std::vector<QZPropInfo>& items);
    void SetAutoCloseTime(float seconds);
    // The close callback runs only while `owner` is still on the screen.
    void SetCallbackOwner(eng::Node* owner) { m_pCallbackOwner = owner; }

    using BasePopView::onEnter;
    // Declaring this overload hides the base's onEnter that takes a ViewData pointer, which is why
    // the using declaration comes with it.
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGetRewardLayer"; }

    void onBtnCloseClick(eng::Ref* sender, bool force);
    void OnClickBtnUse(eng::Ref* sender, int propId);

    LOBBY_REWARD_LAYER_TYPE m_iRewardType = LOBBY_REWARD_GENERAL;
    int32_t m_iCoinIconIndex = 1;
    long long m_llRewardCoins = 0;
    int32_t m_iCreateTime = 0;
    std::vector<QZPropInfo> m_vcRewardItems;
    std::function<void()> m_closeCallback;
    std::function<void()> m_useCallback;
    bool m_bClosed = false;

private:
    void AddSheets();
    void ShowCoins();
    void ShowRewards();
    void ShowItem(const QZPropInfo& item, const eng::Vec2& at);
    void AddStar(eng::Node* node);
    SkeletonAnimationExtends* AddBurst(const eng::Vec2& at);
    void AddCoinPicture(SkeletonAnimationExtends* burst, long long amount);
    void AddAmount(SkeletonAnimationExtends* burst, long long amount);
    void AddProp(SkeletonAnimationExtends* burst, const QZPropInfo& item);
    void ApplyKind();
    void ShowReliefCount();
    void AddItemButtons(const QZPropInfo& item);
    void AddRemainingTime(int seconds);
    bool ClosesOnBackdrop() const;
    void PlayAppear();

    // These raw pointers start as null and hold no reference to their nodes, unlike
    // m_pCallbackOwner below.
    eng::Node* m_pTitle = nullptr;
    eng::Node* m_pContent = nullptr;
    eng::Node* m_pTip = nullptr;
    eng::Node* m_pCollect = nullptr;
    eng::Node* m_pAlms = nullptr;
    eng::Node* m_pPoint = nullptr;
    // A counted reference keeps the owner's memory valid, so whether it is still on the screen can
    // be asked even after its parent has dropped it.
    eng::RefPtr<eng::Node> m_pCallbackOwner;
};
