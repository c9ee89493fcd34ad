#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}
class BasePopView;
class QZMessageBox;

// What the host reads off the screen: nodes that are drawn, and the windows in front.
namespace host_screens {

// The node and every parent are visible.
bool shownOnScreen(eng::Node* node);
// The first node of that name below root that is on screen.
eng::Node* findShown(eng::Node* root, const std::string& name);
// The first of the names found on screen below root.
eng::Node* findFirstShown(eng::Node* root, const std::vector<std::string>& names);

// The message box while it shows a message, or null.
QZMessageBox* shownMessageBox();
// The text of the message box on screen.
std::string messageBoxText();

// The pop-up window drawn in front of all others below root (the message box and the match's own
// controls aside: the shape choice, the auto-play cover, the offline mode choice), or null. Pop-ups
// listed in `passed` are looked through; those no longer on screen leave the list.
BasePopView* frontPopUp(eng::Node* root, std::vector<const void*>& passed);

} // namespace host_screens
