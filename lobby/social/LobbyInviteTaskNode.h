/*
 * Declares a task row that its owner fills through UpdateInfo, before or after it enters the
 * scene, and listens to through the two callbacks.
 */
#pragma once

#include <functional>

#include "backend/UserInfoRecords.h"
#include "engine/ui/Layout.h"

class VexaProgressBar;

namespace eng {
class Label;
class Ref;
} // namespace eng

// One row of the invitation tasks: title, progress bar, reward, and an Invite or Collect
// button, or the done mark once collected.
class LobbyInviteTaskNode : public eng::ui::Layout {
public:
    // Button, done mark and finger are found again by these names when they are removed, so each
    // name must match the one set at creation.
    static constexpr const char* kButtonName = "pBtnCollect";
    static constexpr const char* kDoneName = "pSprComplete";
    static constexpr const char* kFingerName = "FingerAni";

    using CollectCallback = std::function<void(int taskId)>;
    using InviteCallback = std::function<void()>;

    static LobbyInviteTaskNode* create();

    void onEnter() override;
    void onExit() override;

    void UpdateInfo(const InvitationActTaskClient& task);
    void UpdateState(int state);
    void OnClickCollect(eng::Ref* sender);
    void OnClickInvite(eng::Ref* sender);

    const InvitationActTaskClient& GetTask() const { return m_stTask; }
    eng::Label* GetTitle() const { return m_pTitle; }
    VexaProgressBar* GetProgressBar() const { return m_pProgress; }

    // Either callback may stay empty; a press then has no further effect.
    CollectCallback m_collectCallback;
    InviteCallback m_inviteCallback;

private:
    void Build();
    void ShowReward();
    void ShowDone();
    void ShowButton(bool collect, bool finger);

    InvitationActTaskClient m_stTask;
    // Null until Build has run; afterwards the row holds both widgets as its children, so these
    // pointers do not own them.
    eng::Label* m_pTitle = nullptr;
    VexaProgressBar* m_pProgress = nullptr;
    bool m_bBuilt = false;
    // Tells Build that m_stTask holds a real task to show.
    bool m_bFilled = false;
};
