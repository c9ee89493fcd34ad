#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The rules of Ludo, opened from the Ludo room list and from the match.
class LobbyLudoHelp : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyLudoHelpLayer.csb";

    LobbyLudoHelp();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "LobbyLudoHelp"; }

    void OnClickClose(eng::Ref* sender);
};
