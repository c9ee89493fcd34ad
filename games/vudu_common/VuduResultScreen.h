#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

#include "scene/BaseView.h"

class QZA_TableInfo;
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

namespace ns_vudu_common {

// What the result screens of the Vudu games share: the dim entry, the backgrounds of the
// victory and defeat looks, the title, glow and light skeletons, the countdown to "again"
// (acted on once), leave, voucher exchange and the bingo button. Games fill their panels.
class VuduResultScreen : public BaseView {
public:
    static constexpr const char* kWinSheet = "images/vudu_result_win.plist";
    static constexpr const char* kLoseSheet = "images/vudu_result_lose.plist";
    static constexpr const char* kSkeleton = "spine/eff_spine_a_jiesuan.skel";
    static constexpr const char* kAtlas = "spine/eff_spine_a_jiesuan.atlas";
    static constexpr const char* kBingoName = "LobbyBingoLayer";
    static constexpr const char* kBingoButtonName = "btnBingo";
    static constexpr int kCountdownTimer = 100;
    static constexpr int kCountdownSeconds = 10;
    static constexpr float kWideWindow = 1612;

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onExit() override;
    void OnTimer(int id) override;

    void onClickAgain(eng::Ref* sender);
    void onBtnClickReturn(eng::Ref* sender);
    void onClickExchange(eng::Ref* sender);
    void onClickBingo(eng::Ref* sender);
    // Scales "imgCenter" down on a window narrower than the layout's wide form.
    void autoFixWidth();

    bool IsWin() const { return m_bWin; }
    int GetCountdown() const { return m_iCountdown; }
    eng::ui::Button* GetBingoButton() const { return m_pBtnBingo; }
    QZ_CommonRedPoint* GetBingoRedPoint() const { return m_pBingoRedPoint; }
    SkeletonAnimationExtends* GetTitleSpine() const { return m_pTitleSpine; }
    SkeletonAnimationExtends* GetGlowSpine() const { return m_pGlowSpine; }
    SkeletonAnimationExtends* GetBurstSpine() const { return m_pBurstSpine; }
    eng::ui::Layout* GetDimLayer() const { return m_pDimLayer; }
    // A named node of the layout, found anywhere below the root.
    eng::Node* FindNode(const std::string& name) const;

    bool m_bAutoContinue = true;

    // Names, amounts and changes of the online panels (entry 0 names and amounts).
    static const std::vector<eng::Color3B> m_vcOLWinColor;
    static const std::vector<eng::Color3B> m_vcOLLoseColor;

protected:
    // Loads the victory and defeat sheets, a sheet of the game's own (or null) and the layout.
    VuduResultScreen(int gameId, const char* layout, const char* ownSheet);

    // The table model whose own player record (client seat 1) bingo reads and writes.
    virtual QZA_TableInfo* ResultTable() const = 0;
    // A behaviour log of the screen: numbers 202 and the game id.
    virtual void sendLog(const char* event, int value) const;

    // The online result: the own coin change picks the look, then panels, buttons and entry.
    void showOnlineResult();
    // Finds and keeps the own entry; its coin change.
    virtual int64_t findOwnChange() = 0;
    virtual void initOlineUI() = 0;
    virtual void initOLWinStyle() = 0;
    virtual void initOLLoseStyle() = 0;
    virtual void fillOnlinePanels() = 0;
    virtual void showDetailButton() = 0;
    virtual void playCommonEnterAni() = 0;
    virtual void onOnlineResultShown() {}

    void findCommonNodes();
    void showEnterAni();
    void initSpineNode();
    void applyBackgroundStyle(bool win, const std::string& rightBackground);
    void playLayoutTimeline(const std::string& layout);
    // Title (first once, then first + "2" looping), lights, burst, and the glows a moment later.
    void playCommonSpines(const std::string& title);
    void playResultVoice();
    void showExitButton();
    void startCountdown();
    void stopCountdown();
    void initBingoButton();
    void initExchangeButton();
    SkeletonAnimationExtends* createSpine(eng::Node* parent, const eng::Vec2& position);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::Layout* m_pDimLayer = nullptr;
    eng::Node* m_pLeftBg = nullptr;
    eng::Node* m_pRightBg = nullptr;
    eng::ui::ImageView* m_pImgRole = nullptr;
    eng::ui::ImageView* m_pImgDescLine = nullptr;
    eng::Node* m_pTitleHolder = nullptr;
    eng::Node* m_pRightBottomBg = nullptr;
    eng::ui::Button* m_pBtnAgain = nullptr;
    eng::ui::TextBMFont* m_pCountLabel = nullptr;
    eng::Node* m_pLightBg = nullptr;
    eng::Node* m_pLeftLightNode = nullptr;
    eng::Node* m_pRightLightNode = nullptr;
    eng::ui::Button* m_pBtnExit = nullptr;
    SkeletonAnimationExtends* m_pTitleSpine = nullptr;
    SkeletonAnimationExtends* m_pGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pLeftGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pRightGlowSpine = nullptr;
    SkeletonAnimationExtends* m_pBurstSpine = nullptr;
    SkeletonAnimationExtends* m_pRightLightSpine = nullptr;
    SkeletonAnimationExtends* m_pLeftLightSpine = nullptr;
    bool m_bWin = false;
    int32_t m_iCountdown = 0;
    bool m_bContinued = false; // "again" was acted on
    // The frame of the last "again": a continue that goes through takes the screen away in the
    // next frame, so taps and ticks until then are the same "again".
    uint64_t m_uContinueFrame = 0;
    float m_fBingoIconY = 8;   // the bingo icon on its button

private:
    void onBingoClosed();
    void playLightAni();

    int m_iGameId;
    QZ_CommonRedPoint* m_pBingoRedPoint = nullptr;
    bool m_bBingoAuto = false;
    eng::ui::Button* m_pBtnBingo = nullptr;
};

} // namespace ns_vudu_common
