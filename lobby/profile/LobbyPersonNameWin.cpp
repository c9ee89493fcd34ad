/*
 * Supplies the nickname variant of the shared edit window: a table of limits, texts and positions
 * goes to the base constructor, and the overrides add what is particular to a name. SaveToModel
 * stores the name and then announces the change with a refresh event. The other two hooks only
 * write the behaviour log, with 1 and 2 telling the steps apart.
 */
#include "lobby/profile/LobbyPersonNameWin.h"

#include <cstdio>

#include "backend/UserInfoModel.h"
#include "framework/BaseLogic.h"

namespace {
LobbyPersonEditWin::Setup nameSetup()
{
    LobbyPersonEditWin::Setup setup{};
    setup.className = "LobbyPersonNameWin";
    setup.minBytes = 6;
    setup.maxBytes = 30;
    setup.lengthToast = "Name length must be 6-30 letters. Please resubmit.";
    setup.msgType = LobbyPersonNameWin::kNameMsg;
    setup.recordSize = LobbyPersonNameWin::kNameSize;
    setup.textWidth = 32;
    setup.inputMode = eng::ui::EditBox::InputMode::SINGLE_LINE;
    setup.placeholder = "Enter name here";
    setup.textColor = eng::Color4B(148, 73, 189, 255);
    setup.backgroundScale = 1;
    setup.onBackground = true;
    setup.close = eng::Vec2(740, 450);
    setup.save = eng::Vec2(390, 120);
    setup.input = eng::Vec2(400, 300);
    setup.title = eng::Vec2(0, 454);
    setup.picture = eng::Vec2(633, 250);
    setup.pictureInInput = false;
    return setup;
}
} // namespace

LobbyPersonNameWin::LobbyPersonNameWin() : LobbyPersonEditWin(nameSetup()) {}

LobbyPersonNameWin* LobbyPersonNameWin::create()
{
    auto* window = new LobbyPersonNameWin();
    window->autorelease();
    return window;
}

void LobbyPersonNameWin::SaveToModel(const std::string& text)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // The "%s" format keeps percent signs in a name literal, and the size bound cuts a long name
    // but still terminates it. The copy comes before the event so that listeners read the new
    // nickname.
    std::snprintf(user->m_szNickName, sizeof user->m_szNickName, "%s", text.c_str());
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

void LobbyPersonNameWin::OnEntered() { BehaviourLog("name_change", 1); }

void LobbyPersonNameWin::OnReplyArrived() { BehaviourLog("name_change", 2); }
