/*
 * Ties the shared edit window to the status message and its record size, and declares the hooks
 * that store the text and log the outcome.
 */
#pragma once

#include "lobby/profile/LobbyPersonEditWin.h"

// Changes the status text (web message 83).
class LobbyPersonStateWin : public LobbyPersonEditWin {
public:
    static constexpr int kStatusMsg = 83;
    static constexpr int kStatusSize = 308;

    LobbyPersonStateWin();
    static LobbyPersonStateWin* create();

protected:
    void SaveToModel(const std::string& text) override;
    void OnTransportFailure() override;
    void OnSaved() override;
    void OnCloseClicked() override;
};
