#pragma once

#include <string>

#include "engine/2d/Node.h"

struct LobbyBulletinItem;
class QZ_CommonRedPoint;

// One title row of the bulletin window: the title's lines in their off and on colours, the
// selection picture, a separator line and the bulletin's red dot (its id plus 1000).
class QZ_SingleBullItem : public eng::Node {
public:
    static constexpr const char* kLayout = "interfaces/LobbySingleItem.csb";
    static constexpr const char* kFont = "images/lobby_font/Vexa_game_fnt_05.fnt";
    static constexpr float kWidth = 352;
    static constexpr float kHeight = 134;
    static constexpr float kLineStep = 35;
    static constexpr int kRedPointBase = 1000;

    // `bulletin` stays owned by the window and outlives the row.
    QZ_SingleBullItem(LobbyBulletinItem* bulletin, bool showLine, bool showRedPoint);

    void onEnter() override;
    void onExit() override;
    void DrawView();
    void setTextStr();
    void SetSelected(bool selected, bool force);
    void SetShowRedPoint(bool show, bool force);

    int GetBulletinID() const { return m_iBulletinID; }
    bool IsSelected() const { return m_bSelected; }
    bool IsShowRedPoint() const { return m_bShowRedPoint; }
    QZ_CommonRedPoint* GetRedPoint() const { return m_pRedPoint; }

private:
    void FillLines(eng::Node* holder, bool on);

    LobbyBulletinItem* m_pBulletin = nullptr;
    int m_iBulletinID = 0;
    bool m_bShowLine = false;
    bool m_bShowRedPoint = false;
    bool m_bSelected = false;
    bool m_bDrawn = false;
    eng::Node* m_pImgTitle = nullptr;
    eng::Node* m_pNodeOff = nullptr;
    eng::Node* m_pNodeOn = nullptr;
    eng::Node* m_pImgOn = nullptr;
    eng::Node* m_pRedPointNode = nullptr;
    QZ_CommonRedPoint* m_pRedPoint = nullptr;
};
