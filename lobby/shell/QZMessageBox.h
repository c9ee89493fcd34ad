#pragma once

#include <functional>
#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class Text;
class TextBMFont;
} // namespace ui
} // namespace eng

// Button layouts of the message box.
enum MESSAGE_TYPE {
    MESSAGE_TYPE_TWO_BUTTONS = 0, // left and right
    MESSAGE_TYPE_ONE_BUTTON = 1,  // right only
    MESSAGE_TYPE_WIDE = 2,        // wide only
    MESSAGE_TYPE_WIDE2 = 3,       // wide only
};

// The one modal message box of the app: a title, a body text, one or two buttons and a close
// button, each wired to a caller's callback. One object re-used for every message; a new
// message while one is up replaces it. The scene graph never frees it.
class QZMessageBox : public BasePopView {
public:
    using Callback = std::function<void(eng::Ref* sender)>;

    static constexpr const char* kLayout = "interfaces/MessageBoxLayer.csb";
    static constexpr int kZOrder = 10086;

    static QZMessageBox* getInstance();
    static void destroyInstance();

    void showMessage(int type, const std::string& text, eng::Node* parent, const Callback& confirm,
                     const Callback& cancel, const std::string& title, const std::string& leftText,
                     const std::string& rightText, int zOrder, const Callback& close = Callback(),
                     const std::string& wideText = std::string());
    bool isShowing() const { return m_pParent != nullptr; }
    // Whether the box now shown closes with its animation; every showing starts with it on.
    void SetCloseAnimated(bool animated) { m_bCloseAnimated = animated; }
    int GetMessageType() const { return m_iMessageType; }

    void onBtnLeft(eng::Ref* sender);
    void onBtnRight(eng::Ref* sender);
    void onBtnCloseClick(eng::Ref* sender);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "QZMessageBox"; }
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;

    static QZMessageBox* s_pMessageBox;

private:
    QZMessageBox();
    void BindLayout();
    void ArrangeButtons(int type);
    // Runs one callback with the box as sender; false when it is empty.
    bool Run(const Callback& callback);
    // Closes after a handler unless the callback showed a new message.
    void CloseAfter(unsigned shownBefore);

    bool m_bCloseAnimated = true;
    eng::ui::TextBMFont* m_pTitle = nullptr;
    eng::ui::TextBMFont* m_pLeftText = nullptr;
    eng::ui::TextBMFont* m_pRightText = nullptr;
    eng::ui::TextBMFont* m_pWideText = nullptr;
    eng::ui::Text* m_pContent = nullptr;
    eng::ui::Button* m_pBtnLeft = nullptr;
    eng::ui::Button* m_pBtnRight = nullptr;
    eng::ui::Button* m_pBtnWide = nullptr;
    eng::Node* m_pParent = nullptr;
    Callback m_confirm;
    Callback m_cancel;
    Callback m_close;
    int m_iMessageType = MESSAGE_TYPE_ONE_BUTTON;
    unsigned m_uShowCount = 0;
};
