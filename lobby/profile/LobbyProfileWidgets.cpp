/*
 * Gathers the lookups, logging and message calls that the profile windows share. The widget
 * helpers put up with missing or differently typed nodes, so a changed layout loses a control
 * instead of crashing.
 */
#include "lobby/profile/LobbyProfileWidgets.h"

#include "backend/HttpMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/QZMessageBox.h"

namespace LobbyProfile {

eng::ui::Button* ButtonOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<eng::ui::Button*>(parent->getChildByName(name)) : nullptr;
}

// Gives null and binds nothing when the child is missing or is no button, so callers test the
// result before using it further.
eng::ui::Button* BindButton(eng::Node* parent, const char* name, bool scale,
                            const std::function<void(eng::Ref*)>& action)
{
    eng::ui::Button* button = ButtonOf(parent, name);
    if (!button)
        return nullptr;
    if (scale)
        button->SetScaleBtnNode(true);
    button->addClickEventListener(action);
    return button;
}

// Tries both label types in turn, as they share no text setter here; null or any other node is
// left unchanged.
void SetLabel(eng::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
    else if (auto* font = dynamic_cast<eng::ui::TextBMFont*>(node))
        font->setString(text);
}

void BehaviourLog(const char* name, int category, int gameId, int value1, int value2)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, category, gameId, value1, value2, "", "", "", "", "", true);
}

void ShowNetworkToast() { BaseLogic::getInstance()->ShowToast("Network error, please try again."); }

void ShowTipBox(const std::string& text, eng::Node* parent)
{
    // The box may not exist, in which case no tip appears. The empty callbacks mean that pressing
    // a button triggers nothing on the caller's side.
    if (QZMessageBox* box = QZMessageBox::getInstance())
        box->showMessage(MESSAGE_TYPE_ONE_BUTTON, text, parent, QZMessageBox::Callback(), QZMessageBox::Callback(),
                         "TIP", "Cancel", "Confirm", QZMessageBox::kZOrder, QZMessageBox::Callback(),
                         "Custom Service");
}

} // namespace LobbyProfile
