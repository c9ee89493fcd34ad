#pragma once

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace ns_vudu_plus {

// The dimmed cover shown while the server plays for the own seat; a tap anywhere ends it.
class VuduPlus_AutoLayer : public BasePopView {
public:
    static constexpr const char* kName = "VuduPlus_AutoLayer";

    VuduPlus_AutoLayer();
    static VuduPlus_AutoLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "VuduPlus_AutoLayer"; }

    void OnClickMask(eng::Ref* sender);

private:
    QZIGameCallBack* m_pCallBack = nullptr;
};

} // namespace ns_vudu_plus
