// The board's prop icons beside each seat panel, the use of a kept prop, the star sequence with
// its prop card, and the fly light every prop effect uses.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/MotionStreak.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_StarCard.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {

// Keeps a seat's column of prop icons in step with its prop list in Snake_TableInfo, and plays the
// effects that win, reveal or spend a prop. Icons carry the prop's number as their tag, and the
// methods find them by it. RunStarToProp adds a won icon, hides it at once and sends lights to its
// slot; StarCardEnd, called from the card's action sequence, makes it visible. Spending goes
// through UseStarProp, and both routes normally finish by setting E_MAP_TIME_JUMP_END. The table's
// list has to change before a sort, because SortPlayerPropIcon fades out icons that are not in it.
Snake_TableInfo* Table() { return Snake_TableInfo::GetInstance(); }

long long Now() { return static_cast<long long>(GameTool::GetNowTime_MilliSecond_Phone()); }

constexpr const char* kYxnAtlas = "spine/sal_eff_game_snake_yxn.atlas";
constexpr const char* kYxnSkel = "spine/sal_eff_game_snake_yxn.skel";
// The skeleton by its name alone (its files in the skeletons' folder).
constexpr const char* kYxnSkeleton = "spine/sal_eff_game_snake_yxn";

// An empty name means the prop has no icon; AddOnePropIcon then logs it and creates none.
const char* IconFrame(int prop)
{
    switch (prop) {
    case EVENT_PROP_CREATE: return "sal_event_icon_snakeladder.png";
    case EVENT_PROP_SHIELD: return "sal_event_icon_shield.png";
    case EVENT_PROP_LAZY: return "sal_event_icon_lazy.png";
    case EVENT_PROP_WORKER: return "sal_event_icon_exit.png";
    case EVENT_PROP_SPRINT: return "sal_event_icon_add3.png";
    case EVENT_PROP_DICE_ODD: return "sal_event_icon_135.png";
    case EVENT_PROP_DICE_EVEN: return "sal_event_icon_246.png";
    default: return "";
    }
}

bool InList(const std::vector<int32_t>& list, int tag)
{
    for (int32_t p : list) {
        if (p == tag)
            return true;
    }
    return false;
}

// Accepts a null column, so callers can pass the result of GetPropIconNode straight in. With
// duplicate tags the first child wins.
eng::Node* FirstIcon(eng::Node* column, int prop)
{
    if (!column)
        return nullptr;
    for (eng::Node* child : column->getChildren()) {
        if (child->getTag() == prop)
            return child;
    }
    return nullptr;
}

} // namespace

// The light is a child of the icon, so it moves with it and is not drawn while the icon is hidden.
// It plays once and removes itself after the animation's own length.
void Snake_MapLayer::IconLight(eng::Node* icon)
{
    eng::spine::SkeletonAnimation* light = QZSpineCache::GetInstance()->getSpine(kYxnAtlas, kYxnSkel);
    if (!light || !icon)
        return;
    const eng::Size size = icon->getContentSize();
    light->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    light->setAnimation(0, "daojusy_light", false);
    icon->addChild(light);
    const float d = QZSpineCache::getSpineAniDuration(light, "daojusy_light");
    light->runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::RemoveSelf::create()));
}

// Records the prop in the table, then gives the seat an icon if it has none. A prop without a
// usable frame still stays in the table and still triggers a sort; a prop whose icon already
// exists returns early without one.
void Snake_MapLayer::AddOnePropIcon(int seat, int prop)
{
    if (!Snake_TableInfo::IsSeat(seat))
        return;
    // Must come before the sort at the end: that sort reads the list back and would fade out an
    // icon whose prop is not in it.
    Table()->AddPlayerProp(seat, prop);
    eng::Node* column = m_pPropIconNode[seat];
    const eng::Vec2 world = column ? column->convertToWorldSpace(eng::Vec2()) : eng::Vec2();
    eng::log("AddOnePropIcon::iPlayer[%d]  pos[%0.2f][%0.2f]iProp[%d]", seat, world.x, world.y, prop);
    const std::string frame = IconFrame(prop);
    // Odd and even dice exclude each other in the column, so gaining one takes away the icon of
    // the other.
    if (prop == EVENT_PROP_DICE_ODD)
        InvalidProp(seat, EVENT_PROP_DICE_EVEN);
    if (prop == EVENT_PROP_DICE_EVEN)
        InvalidProp(seat, EVENT_PROP_DICE_ODD);
    if (frame.empty() || !eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        eng::log("没有找到png iProp= [%d]", prop);
    } else if (FirstIcon(column, prop)) {
        eng::log("已经拥有了道具 iProp[%d]", prop);
        return;
    } else if (column) {
        eng::ui::ImageView* icon = eng::ui::ImageView::create(frame, eng::ui::Widget::TextureResType::PLIST);
        // The tag is the icon's identity for every later lookup, and OnIconTouch reads it to
        // choose the tip text.
        icon->setTag(prop);
        icon->setTouchEnabled(true);
        icon->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { OnIconTouch(sender, static_cast<int>(type)); });
        column->addChild(icon);
    }
    SortPlayerPropIcon(seat);
}

void Snake_MapLayer::OnIconTouch(eng::Ref* sender, int type)
{
    // The cast holds because AddOnePropIcon registers this handler on the ImageView icons it
    // creates.
    auto* icon = static_cast<eng::Node*>(sender);
    if (!icon->isVisible())
        return;
    using T = eng::ui::Widget::TouchEventType;
    switch (static_cast<T>(type)) {
    case T::BEGAN: ShowPropTips(icon->getTag(), 0, icon->convertToWorldSpaceAR(eng::Vec2())); break;
    case T::ENDED:
    case T::CANCELED: ClosePropTips(); break;
    default: break;
    }
}

// Drops a seat's icon without the flying light, and does nothing if the icon is absent. Only the
// icon is affected here; the table's list is left as it is.
void Snake_MapLayer::InvalidProp(int seat, int prop)
{
    eng::log("InvalidProp:: iPlayer[%d]iPropID[%d]", seat, prop);
    if (!IsHasIcon(seat, prop))
        return;
    eng::log("InvalidProp222222222:: iPlayer[%d]iPropID[%d]", seat, prop);
    SubPlayerPropIcon(seat, prop, false, true);
}

// Restacks the column downwards from y = 0, one icon height per slot. Visible icons take the first
// slots and hidden ones follow, so an icon awaiting its reveal leaves no gap. With two visible
// icons and one hidden, all 60 high, the targets are 0, -60 and -120.
void Snake_MapLayer::SortPlayerPropIcon(int seat)
{
    eng::Node* column = GetPropIconNode(seat);
    if (!column)
        return;
    eng::log("SortPlayerPropIcon iPlayer[%d]", seat);
    const std::vector<int32_t> list = Table()->GetPlayerProp(seat);
    int k = 0;
    // Gives the icon slot k and advances k. The captured counter is shared by both passes, so the
    // second continues where the first stopped.
    auto place = [&k](eng::Node* icon, float seconds, const char* line) {
        const float h = icon->getContentSize().height;
        const eng::Vec2 target(0, -static_cast<float>(k) * h);
        eng::log(line, k + 1, icon->getTag(), target.y, h);
        // Ends an earlier slide first, so that two moves don't pull the icon to different slots.
        icon->stopAllActions();
        char name[64];
        std::snprintf(name, sizeof name, "%0.2f,%0.2f", target.x, target.y);
        // The name carries the target as text, for example "0.00,-60.00". GetPropIconPos parses it
        // while the slide runs, so the format and the comma must match there.
        icon->setName(name);
        eng::Action* move = eng::MoveTo::create(seconds, target);
        // This tag is how GetPropIconPos can tell that the icon is still on its way.
        move->setTag(kSortTag);
        icon->runAction(move);
        ++k;
    };
    const eng::Vector<eng::Node*> children = column->getChildren();
    for (eng::Node* icon : children) {
        // Icons with a tag above 998 take no slot and are not checked against the list.
        if (icon->getTag() > 998)
            continue;
        // A prop no longer in the list slides to one icon height above the top slot while fading,
        // then removes itself. It doesn't advance k here, so the icons below close up.
        if (!InList(list, icon->getTag())) {
            icon->stopAllActions();
            const float h = icon->getContentSize().height;
            icon->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::MoveTo::create(0.2f, eng::Vec2(0, h)), eng::FadeOut::create(0.2f)),
                eng::RemoveSelf::create()));
        } else if (icon->isVisible()) {
            place(icon, 0.2f, "idx=[%d] prop[%d] [%0.2f]height[%0.2f]");
        }
    }
    // Hidden icons move in zero seconds, since nobody sees the slide.
    for (eng::Node* icon : children) {
        if (icon->getTag() <= 998 && !icon->isVisible())
            place(icon, 0, "vis = false 222idx=[%d] prop[%d] [%0.2f]height[%0.2f]");
    }
}

void Snake_MapLayer::HidePropIcon(int seat, int prop)
{
    eng::Node* icon = FirstIcon(GetPropIconNode(seat), prop);
    eng::log("HidePropIcon ::iProp[%d][%d]iPlayer[%d]", prop, icon ? icon->getTag() : -1, seat);
    if (icon)
        icon->setVisible(false);
}

// Counterpart of HidePropIcon, used when the star card ends. The icon is made visible before the
// light is attached, as a child of a hidden node would not be drawn.
void Snake_MapLayer::ShowPropIcon(int seat, int prop)
{
    eng::Node* icon = FirstIcon(GetPropIconNode(seat), prop);
    if (!icon)
        return;
    icon->setVisible(true);
    eng::log("ShowPropIcon ::iProp[%d]", prop);
    IconLight(icon);
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.98f),
                                          eng::ScaleTo::create(0.1f, 1.02f), eng::ScaleTo::create(0.1f, 1.01f)));
}

bool Snake_MapLayer::IsHasIcon(int seat, int prop) const
{
    eng::Node* column = GetPropIconNode(seat);
    if (!column)
        return false;
    for (eng::Node* child : column->getChildren()) {
        eng::log("IsHasIcon::iPlayer[%d]iProp[%d]Tag[%d]", seat, prop, child->getTag());
        if (child->getTag() == prop)
            return true;
    }
    return false;
}

// Returns the world position where the icon will rest, not where it is at this moment.
// RunStarToProp asks right after adding an icon, when its slide has barely begun, and the light
// must land on the final slot. A missing icon gives (0, 0).
eng::Vec2 Snake_MapLayer::GetPropIconPos(int seat, int prop) const
{
    eng::Node* icon = FirstIcon(GetPropIconNode(seat), prop);
    if (!icon)
        return eng::Vec2();
    eng::Vec2 p = icon->getPosition();
    // A running sort move means the target in the name counts; once the move is over, the icon's
    // own position is already right. A name that doesn't split into two parts also falls back to
    // the current position.
    if (icon->getActionByTag(kSortTag)) {
        std::vector<std::string> parts;
        BaseGlobal::CutString(parts, icon->getName(), ",");
        if (parts.size() == 2)
            p = eng::Vec2(std::strtof(parts[0].c_str(), nullptr), std::strtof(parts[1].c_str(), nullptr));
    }
    const eng::Vec2 world = icon->getParent()->convertToWorldSpace(p);
    eng::log("GetPropIconPos ::iPlayer[%d]iProp[%d]Pos[%0.2f][%0.2f]Pos2[%0.2f][%0.2f]", seat, prop, world.x, world.y,
             p.x, p.y);
    return world;
}

eng::Vec2 Snake_MapLayer::IconPosInBase(int seat, int prop) const
{
    return m_pBaseNode ? m_pBaseNode->convertToNodeSpace(GetPropIconPos(seat, prop)) : eng::Vec2();
}

std::string Snake_MapLayer::GetPorpContent(int prop)
{
    if (!IsPropType(prop))
        return std::string();
    // Texts for props lie two ids apart, starting at 14 in group 102: a prop value of 3 would read
    // id 20.
    return QZGameText::getInstance()->GetTextString(102, 2 * prop + 14);
}

void Snake_MapLayer::ShowPropTips(int prop, int, eng::Vec2 pos)
{
    // Shifts the tip 40 units towards the middle of the screen: right for icons in the left half,
    // left otherwise, including exactly on the middle.
    pos.x += pos.x < GameSceneBase::m_ptSceneMid.x ? 40 : -40;
    if (m_pView)
        m_pView->ShowPropTips(pos, GetPorpContent(prop));
}

void Snake_MapLayer::ClosePropTips()
{
    if (m_pView)
        m_pView->ClosePropTips();
}

// Flashes the seat's icons for this prop whatever the flags say. The light flag only adds a light
// flying from the icon to the seat's square, and remove decides whether the icon goes away. The
// table's list is not touched, so callers that spend the prop do that themselves.
void Snake_MapLayer::SubPlayerPropIcon(int seat, int prop, bool light, bool remove)
{
    eng::Node* column = GetPropIconNode(seat);
    if (!column)
        return;
    eng::Vec2 p;
    const eng::Vector<eng::Node*> children = column->getChildren();
    for (eng::Node* icon : children) {
        if (icon->getTag() != prop)
            continue;
        IconLight(icon);
        if (remove) {
            // Retagging takes the icon out of lookups by prop at once, although it stays on screen
            // until its flash has played. A new icon of the same prop can therefore be added
            // meanwhile.
            icon->setTag(kRemovedIconTag);
            // This skeleton is never added to the scene; it only supplies the animation's length.
            eng::spine::SkeletonAnimation* probe = QZSpineCache::GetInstance()->getSpine(kYxnAtlas, kYxnSkel);
            const float d = QZSpineCache::getSpineAniDuration(probe, "daojusy_light");
            icon->runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::RemoveSelf::create()));
        }
        p = icon->convertToWorldSpaceAR(eng::Vec2());
    }
    eng::log("SubPlayerPropIcon iPlayer[%d]iProp[%d]bAddLight[%d]vcPos[%0.2f][%0.2f]m_pBaseNode[%d]", seat, prop,
             light ? 1 : 0, p.x, p.y, m_pBaseNode ? 1 : 0);
    // A position still at (0, 0) is taken to mean that no icon matched, so no light is sent.
    if (p == eng::Vec2() || !light) {
        eng::log("Snake_MapLayer::SubPlayerPropIcon-------------------------");
    } else if (m_pBaseNode) {
        ShowFlyLight(0.3f, m_pBaseNode->convertToNodeSpace(p), SquareOrStart(seat), 0.5f);
    }
    // The sort is put off by 0.3 s instead of running at once, because it stops the actions of
    // icons it places.
    SetTimer(E_MAP_TIME_SORT_PROP, 0.3f, -1);
}

// Plays the effect of a kept prop and sets the timer that carries the turn on. Each path must lead
// to a next step: without a piece it calls GoOn, otherwise it sets E_MAP_TIME_JUMP_END.
void Snake_MapLayer::UseStarProp(int seat, int prop)
{
    Snake_ChessNode* piece = GetChessNode(seat);
    if (!piece) {
        GoOn("prop of no piece");
        return;
    }
    // The lazy prop only shows its effect here; its icon and table entry stay untouched, and the
    // wait is 2 s.
    if (prop == EVENT_PROP_LAZY) {
        piece->ShowZZZ();
        eng::log("UseStarProp::ShowZZZ KillTimer");
        SetTimer(E_MAP_TIME_JUMP_END, 2.0f, -1);
        return;
    }
    bool remove = true;
    switch (prop) {
    case EVENT_PROP_SHIELD:
        // MoveChessEnd runs from the scheduler shortly afterwards, so the table entry and the icon
        // are already dealt with when it starts.
        scheduleOnce([this](float) { MoveChessEnd(); }, 0.01f, "USE_JINSHEN");
        piece->HideDun(0.8f);
        Table()->SubPlayerProp(seat, prop);
        break;
    case EVENT_PROP_DICE_ODD:
    // Dice props and the sprint prop keep both icon and table entry at this point; only the flash
    // and the flying light are shown.
    case EVENT_PROP_DICE_EVEN: remove = false; break;
    case EVENT_PROP_SPRINT:
        piece->ShowAdd3(0.8f);
        eng::log("UseStarProp::ShowAdd3 KillTimer");
        remove = false;
        break;
    default: Table()->SubPlayerProp(seat, prop); break;
    }
    SubPlayerPropIcon(seat, prop, true, remove);
    // The wait depends on the prop: 2 s for the shield, 2.5 s for ladder and create, 1.2 s for the
    // rest.
    float t = 1.2f;
    if (prop == EVENT_PROP_SHIELD)
        t = 2.0f;
    else if (prop == EVENT_PROP_LADDER || prop == EVENT_PROP_CREATE)
        t = 2.5f;
    eng::log("UseStarProp::4444 KillTimer fContinTime[%0.2f]", t);
    SetTimer(E_MAP_TIME_JUMP_END, t, -1);
}

// Takes the star off the square in both lists: the star nodes in m_vcStar and the events in
// m_vcMapEvent. At most one node is taken, but all star events starting on the square go. A square
// without a star changes nothing and logs iSucc 0.
void Snake_MapLayer::RemoveStar(int square)
{
    eng::log("Snake_MapLayer::RemoveStar == iPos[%d]", square);
    int found = 0;
    for (auto it = m_vcStar.begin(); it != m_vcStar.end(); ++it) {
        const SnakeMapEvent& e = (*it)->GetEventInfo();
        if (e.iStart == square && e.iEnd == square && e.cType == EVENT_STAR) {
            (*it)->ShowStarUp();
            (*it)->setLocalZOrder(100);
            // The node is used before this erase and the loop is left right after it, because
            // erasing invalidates the iterator.
            m_vcStar.erase(it);
            found = 1;
            break;
        }
    }
    for (auto it = m_vcMapEvent.begin(); it != m_vcMapEvent.end();) {
        if (it->cType == EVENT_STAR && it->iStart == square)
            it = m_vcMapEvent.erase(it);
        else
            ++it;
    }
    eng::log("Snake_MapLayer::RemoveStar == iPos[%d]iSucc[%d]", square, found);
}

// Prefers the view's host node and falls back to the board's base node. The result can be null
// when neither exists, which RunStarToProp checks before adding the card.
eng::Node* Snake_MapLayer::CardParent() const
{
    eng::Node* host = m_pView ? m_pView->GetHostNode() : nullptr;
    return host ? host : m_pBaseNode;
}

// Gives back the reference that RunStarToProp took with retain. A card no longer listed is
// ignored, so the reference is released only once.
void Snake_MapLayer::ForgetCard(eng::Node* card)
{
    const auto found = std::find(m_vcCards.begin(), m_vcCards.end(), card);
    if (found == m_vcCards.end())
        return;
    m_vcCards.erase(found);
    card->release(); // its parent holds it until its last step removes it
}

// Ends all running star cards early. Their actions are stopped first, so StarCardEnd is not called
// for them, and the release comes last because the pointer is needed until the card has left its
// parent.
void Snake_MapLayer::TakeDownCards()
{
    std::vector<eng::Node*> cards;
    // Swapping empties the member list up front, so a ForgetCard call during the teardown finds
    // nothing and can't release a card twice.
    cards.swap(m_vcCards);
    for (eng::Node* card : cards) {
        card->stopAllActions();
        card->removeFromParent();
        card->release();
    }
}

// Shows the card for a star's event, prepares the icons it wins and times the lights to the card's
// end. Two chains run side by side: the card's own sequence leads to StarCardEnd, and a scheduled
// call sets the jump-end timer.
void Snake_MapLayer::RunStarToProp(const SnakeMapEvent& e, const eng::Vec2& from)
{
    const int type = e.cType;
    SetTimer(E_MAP_lOG_TIME, 0.5f, -1);
    eng::log("RunStarToProp cEventType[%d]Time[%lld]", type, Now());
    Snake_StarCard* card = Snake_StarCard::create();
    card->InitSnakeCard(type);
    eng::Node* parent = CardParent();
    eng::Vec2 pos = from;
    // from is in base-node coordinates, so under another parent it has to go through world space
    // to stay at the same point on screen.
    if (parent && parent != m_pBaseNode) {
        pos = parent->convertToNodeSpace(m_pBaseNode->convertToWorldSpace(from));
        parent->addChild(card, 20);
    } else if (parent) {
        parent->addChild(card, 100);
    }
    if (parent) {
        // The extra reference keeps the pointer in m_vcCards valid until ForgetCard or
        // TakeDownCards releases it.
        card->retain();
        m_vcCards.push_back(card);
    }
    card->setPosition(pos);
    card->setScale(0.01f);
    card->setVisible(false);
    eng::spine::SkeletonAnimation* probe = QZSpineCache::GetInstance()->getSpine(kYxnSkeleton);
    const float d = QZSpineCache::getSpineAniDuration(probe, "star_yellow2");
    // The flip lasts two thirds of a second less than the star animation. If that runs 2 s, flip
    // is about 1.33 and the callback below fires after about 4.53 s.
    const float flip = d - 2.0f / 3;
    card->ShowFanPaiAction(flip, pos);
    const int cur = Table()->GetCurTablePlayer();
    // Assumes two seats, 0 and 1.
    const int other = cur == 1 ? 0 : 1;
    // The callback copies e, since the caller's reference may be gone seconds later. The card is
    // forgotten before StarCardEnd runs, and RemoveSelf comes last to detach it from its parent.
    card->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::DelayTime::create(flip + 0.2f),
                                          eng::CallFunc::create([this, e, cur, other, card] {
                                              ForgetCard(card);
                                              StarCardEnd(e, cur, other);
                                          }),
                                          eng::RemoveSelf::create()));
    const float T = static_cast<float>(maprules::StarCardEnd(d));
    // Read before any icon is added. A prop already held is neither added nor hidden again, so its
    // visible icon simply receives the light.
    const bool has = IsHasIcon(cur, type);
    const eng::Vec2 M = m_pBaseNode ? m_pBaseNode->convertToNodeSpace(GameSceneBase::m_ptSceneMid) : eng::Vec2();
    float next = T;
    switch (type) {
    case EVENT_PROP_CREATE:
    case EVENT_PROP_LAZY:
    case EVENT_PROP_WORKER:
        if (!has) {
            // Adding sorts the column and fixes the icon's slot while it is still visible; hiding
            // it then keeps it unseen until StarCardEnd. IconPosInBase below relies on that slot.
            AddOnePropIcon(cur, type);
            HidePropIcon(cur, type);
        }
        ShowFlyLight(0.3f, M, IconPosInBase(cur, type), T);
        // Leaves time for the light to land. With T = 4 it starts at 4 s and arrives at 4.3 s, and
        // the jump-end timer is set at 4.6 s.
        next = T + 0.6f;
        break;
    case EVENT_PROP_SHIELD:
        ShowFlyLight(0.3f, M, SquareOrStart(cur), T);
        if (!has) {
            AddOnePropIcon(cur, type);
            HidePropIcon(cur, type);
        }
        ShowFlyLight(0.3f, M, IconPosInBase(cur, type), T);
        next = T + 0.3f;
        break;
    case EVENT_PROP_SPRINT:
    case EVENT_PROP_DICE_ODD:
    case EVENT_PROP_DICE_EVEN:
        // These props go to both seats, but only the current seat's icon decides whether they are
        // added.
        if (!has) {
            AddOnePropIcon(cur, type);
            AddOnePropIcon(other, type);
            HidePropIcon(cur, type);
            HidePropIcon(other, type);
        }
        ShowFlyLight(0.3f, M, IconPosInBase(cur, type), T);
        ShowFlyLight(0.3f, M, IconPosInBase(other, type), T);
        eng::log("RunStarToProp::end E_TYPE_135");
        next = T + 0.6f;
        break;
    case EVENT_PROP_DICE_AGAIN:
    case EVENT_PROP_SWAP:
    case EVENT_PROP_FORWARD:
    case EVENT_PROP_BACKWARD:
    case EVENT_PROP_FLY:
        ShowFlyLight(0.3f, M, SquareOrStart(cur), T);
        next = T + 0.3f;
        break;
    case EVENT_PROP_EMPTY: eng::log("RunStarToProp::E_TYPE_ZERO KillTimer"); break;
    case EVENT_SPIKE:
        // For spikes, id, iStart and iEnd are three separate squares, with -1 for an unused one.
        // StarCardEnd reads them the same way.
        for (int v : {static_cast<int>(e.id), static_cast<int>(e.iStart), static_cast<int>(e.iEnd)}) {
            if (v != -1 && IsSquare(v))
                ShowFlyLight(0.3f, M, GetPositionByPos(v), T);
        }
        break;
    default: eng::log("ERROR::RunStarToProp::itype = [%d]", type); break;
    }
    eng::log("RunStarToProp::end KillTimer fNextTime = [%0.2f]time[%lld]", next, Now());
    scheduleOnce(
        [this, next](float) {
            eng::log("RunStarToProp::end KillTimer fNextTime222 = [%0.2f]time[%lld]", next, Now());
            SetTimer(E_MAP_TIME_JUMP_END, 0.15f, -1);
        },
        next, "scheduleOnce_nextevent");
}

// Makes the card's result visible: it reveals the icons RunStarToProp hid, or puts the spikes on
// the board. The seats are passed in as they were when the card started, so a later change of turn
// can't redirect the result.
void Snake_MapLayer::StarCardEnd(const SnakeMapEvent& e, int cur, int other)
{
    switch (e.cType) {
    case EVENT_PROP_CREATE:
    case EVENT_PROP_LAZY:
    case EVENT_PROP_WORKER: ShowPropIcon(cur, e.cType); break;
    case EVENT_PROP_SHIELD:
        if (Snake_ChessNode* piece = GetChessNode(cur))
            piece->ShowDun();
        ShowPropIcon(cur, EVENT_PROP_SHIELD);
        break;
    case EVENT_PROP_SPRINT:
    case EVENT_PROP_DICE_ODD:
    case EVENT_PROP_DICE_EVEN:
        ShowPropIcon(cur, e.cType);
        ShowPropIcon(other, e.cType);
        break;
    case EVENT_SPIKE:
        for (int v : {static_cast<int>(e.id), static_cast<int>(e.iStart), static_cast<int>(e.iEnd)}) {
            if (v == -1 || !IsSquare(v))
                continue;
            // One card event is split into a spike event per square, with start and end equal.
            // Squares 12, 30 and -1 give two events, at 12 and 30, if both pass IsSquare.
            SnakeMapEvent spike;
            spike.iStart = static_cast<int8_t>(v);
            spike.iEnd = static_cast<int8_t>(v);
            spike.id = 1;
            spike.cType = EVENT_SPIKE;
            // A spike already listed is neither stored nor drawn a second time.
            if (!IsListed(spike)) {
                m_vcMapEvent.push_back(spike);
                DrawMapWithEvent(spike);
            }
        }
        break;
    default: break;
    }
}

// Start and end are in base-node coordinates, which is why callers convert first. The light waits
// hidden for delay, flies for time, shrinks for 0.1 s and removes itself: with delay 0.5 and time
// 0.3 it lands at 0.8 s and is gone at about 0.9 s.
void Snake_MapLayer::ShowFlyLight(float time, const eng::Vec2& start, const eng::Vec2& end, float delay)
{
    eng::log("ShowFlyLight fTime[%0.2f]startPos[%0.2f][%0.2f]endPos[%0.2f][%0.2f]fDelTime[%0.2f]", time, start.x,
             start.y, end.x, end.y, delay);
    if (!m_pBaseNode)
        return;
    eng::log("startPos[%0.2f][%0.2f] endpos[%0.2f][%0.2f]", start.x, start.y, end.x, end.y);
    eng::Node* carrier = eng::Node::create();
    carrier->setName("fly_light");
    m_pBaseNode->addChild(carrier, 50);
    carrier->setVisible(false);
    carrier->setPosition(start);
    const eng::Size size = carrier->getContentSize();
    const eng::Vec2 centre(size.width / 2, size.height / 2);
    // The streak and the particles are optional; if one can't be created, the carrier flies
    // without it.
    if (eng::MotionStreak* streak =
            eng::MotionStreak::create(3, 1, 50, eng::Color3B::WHITE, std::string("sal_game_ui_light.png"))) {
        streak->setBlendFunc(eng::BlendFunc::ADDITIVE);
        streak->setPosition(centre);
        carrier->addChild(streak, -1);
    }
    const std::pair<const char*, float> particles[] = {{"eff_spine_Marlowspire_zptwlizi _x.plist", 1.0f},
                                                        {"eff_spine_Marlowspire_zptwlizi.plist", 1.5f}};
    for (const auto& [file, scale] : particles) {
        if (eng::ParticleSystem* p = eng::ParticleSystem::create(file)) {
            p->setBlendFunc(eng::BlendFunc::ADDITIVE);
            // The particles have no end of their own, so they last for any delay and flight time
            // and go when the carrier is removed.
            p->setDuration(eng::ParticleSystem::DURATION_INFINITY);
            p->setScale(scale);
            p->setPosition(centre);
            carrier->addChild(p, -2);
        }
    }
    carrier->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)), eng::Show::create(),
        eng::MoveTo::create(std::max(time, 0.0f), end), eng::ScaleTo::create(0.1f, 0.01f),
        eng::CallFunc::create([] { eng::log("Snake_MapLayer::ShowFlyLight  end Time[%lld]", Now()); }),
        eng::RemoveSelf::create()));
}

} // namespace ns_snake_chess
