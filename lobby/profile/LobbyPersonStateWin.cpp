/*
 * Supplies the status text variant of the shared edit window: statusSetup gives the base class its
 * limits, texts and layout, and the overrides store the text and write the behaviour log. The log
 * separates a saved status, value 1, from a transport failure or a closed window, both value 0.
 */
#include "lobby/profile/LobbyPersonStateWin.h"

#include <cstdio>

#include "backend/UserInfoModel.h"

namespace {
LobbyPersonEditWin::Setup statusSetup()
{
    LobbyPersonEditWin::Setup setup{};
    setup.className = "LobbyPersonStateWin";
    setup.minBytes = 20;
    setup.maxBytes = 100;
    setup.lengthToast = "length must be 20-100 letters. Please resubmit.";
    setup.msgType = LobbyPersonStateWin::kStatusMsg;
    setup.recordSize = LobbyPersonStateWin::kStatusSize;
    setup.textWidth = 128;
    setup.inputMode = eng::ui::EditBox::InputMode::ANY;
    setup.placeholder = "enter text here";
    setup.textColor = eng::Color4B(28, 26, 115, 255);
    setup.backgroundScale = 0.85f;
    setup.onBackground = false;
    setup.close = eng::Vec2(294, 178);
    setup.save = eng::Vec2(0, -120);
    setup.input = eng::Vec2(0, 40);
    setup.title = eng::Vec2(0, 180);
    setup.picture = eng::Vec2(510, 30);
    setup.pictureInInput = true;
    return setup;
}
} // namespace

// The setup comes from a free function because it is needed before the base class, and so this
// object, has been constructed.
LobbyPersonStateWin::LobbyPersonStateWin() : LobbyPersonEditWin(statusSetup()) {}

LobbyPersonStateWin* LobbyPersonStateWin::create()
{
    auto* window = new LobbyPersonStateWin();
    window->autorelease();
    return window;
}

void LobbyPersonStateWin::SaveToModel(const std::string& text)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // Bounded by the model's array: a longer text is cut and still terminated, and percent signs
    // in it stay literal.
    std::snprintf(user->m_szStatus, sizeof user->m_szStatus, "%s", text.c_str());
}

void LobbyPersonStateWin::OnTransportFailure() { BehaviourLog("status_change", 0); }

void LobbyPersonStateWin::OnSaved() { BehaviourLog("status_change", 1); }

void LobbyPersonStateWin::OnCloseClicked() { BehaviourLog("status_change", 0); }
