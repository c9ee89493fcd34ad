/*
 * Plays the events of a board move in order and shows the pieces, dice and items they touch.
 * AddWaitEvent fills the wait queue; NextEvent takes the front record and hands it to a Run
 * method, to DisMapEvent or to a star card. Handlers lead on to the next record mostly by arming
 * the E_MAP_TIME_JUMP_END timer, often through MoveChessEnd or GoOn. The current seat and the
 * square of each piece live in the Snake_TableInfo singleton, so a handler that moves a piece
 * writes its landing square there before MoveChessEnd compares the two. Once the queue is empty,
 * SendMoveEnd reports the move through the view.
 */
#pragma once

#include <vector>

#include "framework/TKGameLayer.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_BoardHost.h"
#include "games/snakes/Snake_MapRules.h"

namespace eng {
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace eng

namespace ns_snake_chess {

class Snake_ChessFace;
class Snake_ChessNode;
class Snake_ItemJianCi;
class Snake_ItemRp;
class Snake_ItemSnake;
class Snake_ItemStar;
class Snake_ItemTizi;
class Snake_TableInfo;

// The board over the layout node "Panel_Map": the squares, both pieces and the items drawn
// from map events, the queue of events a move plays one by one (each move ends with one move-end
// record), the dice panel and the prop icons. A layout node it misses is logged and its step
// skipped.
class Snake_MapLayer : public TKGameLayer {
public:
    static constexpr int kSquares = 100;
    static constexpr const char* kBaseName = "map_base_node";
    // JUMP_END is the gap between two queued events, armed by GoOn, MoveChessEnd and several Run
    // methods with delays from 0.1 to 2 seconds. The log timer is started by LogTime and killed
    // when the queue runs empty.
    enum { E_MAP_TIME_JUMP_END = 1001, E_MAP_TIME_SORT_PROP = 1002, E_MAP_lOG_TIME = 1003 };
    // Walks, first moves and ladder climbs put this tag on their action sequence, and IsMoving
    // looks for it. A new kind of move that must hold back NextEvent needs the same tag.
    static constexpr int kMoveTag = 999;
    static constexpr int kSortTag = 888;
    static constexpr int kRemovedIconTag = 10001;
    // The pause before the next step where a move would otherwise stop.
    static constexpr float kGoOnDelay = 0.1f;

    static Snake_MapLayer* create(eng::Node* root);
    using TKGameLayer::init;
    bool init(eng::Node* root);
    void SetData(Snake_BoardHost* view, int bgType);
    void onEnter() override;
    // The cards hang outside this node's own tree, so destroying the map would not take them
    // along; they have to be taken down here.
    ~Snake_MapLayer() override { TakeDownCards(); }
    void onExit() override;
    void OnTimer(int id) override;
    void SetTimer(int id, float seconds, int repeat);
    Snake_TableInfo* GetTable() const;
    const char* GetLogClassName() const override { return "Snake_MapLayer"; }

    // The centre of a square 0..99 in the base node's space; square 0's centre (after a log
    // line) for any other square.
    eng::Vec2 GetPositionByPos(int square) const;
    eng::Vec2 GetChessPosByPlayer(int seat) const;
    int GetChessZOrder(int seat, bool above) const;
    void SetChessPos(int seat);
    void SetPlayerReady(int seat);
    bool IsCanScaleSmall() const;
    void ScaleChessSmall();
    void SetChessSkin(int skin0, int skin1);
    void ShowPlayerDun(int seat, bool show);

    void AddMapEvent(const SnakeMapEvent& e);
    void DrawMap();
    void DrawMapWithEvent(const SnakeMapEvent& e);
    void AddMapEventAndDrawMap(const SnakeMapEvent& e);
    const SnakeMapEvent* GetPosEvent(int square) const;
    void ClearMap();

    // Map events (the wait queue).
    void AddWaitEvent(const SnakeMapEvent& e);
    void NextEvent();
    void DisMapEvent(const SnakeMapEvent& e);
    static std::string GetEventName(int type);
    void SendMoveEnd();
    void ShowPlayWin();
    void CreazyGame();
    void LogTime();
    void EndLogTime();
    void CreateSpineAni(int result);
    void PlayAni(float dt);

    // Dice and moves.
    void ShowTouzi();
    void HideTouzi();
    void RmoveTouzi();
    void RunTouziAni(unsigned value, bool remove);
    void RandSezi(int value, bool fast);
    void PlaySeziSound(int value);
    void RunWalk(const SnakeMapEvent& e);
    void OnJumpStart(int seat, int end);
    void JumpToMapPos(int seat, int end, int dir);
    void MoveChessEnd();
    void RunJumpTizi(const SnakeMapEvent& e);
    void RunSnakeEatChess(const SnakeMapEvent& e);
    void RunSheTi(const SnakeMapEvent& e);
    void RunChangeChessPos(const SnakeMapEvent& e);
    void RunFlyEnd(const SnakeMapEvent& e);
    void RunCaiJianCi(const SnakeMapEvent& e);
    void RunRpAction(const SnakeMapEvent& e);
    void RunFaceAction(const SnakeMapEvent& e);
    void RunSizeBuff(int seat, int prop);

    // Prop icons and star props.
    void AddOnePropIcon(int seat, int prop);
    void InvalidProp(int seat, int prop);
    void SortPlayerPropIcon(int seat);
    void HidePropIcon(int seat, int prop);
    void ShowPropIcon(int seat, int prop);
    bool IsHasIcon(int seat, int prop) const;
    eng::Vec2 GetPropIconPos(int seat, int prop) const;
    static std::string GetPorpContent(int prop);
    void ShowPropTips(int prop, int n, eng::Vec2 pos);
    void ClosePropTips();
    void SubPlayerPropIcon(int seat, int prop, bool light, bool remove);
    void UseStarProp(int seat, int prop);
    void RemoveStar(int square);
    void RunStarToProp(const SnakeMapEvent& e, const eng::Vec2& pos);
    void ShowFlyLight(float time, const eng::Vec2& start, const eng::Vec2& end, float delay);

    // Hidden test buttons.
    void test();
    void test1();
    void test2() {}
    void test3();
    void test4();
    void test5();
    void TestLudoSezi(int) {}
    void ShowGameTips() {}

    eng::Node* GetBaseNode() const { return m_pBaseNode; }
    eng::Node* GetMapPosNode(int square) const;
    Snake_ChessNode* GetChessNode(int seat) const;
    eng::spine::SkeletonAnimation* GetAniWin() const { return m_pAniWin; }
    const std::vector<SnakeMapEvent>& GetMapEvents() const { return m_vcMapEvent; }
    const std::vector<Snake_ItemTizi*>& GetTizi() const { return m_vcTizi; }
    const std::vector<Snake_ItemSnake*>& GetSnakes() const { return m_vcSnake; }
    const std::vector<Snake_ItemRp*>& GetRp() const { return m_vcRp; }
    const std::vector<Snake_ItemJianCi*>& GetJianCi() const { return m_vcJianCi; }
    const std::vector<Snake_ItemStar*>& GetStars() const { return m_vcStar; }
    // Hands out the live queue, not a copy. NextEvent erases from its front, so a reference to an
    // element must not be kept across that call.
    std::vector<SnakeMapEvent>& WaitEvents() { return m_vcWaitEvent; }
    int GetBgType() const { return m_iBgType; }
    Snake_BoardHost* GetView() const { return m_pView; }
    eng::Node* GetPropIconNode(int seat) const;
    Snake_ChessFace* GetChessFace(int seat) const;
    eng::ui::ImageView* GetSeziBg() const { return m_pSeziBg; }
    eng::ui::Button* GetSeziButton() const { return m_pBtnSezi; }
    eng::Node* GetJianTou() const { return m_pJianTou; }
    eng::Node* GetTouzi() const;
    bool GetShowJianTou() const { return m_bShowJianTou; }
    eng::spine::SkeletonAnimation* GetAniResult() const { return m_pAniResult; }
    int GetResultType() const { return m_iResultType; }

private:
    eng::Node* Find(const char* name) const;
    eng::Node* FindIn(eng::Node* parent, const char* name) const;
    eng::Vec2 StartSpot(int seat) const;
    eng::Vec2 SeatSpot(int seat) const;
    bool IsListed(const SnakeMapEvent& e) const;
    void CreatePieces();
    void CreateSquares();
    void CreateButtons();
    void OnBtnSezi(eng::Ref* sender);
    void PlayStepSound(int k);
    void GoOn(const char* why);
    // True while the seat's piece runs an action tagged kMoveTag; false for a seat without a
    // piece.
    bool IsMoving(int seat) const;
    void SetChessDepth(int seat, bool above);
    static int LiftedZOrder(int square);
    void ClearIconColumns();
    void OnIconTouch(eng::Ref* sender, int type);
    void IconLight(eng::Node* icon);
    void StarCardEnd(const SnakeMapEvent& e, int cur, int other);
    eng::Vec2 IconPosInBase(int seat, int prop) const;
    eng::Vec2 SquareOrStart(int seat) const;
    eng::Node* CardParent() const;
    // Star cards hang on the view's node, which outlives the map: the map holds each until its
    // end and takes the ones still flying down when it leaves.
    void ForgetCard(eng::Node* card);
    void TakeDownCards();

    eng::Node* m_pRootNode = nullptr;
    eng::Node* m_pBaseNode = nullptr;
    eng::Node* m_pMapPosNode[kSquares] = {};
    eng::Node* m_pStartNode[2] = {};
    // Indexed by seat, 0 or 1, and null until a piece exists, which is why the moves test the
    // pointer first. RunTouziAni treats seat 1 as the local player unless the table is being
    // watched.
    Snake_ChessNode* m_pChessNode[2] = {};
    // The events that lie on the board, as opposed to those waiting to be played in m_vcWaitEvent.
    // When a spike is used up, its record leaves this list together with its drawn item.
    std::vector<SnakeMapEvent> m_vcMapEvent;
    // May be null: the code that sends messages or flies coupons through it tests it first, and a
    // coupon without a view goes straight on to the next step.
    Snake_BoardHost* m_pView = nullptr;
    std::vector<Snake_ItemTizi*> m_vcTizi;
    std::vector<Snake_ItemSnake*> m_vcSnake;
    std::vector<Snake_ItemRp*> m_vcRp;
    // Raw pointers to nodes that also hang in the scene. Whoever removes such a node from its
    // parent must drop its entry as well, as RunCaiJianCi does, or later loops would touch a dead
    // node.
    std::vector<Snake_ItemJianCi*> m_vcJianCi;
    std::vector<Snake_ItemStar*> m_vcStar;
    // Played strictly from the front. Star and trigger records take the record behind them as
    // their prop, so such a pair must be added back to back.
    std::vector<SnakeMapEvent> m_vcWaitEvent;
    std::vector<eng::Node*> m_vcCards; // retained while flying
    eng::spine::SkeletonAnimation* m_pAniWin = nullptr;
    // Holds the result intro while it plays; PlayAni removes it and sets this back to null. The
    // looping animation that follows is not stored here.
    eng::spine::SkeletonAnimation* m_pAniResult = nullptr;
    // Index into the result name table, kept from CreateSpineAni for the later PlayAni.
    // CreateSpineAni accepts 0 to 2 only, so the stored value stays inside the table.
    int m_iResultType = 0;
    // Set the first time ShowTouzi shows the arrow; while it is set, further calls hide the arrow
    // instead.
    bool m_bShowJianTou = false;
    Snake_ChessFace* m_pChessFace[2] = {};
    eng::Node* m_pPropIconNode[2] = {};
    int m_iBgType = 0;
    maprules::Grid m_stGrid{};
    eng::ui::ImageView* m_pSeziBg = nullptr;
    eng::ui::Button* m_pBtnSezi = nullptr;
    eng::Node* m_pJianTou = nullptr;
    int m_iTestSnake = 0;
};

} // namespace ns_snake_chess
