#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// Small helpers of the profile windows.
namespace LobbyProfile {

// A named button under `parent`, or null.
eng::ui::Button* ButtonOf(eng::Node* parent, const char* name);
// Binds a named button's click (with the pressed-scale effect when `scale`); the button or null.
eng::ui::Button* BindButton(eng::Node* parent, const char* name, bool scale,
                            const std::function<void(eng::Ref*)>& action);
// Sets the text of a Text or bitmap-font label.
void SetLabel(eng::Node* node, const std::string& text);
// Behaviour log of the account windows: the name and four integers, empty texts, queued.
void BehaviourLog(const char* name, int category, int gameId, int value1, int value2);
// "Network error, please try again."
void ShowNetworkToast();
// The one-button message box "TIP" with `text` on `parent`.
void ShowTipBox(const std::string& text, eng::Node* parent);

} // namespace LobbyProfile
