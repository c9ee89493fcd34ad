#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "scene/BaseView.h"

class QZIGameCallBack;
class QZ_CommonRedPoint;
class SkeletonAnimationExtends;

namespace eng {
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class TextBMFont;
} // namespace ui
} // namespace eng

namespace ns_vudu_classic {

// The screen that closes every match: the online page (own frame, coin change, the other
// players beside, countdown to "again", detail and bingo) or the offline ranking table.
class DevaDariviz_ResultLayer : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_ResultLayer.csb";
    static constexpr const char* kWinSheet = "images/vudu_result_win.plist";
    static constexpr const char* kLoseSheet = "images/vudu_result_lose.plist";
    static constexpr const char* kSkeleton = "spine/eff_spine_a_jiesuan.skel";
    static constexpr const char* kAtlas = "spine/eff_spine_a_jiesuan.atlas";
    static constexpr const char* kBingoName = "LobbyBingoLayer";
    static constexpr const char* kBingoButtonName = "btnBingo";
    static constexpr int kCountdownTimer = 100;
    static constexpr int kCountdownSeconds = 10;
    static constexpr float kWideWindow = 1612;
    static constexpr int kRobotUserId = 101;

    DevaDariviz_ResultLayer();
    static DevaDariviz_ResultLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "DevaDariviz_ResultLayer"; }

    void onClickAgain(eng::Ref* sender);
    void onBtnClickAgain(eng::Ref* sender);
    void onBtnClickModeSelect(eng::Ref* sender);
    void onBtnClickReturn(eng::Ref* sender);
    void onBtnClickDetail(eng::Ref* sender);
    void onClickExchange(eng::Ref* sender);
    void onClickBingo(eng::Ref* sender);

    bool IsWin() const { return m_bWin; }
    int GetCountdown() const { return m_iCountdown; }
    const VuduResultItem& GetOwnResult() const { return m_stOwnResult; }
    eng::ui::Button* GetBingoButton() const { return m_pBtnBingo; }
    QZ_CommonRedPoint* GetBingoRedPoint() const { return m_pBingoRedPoint; }
    SkeletonAnimationExtends* GetTitleSpine() const { return m_pTitleSpine; }
    SkeletonAnimationExtends* GetKingSpine() const { return m_pKingSpine; }
    SkeletonAnimationExtends* GetGlowSpine() const { return m_pGlowSpine; }
    SkeletonAnimationExtends* GetBurstSpine() const { return m_pBurstSpine; }
    eng::ui::Layout* GetDimLayer() const { return m_pDimLayer; }
    // A named node of the layout, found anywhere below the root.
    eng::Node* FindNode(const std::string& name) const;

    // The picture of a card in the result rows and its row of sprites.
    static std::string CardPicture(int card);
    static eng::Node* CreateCardRow(std::vector<signed char> cards, std::size_t maxCards);

    bool m_bAutoContinue = true;

    static const std::vector<eng::Color3B> m_vcOLWinColor;
    static const std::vector<eng::Color3B> m_vcOLLoseColor;
    static const std::vector<eng::Color3B> m_vcSPWinColor;
    static const std::vector<eng::Color3B> m_vcSPLoseColor;

private:
    void initCommonUI();
    void showEnterAni();
    void showSingleResult();
    void initSingleUI();
    void showOnlineResult();
    void initOlineUI();
    void initSpineNode();
    void initOLWinStyle();
    void initOLLoseStyle();
    void initSPWinStyle();
    void initSPLoseStyle();
    void initResultBGLightSprite(bool win);
    void setSpineKingNode(eng::Node* node);
    void showDetailButton();
    void playCommonEnterAni();
    void playBgEnterAni();
    void playTitleAni();
    void playHighLightAni();
    void playBombAni();
    void playLightAni();
    void playKingAni();

    void applyStyle(bool online, bool win);
    void findOwnResult();
    void fillSingleRow(int row, const VuduResultItem& item);
    void fillOnlineHead(int& head, const VuduResultItem& item);
    void showExitButton();
    void initBingoButton();
    void initExchangeButton();
    void stopCountdown();
    void onBingoClosed();
    void sendLog(const char* event, int value) const;
    void playResultVoice();
    SkeletonAnimationExtends* createSpine(eng::Node* parent, const eng::Vec2& position);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::Layout* m_pDimLayer = nullptr;
    eng::Node* m_pNodeOnline = nullptr;
    eng::Node* m_pNodeSingle = nullptr;
    eng::Node* m_pLeftBg = nullptr;
    eng::Node* m_pRightBg = nullptr;
    eng::ui::ImageView* m_pImgRole = nullptr;
    eng::ui::ImageView* m_pImgDescLine = nullptr;
    eng::Node* m_pTitleHolder = nullptr;
    eng::Node* m_pRightBottomBg = nullptr;
    eng::ui::TextBMFont* m_pSelfCoin = nullptr;
    eng::ui::TextBMFont* m_pSelfCoinUp = nullptr;
    eng::ui::Button* m_pBtnDetail = nullptr;
    eng::ui::Button* m_pBtnAgain = nullptr;
    eng::ui::TextBMFont* m_pCountLabel = nullptr;
    eng::ui::Button* m_pBtnAgainSingle = nullptr;
    eng::ui::Button* m_pBtnModeSingle = nullptr;
    eng::Node* m_pLightBg = nullptr;
    eng::Node* m_pLeftLightNode = nullptr;
    eng::Node* m_pRightLightNode = nullptr;
    eng::ui::Button* m_pBtnExit = nullptr;
    SkeletonAnimationExtends* m_pTitleSpine = nullptr;
    SkeletonAnimationExtends* m_pGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pLeftGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pRightGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pKingSpine = nullptr;
    SkeletonAnimationExtends* m_pBurstSpine = nullptr;
    SkeletonAnimationExtends* m_pRightLightSpine = nullptr;
    SkeletonAnimationExtends* m_pLeftLightSpine = nullptr;
    bool m_bWin = false;
    VuduResultItem m_stOwnResult;
    int32_t m_iCountdown = 0;
    QZ_CommonRedPoint* m_pBingoRedPoint = nullptr;
    bool m_bBingoAuto = false;
    eng::ui::Button* m_pBtnBingo = nullptr;
    bool m_bContinued = false; // "again" is acted on once
};

} // namespace ns_vudu_classic
