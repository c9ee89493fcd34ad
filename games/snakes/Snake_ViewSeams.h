#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

class QZIGameCallBack;
struct QZA_PlayerNode;

namespace ns_snake_chess {

class Snake_GameCallBack;

// The snakes screens around the board (seat panels, search screen, top layer, result screen,
// word tips, tip bubbles, player details) as the game view uses them. Their own folder fills
// `Snake_ViewSeams`; a screen without its creator is left out and every step using it skipped.

class Snake_PlayerPanel : public eng::Node {
public:
    virtual void initPlayerInfo(int seat, int mode, QZIGameCallBack* frame, Snake_GameCallBack* game) = 0;
    virtual void SetPlayer(QZA_PlayerNode* player) = 0;
    virtual void SetSendCardTime(float total, float left, float autoDelay) = 0;
    virtual void ShowGameTips() = 0;
    virtual void HideGameTips() = 0;
    virtual void ShowTuoGuan(bool on) = 0;
    virtual void UpdateMoney(int64_t coins, int kind) = 0;
    virtual void AddRpAction(int64_t total, int added) = 0;
    virtual void ShowLight() = 0;
    virtual eng::Vec2 GetRPPosition() = 0;
    virtual void StopProgress() = 0;
    virtual void ShowWatch(bool on) = 0;
};

class Snake_SearchScreen : public eng::Node {
public:
    virtual void initGameResult(Snake_GameCallBack* game) = 0;
    virtual void AddPlayer(int seat) = 0;
    virtual void RemovePlayer() = 0;
    virtual void ShowChess() = 0;
};

class Snake_TopLayerSeam : public eng::Node {
public:
    virtual void ShowWaitIntoIcon(int seat, bool show) = 0;
    virtual void ShowMyselfTuoGuan(bool on) = 0;
    virtual void OneGameReset() = 0;
    virtual void ShowChatText(int seat, const std::string& text, int kind, float seconds, bool own) = 0;
};

class Snake_ResultScreen : public eng::Node {
public:
    virtual void initGameResult(QZIGameCallBack* frame) = 0;
    virtual void PlayerLeave(int seat) = 0;
    virtual void PlayerContinue(int seat, int kind) = 0;
};

struct Snake_ViewSeams {
    std::function<Snake_PlayerPanel*()> createPlayerPanel;
    std::function<Snake_SearchScreen*()> createSearchScreen;
    std::function<Snake_TopLayerSeam*()> createTopLayer;
    std::function<Snake_ResultScreen*()> createResultScreen;
    // A speech bubble of a text (direction, font size, width).
    std::function<eng::Node*(const std::string& text, int direction, int fontSize, int width)> createTipsNode;
    // Word tips: a kind (1 or 2) or a text with its type, on the view for some seconds.
    std::function<void(int kind, eng::Node* view, float seconds)> showWordTips2;
    std::function<void(const std::string& text, int type, eng::Node* view, float seconds)> showWordTips;
    std::function<void(QZA_PlayerNode* player, eng::Node* view, QZIGameCallBack* frame, int seat,
                       const eng::Vec2& at, bool flag)>
        showPlayerDetails;
    std::function<void()> closePlayerDetails;

    static Snake_ViewSeams& Get()
    {
        static Snake_ViewSeams seams;
        return seams;
    }
};

} // namespace ns_snake_chess
