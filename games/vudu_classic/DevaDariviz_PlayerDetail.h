#pragma once

#include <string>

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng {
class ProgressTimer;
}

namespace ns_vudu_classic {

// The profile pop-up of a seated player, with the face props that can be thrown at another
// player's seat; each prop cools down for a second after a throw.
class DevaDariviz_PlayerDetail : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_PlayerDetail.csb";
    static constexpr const char* kSheet = "images/lobby_profile.plist";
    static constexpr int kPropCount = 6;

    explicit DevaDariviz_PlayerDetail(int clientSeat);
    static DevaDariviz_PlayerDetail* create(int clientSeat);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_PlayerDetail"; }
    void OnClickFace(eng::Ref* sender, int propId);
    void OneGameReset() {}

    // "ID:" and the id with its third to sixth digits masked.
    static std::string MaskedId(int userId);
    // Whole percent of wins, "0%" without games.
    static std::string WinRate(int wins, int games);

    eng::ProgressTimer* GetCoolDown(int item) const;
    // A named node of the layout, found anywhere below the root.
    eng::Node* FindNode(const std::string& name) const;

private:
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ProgressTimer* m_pCoolDown[kPropCount] = {};
    int32_t m_iClientSeat = 0;
};

} // namespace ns_vudu_classic
