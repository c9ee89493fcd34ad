/*
 * Draws a snake between its head and tail squares and runs pieces through it. SetData only stores,
 * onEnter draws once, and the run methods then work on the nodes Draw has left. RunEat shrinks the
 * piece into the head; the body's "qizi" event, or a timer if that event stays away, sends it to
 * the tail and then calls back. m_bLetOut lets whichever comes first win. RunSheTi plays a
 * separate skeleton on the same base node and calls back when its time is up.
 */
#include "games/snakes/Snake_ItemSnake.h"

#include "engine/2d/DrawNode.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_MapRules.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

// The name marks a drawn snake: onEnter skips drawing when it finds the node, and RunSheTi refuses
// to run without it.
const char* const kBaseNode = "base_node";

} // namespace

Snake_ItemSnake* Snake_ItemSnake::create()
{
    auto* snake = new Snake_ItemSnake();
    if (!snake->init()) {
        delete snake;
        return nullptr;
    }
    snake->autorelease();
    return snake;
}

Snake_ItemSnake::~Snake_ItemSnake() = default;

std::string Snake_ItemSnake::GetSankeName(int id) { return maprules::SnakeName(id); }

int Snake_ItemSnake::GetSankeIndex(int id) { return maprules::SnakeIndex(id); }

eng::Vec2 Snake_ItemSnake::GetSubPos(int id) { return maprules::SnakeBodyOffset(id); }

void Snake_ItemSnake::SetData(const SnakeMapEvent& e, Snake_MapLayer* board) { Store(e, board, "Snake_ItemSnake"); }

void Snake_ItemSnake::onEnter()
{
    Snake_MapItem::onEnter();
    if (!getChildByName(kBaseNode) && m_pMapLayer)
        Draw();
}

void Snake_ItemSnake::Draw()
{
    const eng::Vec2 s = m_pMapLayer->GetPositionByPos(m_stEvent.iStart);
    const eng::Vec2 e = m_pMapLayer->GetPositionByPos(m_stEvent.iEnd);
    const float a = GameTool::radian2angle(GameTool::angle(e, s));
    eng::Node* base = eng::Node::create();
    base->setName(kBaseNode);
    m_strSnakeName = "snake" + GetSankeName(m_stEvent.id);
    // Both on the skeleton read once: each snake read the file twice.
    m_pHeadAni = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkel);
    m_pBodyAni = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkel);
    if (m_pHeadAni) {
        m_pHeadAni->setAnimation(0, m_strSnakeName + "_head_dj", true);
        base->addChild(m_pHeadAni, 2);
    }
    if (m_pBodyAni)
        m_pBodyAni->setAnimation(0, m_strSnakeName + "_st_dj", true);
    eng::DrawNode* dot = eng::DrawNode::create();
    dot->drawDot(eng::Vec2(), 2, eng::Color4F(1, 0, 0, 1));
    dot->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
    base->addChild(dot);
    if (m_pBodyAni)
        base->addChild(m_pBodyAni);
    const eng::Vec2 o = GetSubPos(m_stEvent.id);
    // Mirroring the base also flips the x offset: with s = (100, 200) and o = (10, 5) the base
    // goes to (90, 195) when mirrored and to (110, 195) otherwise.
    if (a < 90 || m_stEvent.id == 1) {
        base->setScaleX(-1);
        base->setPosition(s - o);
    } else {
        base->setPosition(eng::Vec2(s.x + o.x, s.y - o.y));
    }
    if (m_stEvent.id != 2)
        base->setRotation(90 - a);
    addChild(base);
    if (m_pBodyAni) {
        m_pBodyAni->setEventListener(
            [this](eng::spine::TrackEntry*, eng::spine::Event* event) { OnBodyEvent(event->getName()); });
    }
}

// Lets the swallowed piece out at the tail, once per RunEat. m_bLetOut starts as true, so events
// of the idle loop before the first meal do nothing.
void Snake_ItemSnake::OnBodyEvent(const std::string& name)
{
    eng::log("strName  = [%s]", name.c_str());
    if (name != "qizi" || !m_pChess || m_bLetOut)
        return;
    m_bLetOut = true;
    const eng::Vec2 tail = m_pMapLayer->GetPositionByPos(m_stEvent.iEnd);
    // The jump to the tail comes before Show, so a piece hidden by RunEat reappears only at the
    // tail and grows there.
    m_pChess->runAction(eng::Sequence::create(eng::MoveTo::create(0, tail), eng::Show::create(),
                                              eng::ScaleTo::create(0.2f, 1), eng::CallFunc::create([this] {
                                                  // The callback leaves the member before it runs, so
                                                  // it is called once and may itself start another
                                                  // RunEat with a new callback.
                                                  std::function<void()> eat;
                                                  eat.swap(m_funcEat);
                                                  if (eat)
                                                      eat();
                                              })));
}

void Snake_ItemSnake::RunEat(eng::Node* piece, const std::function<void()>& callback)
{
    m_funcEat = callback;
    RunEat(piece);
}

void Snake_ItemSnake::RunEat(eng::Node* piece)
{
    if (!piece) {
        eng::log("_ERROR Snake_ItemSnake::RunEat pChess = null");
        return;
    }
    m_pChess = piece;
    m_bLetOut = false;
    const eng::Vec2 s = m_pMapLayer ? m_pMapLayer->GetPositionByPos(m_stEvent.iStart) : eng::Vec2();
    // A running move or a leftover hide or scale would spoil the swallow, so the piece is first
    // brought to a known state.
    piece->stopAllActions();
    piece->setVisible(true);
    piece->setScale(1);
    piece->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.2f, s + eng::Vec2(0, -30)), eng::ScaleTo::create(0.2f, 0.1f)),
        eng::Hide::create()));
    if (m_pHeadAni)
        m_pHeadAni->setAnimation(0, m_strSnakeName + "_head", false);
    const std::string body = m_strSnakeName + "_st";
    if (m_pBodyAni)
        m_pBodyAni->setAnimation(0, body, false);
    // A body animation that ends without its "qizi" event still lets the piece out.
    const float d = m_pBodyAni ? QZSpineCache::getSpineAniDuration(m_pBodyAni, body.c_str()) : 0.0f;
    // The timer runs on the snake, so stopping the piece's actions does not cancel it. A 1.2
    // second body animation is checked at 1.25 seconds; without a body skeleton the check comes
    // after 0.05.
    runAction(eng::Sequence::create(eng::DelayTime::create(d + 0.05f), eng::CallFunc::create([this] {
                                        if (!m_bLetOut) {
                                            eng::log("ERROR::Snake_ItemSnake::RunEat ended without qizi");
                                            OnBodyEvent("qizi");
                                        }
                                    })));
}

// Plays the climb on a temporary skeleton under the base node. The piece is only remembered, not
// moved or hidden, so placing it is left to the caller. Before Draw has run there is no base node,
// and the callback is not called.
void Snake_ItemSnake::RunSheTi(eng::Node* piece, const std::function<void()>& callback, float delay)
{
    eng::Node* base = getChildByName(kBaseNode);
    if (!base) {
        eng::log("ERROR::Snake_ItemSnake::RunSheTi pBaseNode == null");
        return;
    }
    m_funcSheTi = callback;
    m_pChess = piece;
    QZSpineCache* cache = QZSpineCache::GetInstance();
    eng::spine::SkeletonData* data = cache->getSkeletonData("sal_eff_game_snake_eat");
    if (!data) // the game's own files, so the climb still reports its end
        data = cache->getSkeletonData(kAtlas, kSkel);
    if (!data)
        return;
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithData(data);
    eng::Node* carrier = eng::Node::create();
    carrier->setVisible(false);
    ani->addSlotExAttachment("sal_game_eff_chess_qz" + GetSankeName(m_stEvent.id), carrier, true, true, true, true,
                             true, true, false);
    const std::string name = m_strSnakeName + "_st_ydx";
    eng::log("RunSheTi222 --pAniData = [%d]fScaleX[%0.2f]Rotate[%0.2f]strAniName[%s]", 1, base->getScaleX(),
             base->getRotation(), name.c_str());
    // During the delay the skeleton is hidden with its time stopped; node actions still run, so
    // the DelayTime elapses. Setting the animation again then starts it from its first frame.
    if (delay > 0) {
        ani->setVisible(false);
        ani->setTimeScale(0);
        ani->setAnimation(0, name, false);
        ani->update(0);
        ani->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([ani, name] {
                                                 ani->setVisible(true);
                                                 ani->setTimeScale(1);
                                                 ani->setAnimation(0, name, false);
                                             })));
    } else {
        ani->setAnimation(0, name, false);
    }
    base->addChild(ani);
    const float d = QZSpineCache::getSpineAniDuration(ani, name.c_str());
    // Counts the delay as well: 1 second of animation after 0.85 of delay calls back at 1.95. The
    // callback comes before RemoveSelf, while the skeleton is still there.
    ani->runAction(eng::Sequence::create(eng::DelayTime::create(d + delay + 0.1f), eng::CallFunc::create([this] {
                                             if (m_funcSheTi)
                                                 m_funcSheTi();
                                         }),
                                         eng::RemoveSelf::create()));
}

} // namespace ns_snake_chess
