#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The rate prompt: rate the app (its store page), not satisfied (the reason list) or ask again
// later. The answer goes to the server as web message 50 and sets the next prompt's time.
class LobbyFeedbackMainLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyFeedbackMainLayer.csb";
    static constexpr int kFeedbackMsg = 50;
    static constexpr int kRequestSize = 152;
    static constexpr int kAskLater = 1;
    static constexpr int kAnswered = 2;
    static constexpr float kCloseDelay = 0.3f;

    LobbyFeedbackMainLayer();

    void initBaseInfo();
    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyFeedbackMainLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);
    void onBtnCancelClick(eng::Ref* sender);
    void SendFeedbackOperation(int operation);

private:
    // The first button to answer wins; the window goes 0.3 s later.
    bool Answer(const char* handler, int logValue, int operation);
    void RemoveLater();

    bool m_bAnswered = false;
};
