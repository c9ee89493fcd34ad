#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Text;
class TextField;
} // namespace ui
} // namespace eng

// The redeem-code window: the typed code goes out as web message 23; a refusal is shown in the
// window, an accepted code credits its rewards, shows them in the reward pop-up and closes.
class LobbyCDKeyLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyCDKeyLayer.csb";
    static constexpr int kRedeemMsg = 23;
    static constexpr int kRequestSize = 180;
    static constexpr int kCodeOffset = 148;
    static constexpr int kCodeBytes = 32;
    static constexpr int kMaxCodeCharacters = 20;

    LobbyCDKeyLayer();

    // The code as it goes into the request: as many whole UTF-8 characters as fit its field with
    // room for the terminating zero.
    static std::string CodeOfText(const std::string& typed);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyCDKeyLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);

    eng::ui::TextField* m_pCodeField = nullptr;
    eng::ui::Text* m_pTipText = nullptr;

private:
    void CreateCodeField(eng::Node* center);
    void ShowRefusal(int result, const std::string& text);
    void TakeRewards(const char* reply, int length);
    void RemoveAtOnce();

    std::string m_strSentCode;
};
