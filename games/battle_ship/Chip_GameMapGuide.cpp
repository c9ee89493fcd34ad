// The board's one-time hints.
#include <algorithm>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/files/Settings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/battle_ship/Chip_TipsNode.h"
#include "scene/GameSceneBase.h"

namespace ns_battle_ship {

namespace {
// Each of these keys names a stored integer that reads 0 until its hint has been given. The move,
// rotate, first-shot and hit keys are then set to 1, the missile and radar keys to 2.
constexpr const char* kKeyMove = "battle_chip_guide_move_chip";
constexpr const char* kKeyRotate = "battle_chip_guide_rotate_chip";
constexpr const char* kKeyFirstShot = "battle_chip_guide_move_zhadan1";
constexpr const char* kKeyMissile = "battle_chip_guide_move_zhadan4";
constexpr const char* kKeyRadar = "battle_chip_guide_move_zhadan9";
constexpr const char* kKeyHit = "battle_chip_guide_lianzha";
constexpr const char* kFrameMark = "guide_node_kuang";
constexpr int kGuideZOrder = 20;
constexpr int kGameId = 103;
constexpr int kTextRadar = 30;
constexpr int kTextMissile = 31;
constexpr int kTextHit = 32;
constexpr int kTextMove = 36;
constexpr int kTextTurn = 37;
constexpr int kCandidates = 10;
constexpr int kCandidateDraws = 1000;

int stored(const char* key) { return eng::Settings::getInstance()->getIntegerForKey(key, 0); }
void store(const char* key, int value) { eng::Settings::getInstance()->setIntegerForKey(key, value); }
std::string text(int line) { return QZGameText::getInstance()->GetTextString(kGameId, line); }

// Falls back to an empty sprite when the frame is missing, so AddGuideSlide can name and place the
// result without testing for null.
eng::Sprite* frameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}
} // namespace

// getChildByName yields one child per call, so the loop runs until no frame mark carries the name;
// removing the mark on each pass is what ends it. The hit hint sits under kHitGuideNode and is not
// looked up here, as it removes itself on a timer.
void Chip_GameMap::HideAllGuide()
{
    if (m_pSelfPanel)
        while (eng::Node* mark = m_pSelfPanel->getChildByName(kFrameMark))
            mark->removeFromParent();
    if (eng::Node* guide = getChildByName(kGuideNode))
        guide->removeFromParent();
    if (m_pView)
        m_pView->CloseAllGuide();
}

// The node joins the map before it is filled, because callers use its convertToNodeSpace to turn
// world positions into local ones, and that result depends on the parent chain.
eng::Node* Chip_GameMap::AddGuideNode(const char* name)
{
    eng::Node* guide = eng::Node::create();
    guide->setName(name);
    addChild(guide, kGuideZOrder);
    return guide;
}

void Chip_GameMap::AddGuideHand(eng::Node* guide, const eng::Vec2& local, int zOrder)
{
    // Without the layout the hint goes on with no hand; without the timeline the hand is still
    // added but stands still.
    eng::Node* hand = eng::LayoutLoader::createNode(kHandLayout);
    if (!hand)
        return;
    hand->setName(kGuideHand);
    hand->setPosition(local);
    guide->addChild(hand, zOrder);
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kHandLayout)) {
        hand->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

// Draws a track starting 40 units right of the target, with a hand sweeping along below it. For a
// target at (100, 200) the hand goes from (140, 160) to (260, 160) in one second, then starts
// again.
void Chip_GameMap::AddGuideSlide(eng::Node* guide, const eng::Vec2& local)
{
    eng::Sprite* track = frameSprite("battleship_game_guide_move.png");
    track->setName("guide_move");
    track->setAnchorPoint(eng::Vec2(0, 0.5f));
    track->setScaleX(0.5f);
    track->setPosition(local + eng::Vec2(40, 0));
    guide->addChild(track);
    eng::Sprite* hand = frameSprite("battleship_guide_hand.png");
    hand->setName("guide_slide_hand");
    const eng::Vec2 start = local + eng::Vec2(40, -40);
    hand->setPosition(start);
    guide->addChild(hand);
    // MoveBy is relative, so Place has to reset the hand at the start of each round; without it
    // the hand would drift 120 units further right every second.
    hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::Place::create(start), eng::MoveBy::create(1.0f, eng::Vec2(120, 0)))));
}

void Chip_GameMap::AddGuideBubble(eng::Node* guide, int line, int arrowPos, const eng::Vec2& local)
{
    eng::Node* bubble =
        Chip_TipsNode::CreateTipsNode(text(line), 22, eng::Color3B(177, 55, 46), 2, 0, arrowPos, 6, 300);
    if (!bubble)
        return;
    bubble->setName("guide_tip");
    bubble->setPosition(local);
    guide->addChild(bubble);
}

void Chip_GameMap::AddGuideBanner(eng::Node* guide, int line)
{
    eng::Node* banner = Chip_TipsNode::CreateTipsNode2(text(line), 32, eng::Color3B(243, 248, 255), 0, 0, 0, 0, 500);
    if (!banner)
        return;
    banner->setName("guide_banner");
    // The scene's middle is converted into the guide's space, so the banner is centred on the
    // scene and not on the board.
    banner->setPosition(guide->convertToNodeSpace(GameSceneBase::m_ptSceneMid) + eng::Vec2(0, -40));
    guide->addChild(banner);
}

// ShowMiaoZhun receives a full list of kResultCells entries, so unused slots hold -1: a single
// square 42 becomes 42, -1, -1 and so on. Squares beyond kResultCells are dropped.
void Chip_GameMap::AimMarkSquares(const int* squares, int count)
{
    int list[kResultCells];
    std::fill(std::begin(list), std::end(list), -1);
    for (int i = 0; i < count && i < kResultCells; ++i)
        list[i] = squares[i];
    ShowMiaoZhun(list, 0);
}

// Gives at most one hint per call. The move hint depends on the table's flag and ignores step; the
// turn hint needs that flag already set, step 2 and an unused key, so it comes on a later call at
// the earliest.
void Chip_GameMap::ShowSelfGuide(int step)
{
    HideAllGuide();
    const int turnKey = stored(kKeyRotate);
    Chip_TableInfo* table = Table();
    if (!table->m_bMoveGuideShown) {
        table->m_bMoveGuideShown = true;
        store(kKeyMove, 1);
        eng::Node* guide = AddGuideNode(kGuideNode);
        if (m_vcSelfChess.empty() || !m_vcSelfChess.back())
            return;
        const eng::Vec2 p = guide->convertToNodeSpace(getChessGlobalPos(m_vcSelfChess.back()->GetMapIndex(), 1));
        AddGuideBubble(guide, kTextMove, 18, p + eng::Vec2(-30, 0));
        AddGuideSlide(guide, p);
        return;
    }
    if (step != 2 || turnKey != 0)
        return;
    store(kKeyRotate, 1);
    eng::Node* guide = AddGuideNode(kGuideNode);
    // Points at the first ship whose rotate button is showing. PlaceEnded switches the dropped
    // ship's button on before it calls this with step 2.
    for (Chip_Chess* chess : m_vcSelfChess) {
        if (!chess || !chess->GetRotateBtnShow())
            continue;
        const eng::Vec2 b = guide->convertToNodeSpace(chess->GetRotateBtnPos());
        AddGuideBubble(guide, kTextTurn, 135, b + eng::Vec2(-40, 0));
        AddGuideHand(guide, b, 0);
        return;
    }
}

// The first shot's hint picks among the enemy squares not yet opened; none left: no hint.
void Chip_GameMap::ShowBoomGuide(int arg)
{
    HideAllGuide();
    eng::Node* guide = AddGuideNode(kGuideNode);
    if (arg != -1 || stored(kKeyFirstShot) != 0)
        return;
    store(kKeyFirstShot, 1);
    std::vector<int> closed;
    for (int s = 0; s < kMapCells; ++s)
        if (!IsOpened(0, s))
            closed.push_back(s);
    if (closed.empty())
        return;
    // The list is not empty here, so the modulo has a non-zero divisor and the index stays inside
    // the list.
    const int square = closed[std::size_t(eng::crand()) % closed.size()];
    AddGuideHand(guide, guide->convertToNodeSpace(getChessGlobalPos(square, 0)), 0);
    AimMarkSquares(&square, 1);
}

void Chip_GameMap::ShowBoomGuide2(int kind)
{
    HideAllGuide();
    if (kind != 2 && kind != 3)
        return;
    const bool missile = kind == 2;
    const char* key = missile ? kKeyMissile : kKeyRadar;
    // The shown state is stored as 2, so a value of 0 or 1 still lets the hint appear.
    if (stored(key) > 1)
        return;
    const int weapon = missile ? E_PROP_DAODAN4 : E_PROP_LEIDA9;
    std::vector<int> candidates;
    // Gathers up to ten different unopened squares. ClampAim can map several draws to one square,
    // hence the duplicate test, and the cap on draws ends the loop when fewer than ten squares
    // qualify.
    for (int draw = 0; draw < kCandidateDraws && int(candidates.size()) < kCandidates; ++draw) {
        const int s = ClampAim(weapon, eng::crand() % kMapCells);
        if (!IsOpened(0, s) && std::find(candidates.begin(), candidates.end(), s) == candidates.end())
            candidates.push_back(s);
    }
    // Leaves before the key is stored, so the hint can still be given on a later call.
    if (candidates.empty())
        return;
    // Takes the lowest column, then the lowest row. With ten columns, candidates 34, 52 and 12 lie
    // in columns 4, 2 and 2, and 12 wins over 52 by its lower row.
    const int s = *std::min_element(candidates.begin(), candidates.end(), [](int a, int b) {
        const int ca = a % kMapColumns, cb = b % kMapColumns;
        return ca != cb ? ca < cb : a / kMapColumns < b / kMapColumns;
    });
    store(key, 2);
    eng::Node* guide = AddGuideNode(kGuideNode);
    AddGuideBanner(guide, missile ? kTextMissile : kTextRadar);
    const eng::Vec2 p = guide->convertToNodeSpace(getChessGlobalPos(s, 0));
    if (missile) {
        if (eng::Node* frame = eng::LayoutLoader::createNode("Chip_Map_Kuang4.csb")) {
            frame->setPosition(p);
            guide->addChild(frame);
        }
        AddGuideSlide(guide, p);
        // Marks s and its neighbours one index back, ten back and eleven back: for s = 57 that is
        // 57, 47, 56 and 46.
        const int squares[] = {s, s - 10, s - 1, s - 11};
        AimMarkSquares(squares, 4);
        return;
    }
    AimMarkSquares(&s, 1);
    // Order 2 keeps the hand above the frame, which is added afterwards with the default order.
    AddGuideHand(guide, p, 2);
    if (eng::Node* frame = eng::LayoutLoader::createNode("Chip_Map_Kuang9.csb")) {
        frame->setPosition(p);
        guide->addChild(frame);
    }
}

void Chip_GameMap::ShowBoomOtherChipGuide()
{
    // Tested before HideAllGuide, so once this hint has been used, further calls leave other hints
    // on screen alone.
    if (stored(kKeyHit) != 0)
        return;
    HideAllGuide();
    eng::Node* guide = AddGuideNode(kHitGuideNode);
    AddGuideBanner(guide, kTextHit);
    store(kKeyHit, 1);
    guide->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::RemoveSelf::create()));
}

} // namespace ns_battle_ship
