#pragma once

#include <cstdint>

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng {
class ProgressTimer;
}

namespace ns_ludo {

// The detail panel of another player: name, masked id and the six face props that can be
// thrown at that seat, each cooling down for a second after a throw.
class Ludo_PlayerDetail : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_PlayerDetail.csb";
    static constexpr const char* kName = "LUDO_PLAYER_DETAIL";
    static constexpr int kZOrder = 5;
    static constexpr int kProps = 6;
    static constexpr float kCoolDown = 1.0f;

    explicit Ludo_PlayerDetail(int seat);
    ~Ludo_PlayerDetail() override;
    static Ludo_PlayerDetail* create(int seat);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_PlayerDetail"; }

    void OnClickHide(eng::Ref* sender);
    void OnClickFace(eng::Ref* sender, int prop);
    void OneGameReset() {}

    // The ring of a prop number, null outside 0-5 or when its slot has no entry.
    eng::ProgressTimer* GetRing(int prop) const;
    // "ID:" and the id with its characters 3 to 6 masked.
    static std::string MaskedId(int userId);

private:
    void BindProps(eng::Node* detail);

    QZIGameCallBack* m_pCallBack = nullptr;
    int32_t m_iSeat = 0;
    eng::ProgressTimer* m_pRing[kProps] = {};
};

} // namespace ns_ludo
