#pragma once

#include "scene/BaseView.h"

namespace eng::ui {
class Layout;
}

// Base of every pop-up: a dark touch-taking splash under the dialog, the pop-up sound and the
// appear animation on entry, the close animation, and the lobby's pop-up chain on close.
class BasePopView : public BaseView {
public:
    static constexpr float kAniTime = 1.0f / 6.0f;

    explicit BasePopView(bool keepLandscape = false);

    eng::Node* loadCsb(const std::string& path) override;
    void ShowSplash(bool show);
    using BaseView::onEnter;
    void onEnter() override;
    virtual void onEnter(ViewData* data);
    virtual void CloseLayer(bool animated);
    virtual void CallbackAppearFinished() {}
    void onExit() override;
    const char* GetLogClassName() const override { return "BasePopView"; }

    eng::Node* GetContentNode() const { return m_pContentNode; }
    eng::ui::Layout* GetSplash() const { return m_pSplash; }

    bool m_bNotifyLobbyOnClose = false;

protected:
    void NotifyLobby();

    eng::Node* m_pContentNode = nullptr;
    eng::ui::Layout* m_pSplash = nullptr;
    int m_iPopSoundType = 0;
    int m_iSplashOpacity = 180;
    bool m_bAnimated = true;
};
