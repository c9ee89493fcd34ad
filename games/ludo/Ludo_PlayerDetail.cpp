/*
 * Shows the detail panel beside the badge of a seat and sends face props to that seat. Entering
 * loads the layout, places it by the seat, fills in name and masked id from the table's client
 * player and binds the slots to prop numbers. A click goes to the callback, and the prop's ring
 * doubles as its cooldown state: while it is above zero percent, further clicks on that prop are
 * ignored. initCallback() has to come before the first click that should send anything.
 */
#include "games/ludo/Ludo_PlayerDetail.h"

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"

namespace ns_ludo {

namespace {
constexpr float kNameWidth = 245;
constexpr int kRefusedText = 51;
} // namespace

// init() runs here, so create() has no failure path of its own.
Ludo_PlayerDetail::Ludo_PlayerDetail(int seat) : BaseView(true), m_iSeat(seat) { init(); }

Ludo_PlayerDetail::~Ludo_PlayerDetail() = default;

Ludo_PlayerDetail* Ludo_PlayerDetail::create(int seat)
{
    auto* detail = new Ludo_PlayerDetail(seat);
    detail->autorelease();
    return detail;
}

std::string Ludo_PlayerDetail::MaskedId(int userId) { return "ID:" + BaseFunc::HideUserID(userId); }

eng::ProgressTimer* Ludo_PlayerDetail::GetRing(int prop) const
{
    return prop >= 0 && prop < kProps ? m_pRing[prop] : nullptr;
}

void Ludo_PlayerDetail::onEnter()
{
    BaseView::onEnter(ViewData());
    AddPlist("images/vudu_face_item.plist");
    AddPlist("images/vudu_main.plist");
    loadCsb(kLayout);
    if (m_pImgCenter)
        m_pImgCenter->setPositionY(m_pImgCenter->getPositionY() + 36);
    if (auto* mask = ui::childAs<eng::ui::Widget>(m_pRootNode, "Panel_Mask")) {
        mask->setTouchEnabled(true);
        // Touches on the mask also pass on to what lies under it, while the click closes the
        // panel.
        mask->setSwallowTouches(false);
        mask->addClickEventListener([this](eng::Ref* sender) { OnClickHide(sender); });
    }
    eng::Node* detail = ui::child(m_pImgCenter, "Node_Detail");
    if (detail)
        detail->setPosition(Ludo_PlayerInfo::GetDetailPosition(m_iSeat));
    eng::Node* background = ui::child(detail, "imgBG");
    const QZA_PlayerNode* player = Ludo_TableInfo::sharedLudoTableInfo()->GetClientPlayer(m_iSeat);
    // With no player at the seat the layout's own texts stay, and the props are still bound.
    if (player) {
        if (auto* name = ui::childAs<eng::ui::Text>(background, "txtName")) {
            name->setString(ui::textOf(player->szNickName, sizeof player->szNickName));
            BaseFunc::CutTTFWidth(name, kNameWidth);
        }
        ui::setText(ui::child(background, "txtID"), MaskedId(player->iUserID));
    }
    BindProps(detail);
}

// The slots follow the table's face-prop list; a slot without an entry, or an entry whose prop
// number has no ring, is hidden.
void Ludo_PlayerDetail::BindProps(eng::Node* detail)
{
    const QZA_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
    const std::vector<QZA_FacePropPrice>& props = table->m_vcFacePropPrice;
    eng::Node* holder = ui::child(detail, "imgPropBg");
    for (int i = 0; i < kProps; ++i) {
        auto* item = ui::childAs<eng::ui::Widget>(holder, "item_" + std::to_string(i));
        if (!item)
            continue;
        const bool known = std::size_t(i) < props.size();
        const int prop = known ? props[std::size_t(i)].iPropID : -1;
        // Rings are kept by prop number, so a repeated number is hidden too. With the list 2, 2,
        // 7, slot 0 takes ring 2, slot 1 is a duplicate, slot 2 is out of range and slots 3 to 5
        // have no entry.
        if (!known || prop < 0 || prop >= kProps || m_pRing[prop]) {
            item->setVisible(false);
            item->setTouchEnabled(false);
            continue;
        }
        item->setTouchEnabled(true);
        item->addClickEventListener([this, prop](eng::Ref* sender) { OnClickFace(sender, prop); });
        ui::setText(ui::child(ui::child(item, "imgItemMoneyBg"), "txtCoin"),
                    BaseFunc::GetMoneyString(props[std::size_t(i)].iPrice, 0, false, ','));
        eng::Sprite* picture = nullptr;
        if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame("Vudu_game_details_gift_bg2.png"))
            picture = eng::Sprite::createWithSpriteFrameName("Vudu_game_details_gift_bg2.png");
        eng::ProgressTimer* ring = eng::ProgressTimer::create(picture ? picture : eng::Sprite::create());
        ring->setType(eng::ProgressTimer::Type::BAR);
        // With the midpoint at the bottom and change along y only, the bar shrinks downwards as
        // the percentage falls.
        ring->setMidpoint(eng::Vec2(0.5f, 0));
        ring->setBarChangeRate(eng::Vec2(0, 1));
        ring->setPercentage(0);
        ring->setPosition(eng::Vec2(53, 76));
        ring->setName("coolDown");
        item->addChild(ring, 1);
        m_pRing[prop] = ring;
    }
}

void Ludo_PlayerDetail::onExit()
{
    BaseView::onExit();
    // BindProps() takes a non-null ring for a duplicate, so pointers left over here would hide
    // those slots when the panel is entered again.
    for (eng::ProgressTimer*& ring : m_pRing)
        ring = nullptr;
}

void Ludo_PlayerDetail::OnClickHide(eng::Ref*) { removeFromParent(); }

void Ludo_PlayerDetail::OnClickFace(eng::Ref*, int prop)
{
    eng::ProgressTimer* ring = GetRing(prop);
    if (!ring || ring->getPercentage() > 0)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (!m_pCallBack)
        return;
    // Only an accepted throw starts the ring, from 100 to 0 in kCoolDown seconds. After a refusal
    // it stays at 0, so the next click can try again.
    if (m_pCallBack->CallBackSendFaceAni(prop, m_iSeat)) {
        ring->setPercentage(100);
        ring->runAction(eng::ProgressFromTo::create(kCoolDown, 100, 0));
    } else {
        BaseLogic::getInstance()->ShowToast(GameSceneBase::GetBaseText(kRefusedText));
    }
}

} // namespace ns_ludo
