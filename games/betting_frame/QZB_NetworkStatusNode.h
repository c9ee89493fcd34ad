#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace eng {
class Label;
}

namespace ns_bgame_qz_game {

// The betting screens' signal icon: the game server's delay in milliseconds and three bars
// coloured by its quality, on the Wi-Fi or the mobile icon; every fifth delay goes to the
// tracking log.
class QZB_NetworkStatusNode : public eng::Node {
public:
    enum Kind { kWifi = 1, kMobile = 2 };
    enum Level { kGood = 0, kFair = 1, kPoor = 2, kNoNetwork = 3 };
    static constexpr int kMaxDelay = 999;
    static constexpr std::size_t kSamplesPerLog = 5;

    QZB_NetworkStatusNode();
    static QZB_NetworkStatusNode* create();

    void onEnter() override;
    void UpdateDelayTime(int ms);

    int GetKind() const { return m_iKind; }
    const std::vector<int32_t>& GetSamples() const { return m_vcDelay; }
    eng::Node* GetWifiBars() const { return m_pWifiBars; }
    eng::Node* GetMobileBars() const { return m_pMobileBars; }
    eng::Label* GetDelayLabel() const { return m_pDelayLabel; }

private:
    void LogSamples();
    int ShowNetworkKind();
    void PaintBars(eng::Node* bars, int level);

    eng::Node* m_pMobileBars = nullptr;
    eng::Node* m_pWifiBars = nullptr;
    eng::Label* m_pDelayLabel = nullptr;
    int m_iKind = kWifi;
    std::vector<int32_t> m_vcDelay;
};

} // namespace ns_bgame_qz_game
