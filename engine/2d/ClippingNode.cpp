/*
 * Keeps a stencil node beside the children and forwards this node's lifecycle calls to it by hand,
 * as the stencil is not in the child list. On the way in the node goes first; on the way out the
 * stencil does.
 */
#include "engine/2d/ClippingNode.h"

#include <algorithm>

namespace eng {

ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased<ClippingNode>(stencil);
}

ClippingNode::~ClippingNode() = default;

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init())
        return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == m_stencil.get())
        return;
    // The old stencil must exit before the assignment below drops this node's reference to it.
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    // A stencil set while this node is running has missed both enter calls, so it gets them here.
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold)
{
    // Clamped to 0..1: 1.5 becomes 1.
    m_alphaThreshold = std::min(1.0f, std::max(0.0f, threshold));
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

} // namespace eng
