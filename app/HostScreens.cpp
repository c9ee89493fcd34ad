/*
 * Answers what is on screen by walking the node tree on every call; nothing is remembered between
 * calls. The name searches and the message box helpers rest on shownOnScreen, which climbs the
 * parents, while the pop-up search goes down from the root and skips hidden branches. The caller
 * owns the list of windows to look through and hands it back in on each call.
 */
#include "app/HostScreens.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/ui/Text.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "games/vudu_common/VuduAutoPlayCover.h"
#include "games/vudu_common/VuduShapeChooser.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/BasePopView.h"

namespace host_screens {

bool shownOnScreen(eng::Node* node)
{
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    // A null node skips the loop, so it is caught here and counts as not shown.
    return node != nullptr;
}

eng::Node* findShown(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    // Depth first: a child is tested before its own subtree, and that subtree before the next
    // sibling. The root itself is not a candidate.
    for (eng::Node* child : root->getChildren()) {
        if (child->getName() == name && shownOnScreen(child))
            return child;
        if (eng::Node* found = findShown(child, name))
            return found;
    }
    return nullptr;
}

eng::Node* findFirstShown(eng::Node* root, const std::vector<std::string>& names)
{
    // The order of the names is their priority: the whole tree is searched for the first name
    // before the second is tried, wherever the two nodes sit.
    for (const std::string& name : names) {
        if (eng::Node* found = findShown(root, name))
            return found;
    }
    return nullptr;
}

QZMessageBox* shownMessageBox()
{
    QZMessageBox* box = QZMessageBox::s_pMessageBox;
    if (!box || !box->isShowing() || !box->isRunning() || !shownOnScreen(box))
        return nullptr;
    return box;
}

std::string messageBoxText()
{
    QZMessageBox* box = QZMessageBox::s_pMessageBox;
    auto* text = box ? dynamic_cast<eng::ui::Text*>(findShown(box->getRootNode(), "txtContent")) : nullptr;
    return text ? text->getString() : std::string();
}

namespace {
// Pop-ups that belong to the play of a match, not windows to close.
bool partOfTheMatch(eng::Node* node)
{
    return dynamic_cast<QZMessageBox*>(node) || dynamic_cast<ns_vudu_common::VuduShapeChooser*>(node) ||
           dynamic_cast<ns_vudu_common::VuduAutoPlayCover*>(node) ||
           dynamic_cast<ns_vudu_classic::DevaDariviz_SingleGameLayer*>(node);
}

struct PopUpSearch {
    // Refers to the caller's list, which must stay unchanged while the walk reads it.
    const std::vector<const void*>& passed;
    BasePopView* front = nullptr;
    // Takes in the passed windows too, since frontPopUp keeps in the list just those met again.
    std::vector<const void*> met;
};

// Visits the visible nodes below node; of the pop-ups met, the one the last frame drew last is in
// front.
void visitShown(eng::Node* node, PopUpSearch& search)
{
    auto* popUp = dynamic_cast<BasePopView*>(node);
    // A pop-up left out here still has its children visited below, so a window nested in it is
    // found.
    if (popUp && popUp->isRunning() && !partOfTheMatch(node)) {
        search.met.push_back(node);
        const bool passed = std::find(search.passed.begin(), search.passed.end(), node) != search.passed.end();
        // Draw orders 5, 9 and 7 with the 9 already passed give the 7. On a tie the window met
        // first stays in front.
        if (!passed && (!search.front || popUp->getDrawOrder() > search.front->getDrawOrder()))
            search.front = popUp;
    }
    for (eng::Node* child : node->getChildren()) {
        if (child->isVisible())
            visitShown(child, search);
    }
}
} // namespace

BasePopView* frontPopUp(eng::Node* root, std::vector<const void*>& passed)
{
    PopUpSearch search{passed, nullptr, {}};
    if (root && root->isVisible())
        visitShown(root, search);
    // Entries are compared as addresses and not followed, so one may point to a window already
    // deleted. Dropping it here keeps a later window at the same address from counting as passed.
    // With a null or hidden root nothing is met and the list empties.
    passed.erase(std::remove_if(passed.begin(), passed.end(),
                                [&search](const void* window) {
                                    return std::find(search.met.begin(), search.met.end(), window) ==
                                           search.met.end();
                                }),
                 passed.end());
    return search.front;
}

} // namespace host_screens
