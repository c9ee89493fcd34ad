#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The reasons of a player who is not satisfied: four options to tick, reported as a behaviour
// log, and the customer-service address.
class LobbyFeedbackListLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyFeedbackListLayer.csb";
    static constexpr int kOptions = 4;

    LobbyFeedbackListLayer();

    void initBaseInfo();
    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyFeedbackListLayer"; }

    void initFeedbackList();
    void onItemClick(eng::Ref* sender);
    void onBtnSubmitClick(eng::Ref* sender);
    void onBtnCSClick(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);

    eng::Node* m_pContent = nullptr;

private:
    eng::Node* Option(int index) const;
    void RemoveAtOnce();
};
