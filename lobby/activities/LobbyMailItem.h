#pragma once

#include <functional>

#include "backend/UserInfoRecords.h"
#include "engine/ui/Layout.h"

class QZ_CommonRedPoint;

namespace eng {
class Label;
class Ref;
class Sprite;
} // namespace eng

// One row of the mailbox's list: a copy of its mail, its index, its red dot and its look.
class LobbyMailItem : public eng::ui::Layout {
public:
    static constexpr const char* kLayout = "interfaces/LobbyMailItem.csb";
    static constexpr float kWidth = 340;
    static constexpr float kHeight = 91;

    static LobbyMailItem* create();

    void onEnter() override;
    void OnClickItem(eng::Ref* sender);
    // The server time `now` decides whether an attachment is still to collect.
    void SetInfo(const LobbyMailInfo& mail, int now);
    void ShowRedPoint(bool show);
    void SetSelected(bool selected, int now);

    bool IsRedPointShown() const { return m_pRedPoint != nullptr; }
    eng::Label* GetTitleLabel() const { return m_pTitle; }
    eng::Label* GetTimeLabel() const { return m_pTime; }

    LobbyMailInfo m_stMailInfo;
    int m_iIndex = 0;
    std::function<void(LobbyMailItem*)> m_clickCallback;

private:
    void Build();
    void ApplyInfo(int now);
    void SetPicture(eng::Sprite* sprite, const char* file);

    bool m_bBuilt = false;
    bool m_bHasInfo = false;
    int m_iInfoTime = 0;
    QZ_CommonRedPoint* m_pRedPoint = nullptr;
    eng::Node* m_pRoot = nullptr;
    eng::Sprite* m_pBackground = nullptr;
    eng::Sprite* m_pIcon = nullptr;
    eng::Sprite* m_pAttachment = nullptr;
    eng::Label* m_pTitle = nullptr;
    eng::Label* m_pTime = nullptr;
};

// Mail rules shared by the mailbox and its rows.
namespace LobbyMail {
bool HasAttachment(const LobbyMailInfo& mail);
// As the content shows it: an expiry above 0 that now has reached.
bool IsExpired(const LobbyMailInfo& mail, int now);
// As sorted and deleted: now later than the expiry (an expiry of 0 is past).
bool ExpiryPassed(const LobbyMailInfo& mail, int now);
// As the collect button takes it: an expiry before now, or none at all (0), refuses the collect.
bool IsPastCollecting(const LobbyMailInfo& mail, int now);
// Whether a row keeps its red dot: unread, or an attachment still to collect before its expiry.
bool NeedsRedPoint(const LobbyMailInfo& mail, int now);
long long IdOf(const LobbyMailInfo& mail);
// The list order at server time `now`: true when a comes first.
bool SortUserMailInfo(const LobbyMailInfo& a, const LobbyMailInfo& b, int now);
} // namespace LobbyMail
