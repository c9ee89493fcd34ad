#pragma once

#include <string>

#include "framework/TKGameScene.h"

// A minimal scene base with a root node.
class BaseScene : public TKGameScene {
public:
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual void setRootNode(eng::Node* node) { m_pRootNode = node; }
    virtual eng::Node* getRootNode() { return m_pRootNode; }
    virtual void FormatLog(const std::string& text);

private:
    eng::Node* m_pRootNode = nullptr;
};
