#pragma once

#include "engine/2d/Node.h"

namespace eng {

// Clips its children to a stencil node. Nothing is clipped headless: the stencil and the
// settings are kept, and hit tests of the children do not look at them.
class ClippingNode : public Node {
public:
    // Without a stencil (allowed: then nothing would be shown in a real renderer).
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ~ClippingNode() override;
    bool init() override;
    virtual bool init(Node* stencil);

    // Retained. The stencil is not a child: it enters and exits with this node.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    bool hasContent() const { return !getChildren().empty(); }

    // Shows the children outside the stencil instead of inside.
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // Stencil pixels with alpha above this count (1 = every pixel of the stencil's shape).
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
};

} // namespace eng
