#pragma once

#include <cstdint>
#include <string>

#include "scene/BaseView.h"

class QZIGameCallBack;
class QZA_TableInfo;

namespace eng {
class ProgressTimer;
}

namespace ns_vudu_common {

// The profile pop-up of a seated player built from "csb/VuduC_PlayerDetail.csb", with the face
// props that can be thrown at another player's seat; each prop cools down for a second after a throw.
class VuduPlayerDetailWindow : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_PlayerDetail.csb";
    static constexpr const char* kSheet = "images/lobby_profile.plist";
    static constexpr int kPropCount = 6;

    explicit VuduPlayerDetailWindow(int clientSeat);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void OnClickFace(eng::Ref* sender, int propId);
    void OneGameReset() {}

    // Whole percent of wins, "0%" without games.
    static std::string WinRate(int wins, int games);

    eng::ProgressTimer* GetCoolDown(int item) const;
    // A named node of the layout, found anywhere below the root.
    eng::Node* FindNode(const std::string& name) const;

protected:
    // The table whose player record and face props are shown.
    virtual QZA_TableInfo* Table() const;
    // The text of "txtID" for a user id.
    virtual std::string IdText(int userId) const = 0;

private:
    void ShowPlayer(QZA_TableInfo* table);
    void BindProps(const QZA_TableInfo* table);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ProgressTimer* m_pCoolDown[kPropCount] = {};
    int32_t m_iClientSeat = 0;
};

} // namespace ns_vudu_common
