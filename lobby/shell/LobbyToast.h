#pragma once

#include <string>

namespace eng {
class Node;
}

// The transient text bubble in the middle of the screen: it rises, stays 2 seconds and goes.
// A plain singleton owning one root node on the game scene; every call builds its own bubble.
class LobbyToast {
public:
    static constexpr int kZOrder = 5000;
    static constexpr const char* kBubbleFrame = "common_tip_bg.png";

    static LobbyToast* getInstance();
    static void destroyInstance();

    virtual void onEnter();
    virtual void onExit();
    virtual void FormatLog(const std::string& text);
    virtual ~LobbyToast();

    // The integer is accepted and ignored.
    void show(const std::string& text, int kind = 0);

    eng::Node* GetRootNode() const { return m_pRoot; }
    const std::string& GetLastText() const { return m_strLastText; }

    static LobbyToast* m_sharedLobbyToast;

private:
    LobbyToast() = default;
    void initBaseInfo();
    // Puts the root back on the current game scene when it is not there.
    void AttachRoot();

    eng::Node* m_pRoot = nullptr;
    std::string m_strLastText;
};
