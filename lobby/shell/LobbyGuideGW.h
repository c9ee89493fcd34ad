#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The exchange-currency guide of lobby event 12. It cannot be dismissed during its first
// second; a tap then asks for the set-password window (no password yet) or the download guide
// through "EVENT_LOBBY_GW_GUIDE".
class LobbyGWGuideLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGWGuideLayer.csb";
    static constexpr int kMayCloseTimer = 100;

    LobbyGWGuideLayer();
    ~LobbyGWGuideLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGWGuideLayer"; }

    void OnClickMask(eng::Ref* sender);
    bool MayClose() const { return m_bMayClose; }

private:
    bool m_bMayClose = false;
};

// The download guide of the companion app.
class LobbyGWDownloadLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyGWDownloadLayer.csb";
    static constexpr int kDownloadUrlSize = 64;

    LobbyGWDownloadLayer();
    ~LobbyGWDownloadLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyGWDownloadLayer"; }

    void OnClickDownload(eng::Ref* sender);
    void OnClickClose(eng::Ref* sender);
};
