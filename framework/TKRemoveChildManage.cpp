#include "framework/TKRemoveChildManage.h"

#include "engine/2d/Layer.h"
#include "engine/base/Log.h"

namespace {
TKRemoveChildManage* s_instance = nullptr;
} // namespace

TKRemoveChildManage* TKRemoveChildManage::sharedRemoveChildManage()
{
    if (!s_instance)
        s_instance = new TKRemoveChildManage();
    return s_instance;
}

void TKRemoveChildManage::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void TKRemoveChildManage::SwitchOffInput(eng::Node* node)
{
    for (eng::Node* child : node->getChildren()) {
        if (auto* layer = dynamic_cast<eng::Layer*>(child)) {
            layer->setTouchEnabled(false);
            layer->setKeypadEnabled(false);
            layer->setKeyboardEnabled(false);
        }
    }
}

void TKRemoveChildManage::RemoveChild(eng::Node* node, eng::Node* parent)
{
    if (!node || !node->isRunning())
        return;
    SwitchOffInput(node);
    for (RemoveChildElement* element : m_arrRemove) {
        if (element->m_pNode.get() == node && element->m_pParent.get() == parent) {
            eng::log("TKRemoveChildManage::RemoveChild  have in arr");
            return;
        }
    }
    m_arrRemove.pushBack(eng::createAutoreleased<RemoveChildElement>(node, parent));
}

void TKRemoveChildManage::RemoveAllChild()
{
    // Removals queued while these run (from an onExit, say) are carried out in the same pass.
    for (std::size_t i = 0; i < m_arrRemove.size(); ++i) {
        eng::RefPtr<RemoveChildElement> element(m_arrRemove.at(i));
        eng::Node* node = element->m_pNode.get();
        eng::Node* parent = element->m_pParent ? element->m_pParent.get() : node->getParent();
        if (parent && node->getParent() == parent && node->isRunning())
            parent->removeChild(node, true);
    }
    m_arrRemove.clear();
}
