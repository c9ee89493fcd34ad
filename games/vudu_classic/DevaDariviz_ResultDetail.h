#pragma once

#include <string>

#include "scene/BaseView.h"

namespace eng::ui {
class Layout;
}

namespace ns_vudu_classic {

// Every player of the finished online match in one table: avatar, name, coin change, hand
// score and the cards left, the own row marked; a victory and a defeat look.
class DevaDariviz_ResultDetail : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_ResultDetail.csb";

    DevaDariviz_ResultDetail();
    static DevaDariviz_ResultDetail* create();

    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "DevaDariviz_ResultDetail"; }

    void showResult(bool win);
    void onBtnClickClose(eng::Ref* sender);
    void showRank();
    void showEnterAni();

    // The panel holding the rows, or null.
    eng::Node* GetPanel() const;
    eng::ui::Layout* GetMask() const { return m_pMaskLayer; }

private:
    void loadRes();
    void initMaskLayer();

    eng::ui::Layout* m_pMaskLayer = nullptr;
    bool m_bWin = false;
};

} // namespace ns_vudu_classic
