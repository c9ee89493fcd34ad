#pragma once

#include <string>

#include "framework/TKLoadingBase.h"

namespace eng {
class Node;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class ImageView;
class Text;
} // namespace ui
} // namespace eng

// The progress screen of the lobby's loading after a login: background, a bar with an
// animated head, "Loading..." with the percentage, and the version.
class LobbyLoadingLayer : public TKLoadingBase {
public:
    static constexpr const char* kLayout = "interfaces/LoadingLayer.csb";
    static constexpr int kTopZOrder = 10086;

    LobbyLoadingLayer();

    void onEnter() override;
    void onExit() override;
    void SetProNum(int progress) override;
    virtual void CallBackAniStart() {}
    virtual void FormatLog(const std::string& text);
    void FormatLog(const char* text) override { FormatLog(std::string(text ? text : "")); }
    const char* GetLogClassName() const override { return "LobbyLoadingLayer"; }

    void SendGetGameListReq();

    // The width of a full bar on this window.
    static float FullBarWidth();

    eng::Node* GetRootNode() const { return m_pRootNode; }
    eng::ui::Text* GetProgressText() const { return m_pTxtLoading; }
    eng::ui::ImageView* GetBar() const { return m_pImgBar; }
    eng::spine::SkeletonAnimation* GetBarHead() const { return m_pBarHead; }

private:
    eng::Node* m_pRootNode = nullptr;
    eng::ui::Text* m_pTxtLoading = nullptr;
    eng::ui::ImageView* m_pImgBar = nullptr;
    eng::spine::SkeletonAnimation* m_pBarHead = nullptr;
};
