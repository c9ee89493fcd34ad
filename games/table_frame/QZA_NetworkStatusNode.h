#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace eng {
class Label;
}

// The top bar's signal icon: three bars coloured by the measured delay, a Wi-Fi or a mobile
// icon set by the kind of network, the delay in milliseconds, and a behaviour log of the
// delays of every five measurements.
class QZA_NetworkStatusNode : public eng::Node {
public:
    enum Kind { KIND_MOBILE = 1, KIND_WIFI = 2 };
    enum Level { LEVEL_GOOD = 0, LEVEL_FAIR = 1, LEVEL_POOR = 2, LEVEL_NONE = 3 };
    enum Colour { COLOUR_GREEN = 0, COLOUR_ORANGE = 1, COLOUR_RED = 2, COLOUR_GREY = 3 };
    static constexpr int kMaxDelay = 999;
    static constexpr std::size_t kSamplesPerLog = 5;

    QZA_NetworkStatusNode();
    static QZA_NetworkStatusNode* create();

    void onEnter() override;
    void onExit() override;
    void UpdateDelayTime(int ms);

    // Level of a delay (already capped) with a network.
    static int LevelOfDelay(int ms);
    static const eng::Color3B& GetColour(int colour);
    int GetKind() const { return m_iKind; }
    const std::vector<int32_t>& GetSamples() const { return m_vcDelay; }
    eng::Node* GetWifiNode() const { return m_pWifiNode; }
    eng::Node* GetMobileNode() const { return m_pMobileNode; }
    eng::Label* GetDelayLabel() const { return m_pDelayLabel; }

private:
    void SendDelayLog();
    void ColourBars(eng::Node* icons, int level);

    eng::Node* m_pWifiNode = nullptr;
    eng::Node* m_pMobileNode = nullptr;
    eng::Label* m_pDelayLabel = nullptr;
    int m_iKind = KIND_MOBILE;
    std::vector<int32_t> m_vcDelay;
};
