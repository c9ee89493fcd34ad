#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/BaseView.h"

namespace eng {
class Ref;
namespace ui {
class ListView;
class Text;
} // namespace ui
} // namespace eng

// Diagnostic screen: every 3 seconds it times a blocking request to the back end's health
// check and lists each time with the count, the fastest, the slowest and the average. The
// second mode times chained web requests instead. Nothing in the app opens it.
class VexaNetTestLayer : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/NetTestlayer.csb";
    static constexpr const char* kHealthPath = "/actuator/health";
    // Address of the back end whose health is checked ("server.conf"); the web API address
    // when the key is missing.
    static constexpr const char* kHealthUrlKey = "health_url";
    static constexpr int kTestTimer = 100;
    static constexpr float kTestInterval = 3.0f;
    static constexpr int kNoMinimum = 9999999;
    static constexpr int kModeHealth = 0;
    static constexpr int kModeWeb = 1;
    static constexpr int kMsgGameConf = 1;
    static constexpr int kMsgGuestLogin = 4;
    static constexpr int kMsgRealLogin = 6;
    static constexpr int kHeadSize = 148;

    VexaNetTestLayer();
    ~VexaNetTestLayer() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void FormatLog(const std::string& text) override;
    using BaseView::FormatLog;
    const char* GetLogClassName() const override { return "VexaNetTestLayer"; }

    void Reset();
    void TestLogin();
    void StartMode(int mode);
    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgId, int code) override;

    // The address timed by the health-check mode.
    std::string HealthUrl() const;

    int GetMode() const { return m_iMode; }
    int GetSent() const { return m_iSent; }
    int GetMin() const { return m_iMin; }
    int GetMax() const { return m_iMax; }
    int64_t GetTotal() const { return m_lTotal; }
    const std::vector<int>& GetSamples() const { return m_vcSamples; }

private:
    void ClearStatistics();
    void AddRow(const std::string& text, bool response);
    // Counts a measured time (from the second request on) and refreshes the figures.
    void CountResponse(int milliseconds, const std::string& row);
    void RefreshTexts();
    void SendTimedRequest(int msgId);
    void HandleGuestLogin(char* reply, int length);
    static int64_t NowMicros();

    eng::ui::Text* m_pTxtType = nullptr;
    eng::ui::Text* m_pTxtMin = nullptr;
    eng::ui::Text* m_pTxtMax = nullptr;
    eng::ui::Text* m_pTxtAverage = nullptr;
    eng::ui::Text* m_pTxtSend = nullptr;
    eng::ui::Text* m_pTxtReceived = nullptr;
    eng::ui::ListView* m_pList = nullptr;
    std::string m_strHealthUrl;
    int64_t m_lStartTime = 0;
    int m_iMode = kModeHealth;
    int m_iSent = 0;
    int m_iMin = kNoMinimum;
    int m_iMax = 0;
    int64_t m_lTotal = 0;
    std::vector<int> m_vcSamples;
};
