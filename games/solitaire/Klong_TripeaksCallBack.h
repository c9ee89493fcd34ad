/*
 * Lets the card layer and the windows drive the table without knowing its class;
 * Klong_TripeaksGame implements the methods.
 */
#pragma once

#include "engine/base/Types.h"

namespace ns_klong {

// What the TriPeaks card layer and windows report to the table.
class Klong_TripeaksCallBack {
public:
    virtual ~Klong_TripeaksCallBack() = default;

    virtual void CallBackDealCardOver() = 0;
    // The amounts are changes to add, negative on undo; run is the current run length, of which
    // the table keeps the highest.
    virtual void CallBackAddScore(int base, int bonus, int boards, int run, int peaks, int total) = 0;
    virtual void CallBackBtnBackGroundMusic() = 0;
    virtual void CallBackBtnEffectMusic() = 0;
    virtual void CallBackBackToLobby(bool restart, bool fromSetting) = 0;
    virtual void CallBackGameOver(int kind) = 0;
    virtual void CallBackGameIsPause(bool pause) = 0;
    virtual void CallBackReDealCard() = 0;
    virtual void CallBackSetReDealCardBtn(bool show) = 0;
    virtual void CallBackSetDealEmptyTag(bool show) = 0;
    // Kind 1 is the settings window, 2 the win window, 3 the tips.
    virtual void CallBackCloseUI(int kind) = 0;
    virtual void CallBackSetDealAreaPos(const eng::Vec2& pos) = 0;
    virtual void CallBackSetLeftDealTimesLab(int count) = 0;
};

} // namespace ns_klong
