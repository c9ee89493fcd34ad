#pragma once

#include <cstdint>

#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Label;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

// The full-screen result of a match: its length, a panel per player sliding in from the sides
// (avatar, name, two counts, coins won, the winner's crown), exit and continue with a countdown.
class Chip_ResultLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 119;
    static constexpr int kMaxSeconds = 300;
    static constexpr const char* kLeftLayout = "BattleChip_ResultL.csb";
    static constexpr const char* kRightLayout = "BattleChip_ResultR.csb";

    // What the screen reads of the kept result record.
    struct Record {
        long long coins[2] = {}; // by server seat
        int win = 0;
        int32_t seconds = 0;
        uint8_t countdown = 0;
        int8_t first[2] = {};
        int8_t second[2] = {};
    };
    static Record ReadRecord(const char* record, int length);
    // "%02d:%02d" of a match length, capped at five minutes.
    static std::string MatchTime(int seconds);

    Chip_ResultLayer();
    ~Chip_ResultLayer() override;
    static Chip_ResultLayer* create();
    static Chip_ResultLayer* shareGameResult();
    const char* GetLogClassName() const override { return "Chip_ResultLayer"; }

    void SetInfo(QZIGameCallBack* callback, int result);
    void CloseGameResult();
    void onEnter() override;
    eng::Node* GetPlayerNode(eng::Node* parent, int clientSeat);
    void OnBtnQuitGame(eng::Ref* sender);
    void OnBtnNext(eng::Ref* sender);
    void NextTimer(float);

    int GetCountdown() const { return m_iCountdown; }
    eng::Label* GetCountdownLabel() const { return m_pCountdown; }
    eng::Label* GetTimeLabel() const { return m_pTime; }
    eng::ui::Button* GetQuitButton() const { return m_pBtnQuit; }
    eng::ui::Button* GetNextButton() const { return m_pBtnNext; }

private:
    void BuildTime();
    void BuildPanel(const char* layout, int clientSeat, const eng::Vec2& offset, float delay);
    void FillPanel(eng::Node* image, int clientSeat);
    void BuildButtons();
    void AddCaptions();
    void AddCrown(eng::Node* image);
    int ServerSeatOf(int clientSeat) const;

    QZIGameCallBack* m_pCallBack = nullptr;
    int m_iResult = 0;
    eng::Label* m_pCountdown = nullptr;
    int m_iCountdown = 0;
    Record m_Record;
    eng::Label* m_pTime = nullptr;
    eng::ui::Button* m_pBtnQuit = nullptr;
    eng::ui::Button* m_pBtnNext = nullptr;
};

} // namespace ns_battle_ship
