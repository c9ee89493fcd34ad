/*
 * Ties the shared edit window to the nickname message and its record size, and declares the hooks
 * for storing and logging.
 */
#pragma once

#include "lobby/profile/LobbyPersonEditWin.h"

// Changes the nickname (web message 71).
class LobbyPersonNameWin : public LobbyPersonEditWin {
public:
    static constexpr int kNameMsg = 71;
    static constexpr int kNameSize = 212;

    LobbyPersonNameWin();
    static LobbyPersonNameWin* create();

protected:
    void SaveToModel(const std::string& text) override;
    void OnEntered() override;
    void OnReplyArrived() override;
};
