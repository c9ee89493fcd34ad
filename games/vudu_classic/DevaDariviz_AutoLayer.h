#pragma once

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace ns_vudu_classic {

// The mask shown while the own seat plays automatically; a click anywhere ends it.
class DevaDariviz_AutoLayer : public BasePopView {
public:
    static constexpr const char* kName = "DevaDariviz_AutoLayer";

    DevaDariviz_AutoLayer();
    static DevaDariviz_AutoLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_AutoLayer"; }

    void OnClickMask(eng::Ref* sender);

private:
    QZIGameCallBack* m_pCallBack = nullptr;
};

} // namespace ns_vudu_classic
