#pragma once

#include "engine/base/Types.h"
#include "scene/BaseView.h"

namespace eng {
class Sprite;
}

namespace ns_bgame_qz_game {

class QZBIGameCallBack;
class QZB_NetworkStatusNode;

// The top layer of a betting game's screen: the network status node in the top-right corner.
class QZB_GameTopLayer : public BaseView {
public:
    static constexpr float kNodeScale = 0.7f;

    QZB_GameTopLayer();
    ~QZB_GameTopLayer() override;
    static QZB_GameTopLayer* create();
    // The top layer in use, a new one when there is none.
    static QZB_GameTopLayer* sharedAGameTopLayer();
    const char* GetLogClassName() const override { return "QZB_GameTopLayer"; }

    void initAGameTopLayer(QZBIGameCallBack* owner) { m_pOwner = owner; }
    void onEnter() override;
    void onExit() override;
    void OnTimer(int) override {}

    void ShowNetNode(bool show);
    void UpdateNetDelay(int ms);
    void SetNetNodePosition(eng::Vec2 pos);
    QZB_NetworkStatusNode* GetNetNode() const { return m_pNetNode; }
    void SetHideNetNode(bool hide) { m_bHideNetNode = hide; }
    eng::Sprite* GetHolder() const { return m_pHolder; }

private:
    QZBIGameCallBack* m_pOwner = nullptr;
    eng::Sprite* m_pHolder = nullptr;
    QZB_NetworkStatusNode* m_pNetNode = nullptr;
    bool m_bHideNetNode = false;
};

extern QZB_GameTopLayer* g_pBGameTopLayer;

} // namespace ns_bgame_qz_game
