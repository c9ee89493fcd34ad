/*
 * Builds the board's ladders, stars, coupons and spikes as nodes that hang their own pictures
 * under themselves. create comes first, then SetData, which keeps the event through Store and asks
 * the board for the position of its squares. A picture or skeleton that fails to load leaves an
 * empty but valid item. The star also keeps a colour flag that ShowStarUp reads when it is taken.
 */
#include "games/snakes/Snake_MapItems.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_MapRules.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {

// The item comes back autoreleased, so the caller must add it to a parent or retain it in the same
// frame; null means init failed.
template <class Item>
Item* CreateItem()
{
    auto* item = new Item();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

const char* const kStarName = "pSpineAni";

} // namespace

// -1 is no square and no type, so an item without data matches no real event.
Snake_MapItem::Snake_MapItem()
{
    m_stEvent.iStart = -1;
    m_stEvent.iEnd = -1;
    m_stEvent.id = 0;
    m_stEvent.cType = -1;
}

bool Snake_MapItem::CheckPoint(const SnakeMapEvent& e) const { return m_stEvent.SameItem(e); }

// Only a missing board gives false; the squares themselves are checked by the board before it
// draws. The event is kept in either case.
bool Snake_MapItem::Store(const SnakeMapEvent& e, Snake_MapLayer* board, const char* who)
{
    m_stEvent = e;
    m_pMapLayer = board;
    if (!board)
        eng::log("ERROR::%s::SetData without its board", who);
    return board != nullptr;
}

Snake_ItemJianCi* Snake_ItemJianCi::create() { return CreateItem<Snake_ItemJianCi>(); }

void Snake_ItemJianCi::SetData(const SnakeMapEvent& e, Snake_MapLayer* board)
{
    if (!Store(e, board, "Snake_ItemJianCi"))
        return;
    if (eng::Sprite* spike = eng::Sprite::createWithSpriteFrameName("sal_event_ci.png")) {
        spike->setPosition(board->GetPositionByPos(e.iStart));
        addChild(spike);
    }
}

Snake_ItemRp* Snake_ItemRp::create() { return CreateItem<Snake_ItemRp>(); }

void Snake_ItemRp::SetData(const SnakeMapEvent& e, Snake_MapLayer* board)
{
    if (!Store(e, board, "Snake_ItemRp"))
        return;
    eng::spine::SkeletonAnimation* ani =
        QZSpineCache::GetInstance()->getSpine("spine/sal_eff_game_chess_win.atlas", "spine/sal_eff_game_chess_win.skel");
    if (!ani)
        return;
    ani->setAnimation(0, "rp", false);
    ani->setPosition(board->GetPositionByPos(e.iStart) + eng::Vec2(3, 0));
    addChild(ani);
}

Snake_ItemStar* Snake_ItemStar::create() { return CreateItem<Snake_ItemStar>(); }

void Snake_ItemStar::SetData(const SnakeMapEvent& e, Snake_MapLayer* board)
{
    if (!Store(e, board, "Snake_ItemStar"))
        return;
    eng::spine::SkeletonAnimation* ani =
        QZSpineCache::GetInstance()->getSpine("spine/sal_eff_game_snake_yxn.atlas", "spine/sal_eff_game_snake_yxn.skel");
    if (!ani)
        return;
    ani->setAnimation(0, "star_yellow", false);
    ani->setName(kStarName);
    addChild(ani);
    ani->setScale(0.1f);
    ani->setPosition(board->GetPositionByPos(e.iStart) + eng::Vec2(3, 0));
    // Grows from a tenth of the size and bounces over 1.01, 0.7 and 0.9 to a final 0.8 within 0.58
    // seconds.
    ani->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.01f), eng::ScaleTo::create(0.15f, 0.7f),
                                         eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.08f, 0.8f)));
}

// Null before SetData or when the skeleton did not load, so callers check it.
eng::spine::SkeletonAnimation* Snake_ItemStar::StarAni() const
{
    return dynamic_cast<eng::spine::SkeletonAnimation*>(getChildByName(kStarName));
}

// Call it after SetData, which puts on the yellow animation without looking at the flag.
void Snake_ItemStar::SetColorful()
{
    eng::log("SetColorful");
    if (eng::spine::SkeletonAnimation* ani = StarAni())
        ani->setAnimation(0, "star_caise", true);
    m_bColorFul = true;
}

void Snake_ItemStar::SetYellow()
{
    eng::log("SetYellow");
    m_bColorFul = false;
    if (eng::spine::SkeletonAnimation* ani = StarAni())
        ani->setAnimation(0, "star_yellow", true);
}

// Plays the take-off in the current colour, queues "star_light" behind it and has the item remove
// itself. Without a skeleton it returns first, and the item stays.
void Snake_ItemStar::ShowStarUp()
{
    eng::spine::SkeletonAnimation* ani = StarAni();
    eng::log("ShowStarUp->>>>>>>>bColorFul[%d]", m_bColorFul ? 1 : 0);
    if (!ani)
        return;
    ani->setAnimation(0, m_bColorFul ? "star_caise2" : "star_yellow2", false);
    ani->addAnimation(0, "star_light", false, 0);
    const float d = QZSpineCache::getSpineAniDuration(ani, "star_yellow2");
    runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::RemoveSelf::create()));
}

Snake_ItemTizi* Snake_ItemTizi::create() { return CreateItem<Snake_ItemTizi>(); }

void Snake_ItemTizi::SetData(const SnakeMapEvent& e, Snake_MapLayer* board)
{
    if (!Store(e, board, "Snake_ItemTizi"))
        return;
    InitWithPos(board->GetPositionByPos(e.iStart), board->GetPositionByPos(e.iEnd));
}

// Stretches the ladder by repeating its body, not by scaling. The layout stands on the from point
// and turns by 90 - a, so an angle of 90 leaves it as drawn.
void Snake_ItemTizi::InitWithPos(const eng::Vec2& from, const eng::Vec2& to)
{
    const float a = GameTool::radian2angle(GameTool::angle(from, to));
    const float d = from.distance(to);
    eng::Node* layout = eng::LayoutLoader::createNode("TiziNode.csb");
    if (!layout) {
        eng::log("ERROR::Snake_ItemTizi layout TiziNode.csb missing");
        return;
    }
    addChild(layout);
    layout->setPosition(from);
    layout->setRotation(90 - a);
    m_pNode1 = layout->getChildByName("Node_1");
    if (!m_pNode1) {
        eng::log("ERROR::Snake_ItemTizi node Node_1 missing");
        return;
    }
    m_pNode1->setVisible(true);
    eng::Node* head = m_pNode1->getChildByName("img_head");
    auto* body = dynamic_cast<eng::ui::Widget*>(m_pNode1->getChildByName("img_body"));
    eng::Node* tail = m_pNode1->getChildByName("img_wei");
    if (!head || !body || !tail) {
        eng::log("ERROR::Snake_ItemTizi ladder parts missing");
        return;
    }
    const float hb = body->getContentSize().height;
    const float ty = tail->getPositionY();
    // n counts the layout's own body too, so n - 1 copies are added. The step hb - 1 overlaps
    // neighbouring copies by one unit, so no gap shows: with hb = 40, ty = 10 and n = 4 the copies
    // go to 48, 87 and 126 and the head to 165.
    const int n = maprules::LadderSegments(d, head->getContentSize().height, hb, ty);
    for (int i = 1; i < n; ++i) {
        eng::ui::Widget* copy = body->clone();
        m_pNode1->addChild(copy);
        copy->setPositionY((hb - 1) * i + ty - 1);
    }
    head->setPositionY((hb - 1) * n + ty - 1);
    tail->setPositionY(ty + 1);
}

} // namespace ns_snake_chess
