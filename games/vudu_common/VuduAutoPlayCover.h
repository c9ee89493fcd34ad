#pragma once

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace ns_vudu_common {

// The cover shown while the own seat plays automatically; a tap anywhere ends it.
class VuduAutoPlayCover : public BasePopView {
public:
    // name: the cover's node name; splashOnEveryEnter: the dim splash also goes up again when a
    // built cover enters once more.
    VuduAutoPlayCover(const char* name, bool splashOnEveryEnter);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;

    void OnClickMask(eng::Ref* sender);

private:
    const char* m_szName;
    bool m_bSplashOnEveryEnter;
    QZIGameCallBack* m_pCallBack = nullptr;
};

} // namespace ns_vudu_common
