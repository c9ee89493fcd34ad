#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Node.h"
#include "games/battle_ship/BattleChip.h"
#include "games/battle_ship/Chip_Messages.h"

namespace eng {
class Touch;
class Event;
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

namespace ns_battle_ship {

class Chip_MapTitle;
class Chip_MapCell;
class Chip_Chess;
class Chip_TableInfo;

// What the boards ask of the game view: the requests, the projectile flights, the numbered
// timers, the seat panels and the tip bubbles. The game view implements it.
class Chip_GameMapCallBack {
public:
    virtual void SendBoomChip(int, int) {}
    virtual void SendMoveChip(int, int, int) {}
    virtual void SendAllChip() {}
    // Flies a weapon from `from` to `to` (world); its flight time in seconds.
    virtual float ShowFlyProp(const eng::Vec2&, const eng::Vec2&, int, float) { return 0; }
    virtual void SetTimer(int, float, int) {}
    virtual void KillTimer(int) {}
    virtual void KillAllTimer() {}
    // The world position of a seat panel's head, and its pulse.
    virtual eng::Vec2 GetSeatPosition(int) { return eng::Vec2(); }
    virtual void ActionHead(int) {}
    virtual void onTouchBtn(eng::Ref*) {}
    // A tip bubble with text `line` of game 103: the weapon tips (kind 0, the weapon in
    // `weapon`) and the refused rotation (kind 1). Null while there is no bubble.
    virtual eng::Node* CreateBoardTip(int, int, int) { return nullptr; }
    // Removes the guides the view draws on its top layer.
    virtual void CloseAllGuide() {}

protected:
    ~Chip_GameMapCallBack() = default;
};

// Both boards of a match: the own board (1, "Panel_1") and the enemy board (0, "Panel_0"),
// their cells, ships, weapons and the bottom bar; placement of the own fleet and playback of
// the attacks. It asks the view to send and never talks to the server itself.
class Chip_GameMap : public eng::Node {
public:
    static constexpr const char* kLayout = "Chip_MapNode.csb";
    static constexpr const char* kBottomLayout = "Chip_TopBottomBtn.csb";
    static constexpr int kPropIconTag = 555;
    static constexpr int kTapMilliseconds = 149;
    enum TimerId { TIMER_PROP_NUM = 801, TIMER_TITLE = 802, TIMER_SINK_SOUND = 803, TIMER_BOX_SOUND = 804 };
    // Draws of the random layout for one ship before every (cell, rotation) is scanned.
    static constexpr int kRandomDraws = 1000;

    static Chip_GameMap* create();
    Chip_GameMap();

    bool init() override;
    void onEnter() override;
    void SetTarget(Chip_GameMapCallBack* view);
    // Back to the boards as built: no ships, weapon icons, marks, aim, guides, tips, title or
    // pending actions, the bottom bar and the panels' lights as they came; the squares are kept.
    void ResetBoards();
    // Parked: back as built (ResetBoards), hidden, its touches off and every node of it held still
    // (as a removal holds it), kept on the view for the next match; unparked, it plays on from
    // there as boards put up again. A parked board that enters the scene again stays still.
    void Park(bool park);
    bool IsParked() const { return m_bParked; }

    // Board geometry.
    eng::Vec2 getChessPos(int mapIndex);
    eng::Vec2 getChessGlobalPos(int mapIndex, int board);
    const eng::Size& GetCellPitch() const { return m_CellPitch; }
    static void ForgetMarkers();

    void ShowNowPlayerMap(int seat);
    void ShowMapCellNull(int board, int mapIndex);
    void ShowMapCellFire(int board, int mapIndex);
    void ShowMapWaring(int board, int mapIndex);
    void ShowMapSNull(int board, int mapIndex);
    void ResetMapCell();
    void ShowBottomBtn(bool show);
    void SetBaseNum(const std::string& text);
    void SetTimer(int id, float seconds, int repeat);
    void KillTimer(int id);
    void KillAllTimer();
    void OnTimer(int id);
    void PrintChess(const char* label, int board);
    void CancelAllTouch(bool unused);
    void CreateMap() { CancelAllTouch(false); }
    void ClearSelectMap();

    // Placement.
    void AddOneChip(const ChipInfo& chip);
    void AddOneChip(int firstIndex, int id, int rotation);
    bool CheckLegitimate(const BattleChip& chip, int firstIndex, int rotation, int board);
    bool CheckLegitimate(int id, int firstIndex, int rotation, int board);
    bool CheckLegitimate2(int id, int& firstIndex, int& rotation, int board);
    void GenIntMap(int board);
    void SetChipRotate(int id, int rotation);
    // Lays the fleet out at random; false (the previous fleet kept, nothing sent) when a ship
    // fits nowhere.
    bool RandAllChip();
    void HideAllRoteteBtn();
    void RemoveAllChess();
    // A faded, blinking copy of a ship on the own board ("pCopyChip"), in no list and no fleet.
    void AddOneCopyChip(int firstIndex, int id, int rotation);

    // Weapons and attacks.
    void SelectProp(int prop);
    void UpdatePropNum();
    void ShowMiaoZhun(const int* list, int board);
    void AutoSendCard();
    float ShowBoomEnemy(int weapon, int mapIndex, const int* results, const std::vector<ChipInfo>& sunk);
    void ShowSinkChip(const ChipInfo& chip, float delay);
    Chip_Chess* AddOneOtherChip(const ChipInfo& chip, float delay, bool animate);
    void ShowAllOtherChip(const std::vector<ChipInfo>& chips);
    void ShowBoomProp(const eng::Vec2& start, const eng::Vec2& end, int type, float delay);
    void AddOneProp(const PropInfo& prop);
    bool MoveSelectEnemyMapEnd(int mapIndex);
    // Whether the selected weapon may be fired at a square of the enemy board: the plain shot at an
    // unopened square, the missile (from square 11) and the radar (squares 11..58) while one of
    // their squares is unopened.
    bool CheckMapIndex(int mapIndex);
    // The view's projectile flight; 0 without a view.
    float ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay);
    // A board restored from the re-login record: the cell codes of the board of client seat
    // `board` (0 the opponent's, 1 the own).
    void ShowRejoinBoard(int board, const uint8_t (&codes)[kMapCells]);
    // The aim square of a weapon for a touched square: radar column 1..8, row 1..5; missile
    // column 1..9, row 1..6; the plain shot keeps it.
    static int ClampAim(int weapon, int mapIndex);

    // The fleet title over the boards: replaced with a new one for the own fleet, redrawn.
    void AddTitleStatusNode();
    void UpdateMiniChip();
    Chip_MapTitle* GetTitle() const { return m_pTitle; }

    // The one-time hints: move and turn a ship, the first shot, the missile and radar aim, and
    // another shot after a hit. Each is limited by a stored key (the move hint by the table).
    static constexpr const char* kGuideNode = "pGuideNode";
    static constexpr const char* kHitGuideNode = "pGuideNode1";
    static constexpr const char* kGuideHand = "guide_hand";
    static constexpr const char* kHandLayout = "Battlechip_HandNode.csb";
    void HideAllGuide();
    void ShowSelfGuide(int step);
    void ShowBoomGuide(int arg);
    void ShowBoomGuide2(int kind);
    void ShowBoomOtherChipGuide();

    Chip_MapCell* GetCell(int board, int mapIndex) const;
    eng::Node* GetPanel(int board) const { return board == 1 ? m_pSelfPanel : board == 0 ? m_pOtherPanel : nullptr; }
    eng::Node* GetEffectsNode() const { return m_pEffects; }
    const std::vector<Chip_Chess*>& GetSelfChess() const { return m_vcSelfChess; }
    const std::vector<Chip_Chess*>& GetOtherChess() const { return m_vcOtherChess; }
    int GetSelectBoomType() const { return m_iNowSelectBoomType; }
    int GetSelectIndex() const { return m_iSelectIndex; }
    eng::ui::Button* GetWeaponButton(int weapon) const;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

protected:
    Chip_TableInfo* Table() const;

private:
    void BuildBottomBar();
    void BuildWeaponButton(eng::ui::Button* button, const char* picture, const eng::Vec2& offset, bool sized,
                           eng::Node** holders, eng::Node** icons);
    void BuildCells(eng::Node* panel, int board);
    void RecordBuilt();
    void DropAdded(eng::Node* parent);
    static void HoldStill(eng::Node* node, bool still);
    void HoldBoardsStill(bool still);
    void ShowPanelLight(eng::Node* panel, bool light, bool mask);
    Chip_Chess* FindSelfChess(int id) const;
    Chip_MapCell* CellUnder(int board, const eng::Vec2& panelPoint) const;
    void ShowZeroOwnCells();
    // Placement steps.
    void PlaceBegan(const eng::Vec2& world);
    void PlaceMoved(const eng::Vec2& world);
    void PlaceEnded();
    void PreviewAt(int firstIndex);
    bool RowsAndColumnsUnbroken(const int (&table)[kMapRows][kMapColumns]);
    bool FindRandomPlace(BattleChip& chip);
    // Attack steps.
    bool AimBegan(const eng::Vec2& world);
    void AimMoved(const eng::Vec2& world);
    void AimEnded(const eng::Vec2& world);
    void ShowSelectMapCell(int mapIndex);
    eng::Node* CreateAimFrame(int weapon, bool radarPanelVisible);
    void MarkAim(int weapon, int aim);
    void ClearAimMarks();
    void ShowWeaponTip(int weapon);
    void MarkOpened(int board, int mapIndex, int result);
    bool IsOpened(int board, int mapIndex);
    void AddPlaceholder();
    void RemoveOwnPropIcon(int mapIndex);
    eng::Vec2 PropDestination(int type, bool byLocal) const;
    float ShowBoomOne(int board, int mapIndex, int result, float flight, bool byLocal, const eng::Vec2& target);
    // `hit`: a square the attack opened showed a ship part.
    float ShowBoomFour(int board, int mapIndex, const int* results, float flight, bool byLocal, const eng::Vec2& centre,
                       bool& hit);
    float ShowBoomNine(int board, int mapIndex, const int* results, float flight, bool byLocal, const eng::Vec2& target,
                       bool& hit);
    void RadarScan(eng::Node* frame, int board, int mapIndex, std::vector<int> results);
    // Guide steps.
    eng::Node* AddGuideNode(const char* name);
    void AddGuideHand(eng::Node* guide, const eng::Vec2& local, int zOrder);
    void AddGuideSlide(eng::Node* guide, const eng::Vec2& local);
    void AddGuideBubble(eng::Node* guide, int line, int arrowPos, const eng::Vec2& local);
    void AddGuideBanner(eng::Node* guide, int line);
    void AimMarkSquares(const int* squares, int count);

    Chip_GameMapCallBack* m_pView = nullptr;
    eng::Node* m_pRoot = nullptr;
    Chip_MapCell* m_pMapCell[2][kMapCells] = {};
    std::vector<Chip_Chess*> m_vcSelfChess;
    std::vector<Chip_Chess*> m_vcOtherChess;
    std::vector<eng::Node*> m_vcPropIcons;
    int32_t m_iSelectIndex = -1;
    int32_t m_iNowLastMoveMapIndex = -1;
    int32_t m_iNowSelectBoomType = -1;
    Chip_Chess* m_pSelectChess = nullptr;
    eng::Vec2 m_TouchOffset;
    eng::Size m_CellPitch;
    eng::ui::Button* m_pBoom1 = nullptr;
    eng::ui::Button* m_pBoom4 = nullptr;
    eng::ui::Button* m_pBoom9 = nullptr;
    eng::Node* m_pBoom1Holders[3] = {};
    eng::Node* m_pBoom4Holders[3] = {};
    eng::Node* m_pBoom9Holders[3] = {};
    eng::Node* m_pBoom4Icons[3] = {};
    eng::Node* m_pBoom9Icons[3] = {};
    Chip_MapTitle* m_pTitle = nullptr;
    eng::Node* m_pEffects = nullptr;
    eng::ui::Text* m_pPurseNum = nullptr;
    eng::Node* m_pTouchPanel = nullptr;
    eng::Node* m_pSelfPanel = nullptr;
    eng::Node* m_pOtherPanel = nullptr;
    eng::EventListenerTouchOneByOne* m_pListener = nullptr;
    int64_t m_lTouchStart = 0;
    bool m_bBuilt = false;
    bool m_bParked = false;
    // What the boards were built with: the children of the map and its panels (in address order),
    // the looks of the nodes the match changes and the texts of the bottom bar.
    struct BuiltLook {
        eng::Node* node;
        bool visible;
        uint8_t opacity;
        int zOrder;
    };
    std::vector<eng::Node*> m_vcBuiltChildren;
    std::vector<BuiltLook> m_vcBuiltLooks;
    std::vector<std::pair<eng::ui::Text*, std::string>> m_vcBuiltTexts;
};

} // namespace ns_battle_ship
