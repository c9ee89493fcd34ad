#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class ImageView;
class TextBMFont;
} // namespace ui
} // namespace eng

// The update prompt: the server's update message, a countdown that opens the update address
// by itself, and the buttons to update, close (unless forced), play offline or reach
// customer service.
class LoginUpdate : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LoginUpdateLayer.csb";
    static constexpr const char* kOfflinePicture = "images/login_common/login_offline.png";
    static constexpr const char* kServicePicture = "images/login_common/login_service.png";
    static constexpr int kCountSteps = 15;
    static constexpr int kCountActionTag = 0x5C0;
    static constexpr float kForcedUpdateX = 460;
    static constexpr float kMaxVisibleWidth = 1680;
    static constexpr float kSideButtonInset = 72;
    static constexpr float kOfflineTopInset = 195.5f;
    static constexpr float kServiceTopInset = 81.5f;
    static constexpr float kItemPadding = 30;
    static constexpr int kOfflineGameId = 100;

    LoginUpdate();
    ~LoginUpdate() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LoginUpdate"; }

    void resetUI();
    void initListView();
    void startCount();

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnUpdateClick(eng::Ref* sender);
    void onBtnStartGameClick(eng::Ref* sender);
    void onBtnService(eng::Ref* sender);

    eng::ui::ImageView* m_pImgContentBg = nullptr;
    eng::ui::TextBMFont* m_pTxtBMFontCount = nullptr;

private:
    void CountDownStep();
    void StopCount();
    // Hides the countdown badge and centres the caption on the update button.
    void ShowCaptionAlone();
    eng::ui::Button* ContentButton(const char* name) const;
    void AddSideButton(const char* picture, bool withDisabled, float topInset, const char* name,
                       void (LoginUpdate::*handler)(eng::Ref*));
    static void SendPromptLog(const char* event, int value);
};
