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
    return node != nullptr;
}

eng::Node* findShown(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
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
    for (const std::string& name : names) {
        if (eng::Node* found = findShown(root, name))
            return found;
    }
    return nullptr;
}

eng::Node* shownMessageBox()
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

// Visits the visible nodes below node in the order they are drawn; the last pop-up met is in front.
void visitDrawn(eng::Node* node, const std::vector<const void*>& passed, BasePopView*& front)
{
    std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder())
            return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        if ((*child)->isVisible())
            visitDrawn(*child, passed, front);
    }
    auto* popUp = dynamic_cast<BasePopView*>(node);
    if (popUp && popUp->isRunning() && !partOfTheMatch(node) &&
        std::find(passed.begin(), passed.end(), node) == passed.end())
        front = popUp;
    for (; child != children.end(); ++child) {
        if ((*child)->isVisible())
            visitDrawn(*child, passed, front);
    }
}
} // namespace

BasePopView* frontPopUp(eng::Node* root, const std::vector<const void*>& passed)
{
    BasePopView* front = nullptr;
    if (root && root->isVisible())
        visitDrawn(root, passed, front);
    return front;
}

} // namespace host_screens
