#pragma once

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace ns_ludo {

// The bar shown while the local player is on auto play; a tap anywhere on it turns it off.
class Ludo_Auto : public BaseView {
public:
    static Ludo_Auto* create();
    Ludo_Auto();
    ~Ludo_Auto() override;

    void Init(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void OnClickCancelAuto(eng::Ref* sender);

    eng::Node* GetMask() const { return m_pMask; }

private:
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Node* m_pMask = nullptr;
    bool m_bLoaded = false;
};

} // namespace ns_ludo
