#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Node;
} // namespace eng

namespace ns_klong {

// The solitaire's modal message box: dimming, a panel popping in, lines of text, up to two
// buttons, an optional count-down and one callback hearing the opening and every button.
class Klong_MsgBox : public TKGameLayer {
public:
    using TYPE = int;
    using BtnType = int;
    enum : int { kBtnOpened = 0, kBtnConfirm = 1, kBtnCancel = 2 };
    enum : int { kTypeDimOnly = 0, kTypePanel = 1, kTypeTwoLeft = 2, kTypeTwoRight = 3, kTypeOk = 4, kTypeLoading = 5 };
    using BtnCallBack = std::function<void(BtnType, Klong_MsgBox*)>;

    static constexpr float kLineWidth = 520;
    static constexpr float kTextHeightLimit = 180;

    static Klong_MsgBox* create();
    ~Klong_MsgBox() override;

    virtual void DoInit(bool fromExit);
    virtual void BeginShow();
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Klong_MsgBox"; }

    void SetMsgBoxInfo(TYPE type, std::string& text, BtnCallBack callBack);
    void SetMsgBoxInfo(TYPE type, const char* text, BtnCallBack callBack);
    void SetMsgBoxType(TYPE type);
    void SetTipText(std::string& text);
    void SetTipText(const char* text);
    void SetMsgBoxExInfo(float delay, bool needCloseOther, bool touchBlankClose, bool canCloseByOther);
    void SetDelayTimeBeforShow(float delay);
    void SetNeedCloseOtherMsgBox(bool on);
    void SetTouchBlankClose(bool on);
    void SetCanCloseByOtherMsgBox(bool on);
    void SetCountingTime(int seconds, BtnType button);
    void SetBtnCallBack(BtnCallBack callBack) { m_fnBtnCallBack = std::move(callBack); }
    void SetBtnAutoRemoveSelf(bool onConfirm, bool onCancel);
    void SetBtnTextImg(BtnType button, std::string normal, std::string pressed);
    void AddExNode(eng::Node* node);

    void OnBtnConfirm();
    void OnBtnClose();
    void ScheduleBeginShow(float dt);
    void ScheduleCountTime(float dt);

    TYPE Type() const { return m_iType; }
    const std::string& TipText() const { return m_strTipText; }
    bool IsShowBegun() const { return m_bShowBegun; }
    bool IsBtnEnabled() const { return m_bBtnEnabled; }
    int CountingTime() const { return m_iCountingTime; }
    eng::Label* CountLabel() const { return m_pCountLabel; }
    const std::string& ConfirmImg() const { return m_strConfirmImg; }
    std::size_t WaitingExNodes() const { return m_vcExNode.size(); }
    // The lines of a text: split at "!@", empty lines skipped.
    static std::vector<std::string> SplitLines(const std::string& text);
    // A line with a byte below 9 (signed) or 127 is drawn with the system font.
    static bool NeedsSystemFont(const std::string& line);

private:
    void ApplyType(TYPE type);
    void AddButtons(eng::Node* root);
    void AddText(eng::Node* root);
    void OpenButtons();
    void PressButton(BtnType button);
    bool IsListed() const;
    void ReleaseExNodes();

    TYPE m_iType = 0;
    std::string m_strTipText;
    bool m_bAutoRemoveOnConfirm = true;
    bool m_bAutoRemoveOnCancel = true;
    BtnCallBack m_fnBtnCallBack;
    std::string m_strConfirmImg;
    std::string m_strConfirmSelImg;
    std::string m_strCancelImg;
    std::string m_strCancelSelImg;
    float m_fDelayTimeBeforeShow = 0;
    bool m_bNeedCloseOtherMsgBox = true;
    bool m_bTouchBlankClose = false;
    int m_iCountingTime = 0;
    BtnType m_iCountingBtn = kBtnConfirm;
    eng::Label* m_pCountLabel = nullptr;
    bool m_bBtnEnabled = false;
    std::vector<eng::Node*> m_vcExNode;
    bool m_bCanCloseByOtherMsgBox = true;
    bool m_bShowBegun = false;
};

// The boxes in the scene, in the order in which they entered.
extern std::vector<Klong_MsgBox*> g_vcKLAllMsgBox;

} // namespace ns_klong
