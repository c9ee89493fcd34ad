#pragma once

#include <string>

#include "engine/base/Ref.h"

class IVacView;

// The texts of the last Google Play purchase, as the Java side returned them.
struct GoogleDataRes {
    std::string strSdkOrder;
    std::string strVacData;
    std::string strVacExtra;
};

// Carries one purchase through Google Play: creates the order (web message 15), launches the
// Java purchase, forwards the purchase texts for checking (web message 16, one retry after
// 3 s), finishes or gives up the platform purchase and reports to the purchase window through
// the OS bridge. Purchase texts count only while the attempt waits for them.
class QZGooglePay : public eng::Ref {
public:
    static constexpr int kOrderMsg = 15;
    static constexpr int kCheckMsg = 16;
    static constexpr int kHeadSize = 148;
    static constexpr int kOrderSize = 244;
    static constexpr int kOrderReplySize = 1024;
    static constexpr int kCheckSize = 2772;
    static constexpr int kCheckReplySize = 10240;
    static constexpr int kGooglePayType = 1;
    static constexpr int kCheckTimeOutSeconds = 30;
    static constexpr float kRetrySeconds = 3.0f;
    // Check answers: accepted, and given up at once; anything else is tried once more.
    static constexpr int kCheckAccepted = 0;
    static constexpr int kCheckGiveUp = 2;
    // Widths of the texts in web message 16 (a zero follows each).
    static constexpr std::size_t kSdkOrderWidth = 64;
    static constexpr std::size_t kVacDataWidth = 2048;
    static constexpr std::size_t kVacExtraWidth = 512;

    enum class Stage { Idle, WaitingData, Checking, RetryPending };

    static QZGooglePay* shareGooglePay();
    // Drops the driver (tests; the app keeps it to the end).
    static void destroyInstance();

    // True when the platform purchase was launched; false when the order was refused or failed
    // (the web API client has shown its box).
    bool StartRecharge(int itemId, const char* chargeId, const char* priceText, IVacView* delegate);
    // Stores the texts that are present (empty ones keep their old value) while the attempt
    // waits for them.
    void SetGoogleDataRes(const std::string& first, const std::string& second, const std::string& third);
    void SendGoogleData(bool retried);
    void OnTimerRetrySendGoogleData(float);
    // Ends the attempt without a check (the platform reported a failure): later purchase data
    // and a pending retry are dropped.
    void EndAttempt();

    Stage GetStage() const { return m_eStage; }
    const std::string& GetOrderId() const { return m_strOrderId; }

    static GoogleDataRes m_GoogleDataRes;

private:
    QZGooglePay() = default;
    // The record of web message 16 from the stored texts.
    static std::string BuildCheckRecord();
    void CheckPurchase(bool retried);
    void Report(int result, const char* order, const char* reason);
    // The purchase window while it is still the bridge's purchase delegate; null once it left.
    IVacView* AttachedDelegate() const;
    static void CloseGoogleVac(const std::string& how);

    Stage m_eStage = Stage::Idle;
    std::string m_strOrderId;
    IVacView* m_pDelegate = nullptr;
};
