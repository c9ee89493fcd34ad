#pragma once

#include <functional>
#include <string>

#include "scene/BaseView.h"

namespace eng {
class Label;
class ProgressTimer;
class Scale9Sprite;
namespace ui {
class Button;
}
} // namespace eng

// The progress badge of a game download: a square mask over the game's icon with a radial
// progress ring, a percentage text and an invisible button over it that cancels the download.
// The parts are made on entering the screen.
class LoadingProcessLayer : public BaseView {
public:
    static constexpr const char* kPlist = "images/lobby_download.plist";
    static constexpr const char* kMaskFrame = "images/lobby_main/lobby_icon_mask.png";
    static constexpr const char* kFont = "images/lobby_font/lobby_xzjdt_btn_1.fnt";

    static LoadingProcessLayer* create();

    using BaseView::onEnter;
    void onEnter() override;
    const char* GetLogClassName() const override { return "LoadingProcessLayer"; }

    void ShowProcessBar();
    void SetProcess(int percent);
    void SetCloseCallBack(bool enabled, std::function<void()> action);
    // Puts up the blocking overlay for 100 seconds; the text is not shown.
    void SetShowText(std::string text);
    void onBtnCancel(eng::Ref* sender);

    eng::Label* GetLabel() const { return m_pLabel; }
    eng::ProgressTimer* GetProgressBar() const { return m_pProgress; }
    eng::Scale9Sprite* GetMask() const { return m_pMask; }
    eng::ui::Button* GetCancelButton() const { return m_pBtnClose; }
    int GetProcess() const { return m_iProcess; }
    bool IsShown() const { return m_bShow; }

private:
    void BuildParts();

    eng::Label* m_pLabel = nullptr;
    int m_iProcess = 0;
    bool m_bShow = false;
    eng::Scale9Sprite* m_pMask = nullptr;
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::ProgressTimer* m_pProgress = nullptr;
    std::function<void()> m_closeAction;
    bool m_bCloseEnabled = false;
};
