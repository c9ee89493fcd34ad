/*
 * Shows a seated player's profile from the table's record and lets the viewer throw face props at
 * that seat. The constructor only loads the layout; onEnter reads the table, shows the player
 * through ShowPlayer and wires the prop items through BindProps. A click on an item reaches
 * OnClickFace, which asks the game callback to send the prop. The cool-down has no flag of its
 * own: the percentage of the overlay named "coolDown" on the item is the state, and a click counts
 * only while it is 0.
 */
#include "games/vudu_common/VuduPlayerDetailWindow.h"

#include <cstring>

#include "backend/HttpReplyReader.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_common {

namespace {

using ui::child;
using ui::showFrame;

void setText(eng::Node* node, const std::string& text)
{
    // The cast gives null for a null node too, so a lookup that found nothing can be passed
    // straight in.
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
}

} // namespace

VuduPlayerDetailWindow::VuduPlayerDetailWindow(int clientSeat) : BaseView(true), m_iClientSeat(clientSeat)
{
    // No player data is read here: IdText is pure virtual and Table can be overridden, and calls
    // made during base construction do not reach a subclass. That work waits for onEnter.
    init();
    loadCsb(kLayout);
    setName("PlayerDetail");
}

std::string VuduPlayerDetailWindow::WinRate(int wins, int games)
{
    if (games < 1)
        return "0%";
    // Multiplied in 64 bits, since wins times 100 could overflow an int. The division drops the
    // fraction: 2 wins in 3 games give 200 / 3, shown as 66%.
    return std::to_string(static_cast<long long>(wins) * 100 / games) + "%";
}

eng::ProgressTimer* VuduPlayerDetailWindow::GetCoolDown(int item) const
{
    return item >= 0 && item < kPropCount ? m_pCoolDown[item] : nullptr;
}

eng::Node* VuduPlayerDetailWindow::FindNode(const std::string& name) const { return ui::findNode(m_pRootNode, name); }

QZA_TableInfo* VuduPlayerDetailWindow::Table() const { return QZA_TableInfo::sharedTableInfo(); }

void VuduPlayerDetailWindow::onEnter()
{
    BaseView::onEnter(ViewData());
    AddPlist(kSheet);
    if (m_pRootNode)
        m_pRootNode->setPosition(eng::Vec2(0, 0));
    QZA_TableInfo* table = Table();
    ShowPlayer(table);
    // Client seat 1 gets a look without props. The size is set after the picture, so 426 by 188 is
    // what remains. BindProps still runs afterwards and wires the items under the hidden panel.
    if (m_iClientSeat == 1) {
        if (eng::Node* props = child(m_pRootNode, "imgPropBg"))
            props->setVisible(false);
        if (auto* background = dynamic_cast<eng::ui::ImageView*>(child(child(m_pRootNode, "nodeInfo"), "imgBG"))) {
            background->loadTexture("Vudu_game_details_bg_self.png", eng::ui::Widget::TextureResType::PLIST);
            background->setContentSize(eng::Size(426, 188));
        }
    }
    BindProps(table);
}

void VuduPlayerDetailWindow::ShowPlayer(QZA_TableInfo* table)
{
    QZA_PlayerNode* player = table ? table->GetClientPlayer(m_iClientSeat) : nullptr;
    eng::Node* info = child(m_pRootNode, "nodeInfo");
    if (!player || !info)
        return;
    if (eng::Node* head = child(info, "nodeHead")) {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->setName("UserIcon");
        icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(108, 108),
                           player->cVipLevel, player->iAvatarFrame);
        head->addChild(icon, -1);
        if (eng::Node* frame = child(head, "sprFrame"))
            frame->setVisible(player->cVipLevel == 0 && player->iAvatarFrame == 0);
        setText(child(head, "txtLevel"), BaseFunc::GetMoneyString(SaturatingWhole<long long>(player->fLevel), 3)
);
    }
    eng::Node* vip = child(info, "sprVIP");
    eng::Node* sex = child(info, "imgSex");
    auto* name = dynamic_cast<eng::ui::Text*>(child(info, "txtName"));
    if (vip) {
        vip->setVisible(player->cVipLevel > 0);
        if (player->cVipLevel > 0)
            showFrame(vip, BaseFunc::GetSmallVipIconName(player->cVipLevel));
    }
    // The VIP badge is hidden in this case, so the sex picture and the name take fixed x
    // positions; otherwise they stay where the layout put them.
    if (player->cVipLevel <= 0) {
        if (sex)
            sex->setPositionX(-53);
        if (name)
            name->setPositionX(-24);
    }
    showFrame(sex, player->cSex == 1 ? "images/lobby_person/profile_famale.png" : "images/lobby_person/profile_male.png");
    if (name) {
        // strnlen stops at the end of the array, so a nickname that fills it without a closing
        // zero is not read past it.
        name->setString(std::string(player->szNickName, strnlen(player->szNickName, sizeof(player->szNickName))));
        BaseFunc::CutTTFWidth(name, 180);
    }
    setText(child(info, "txtID"), IdText(player->iUserID));
    setText(child(child(info, "nodeGold"), "Text_2"), BaseFunc::GetMoneyString(player->lCoins, 0));
    eng::Node* games = child(info, "nodeGameInfo");
    setText(child(games, "txtNum"), BaseFunc::GetMoneyString(player->iPlayNum, 0));
    setText(child(games, "txtRate"), WinRate(player->iWinNum, player->iPlayNum));
}

void VuduPlayerDetailWindow::BindProps(const QZA_TableInfo* table)
{
    eng::Node* props = child(m_pRootNode, "imgPropBg");
    const std::size_t count = table ? table->m_vcFacePropPrice.size() : 0;
    // The shorter of both lists decides: 4 prices wire item_0 to item_3, and of 8 prices the last
    // two are ignored.
    for (int i = 0; i < kPropCount && std::size_t(i) < count; ++i) {
        auto* item = dynamic_cast<eng::ui::Widget*>(child(props, "item_" + std::to_string(i)));
        if (!item)
            continue;
        // A copy, captured by value in the listener, so a later change of the table's price list
        // does not affect the click.
        const QZA_FacePropPrice price = table->m_vcFacePropPrice[std::size_t(i)];
        item->setTouchEnabled(true);
        item->addClickEventListener([this, price](eng::Ref* sender) { OnClickFace(sender, price.iPropID); });
        setText(child(child(item, "imgItemMoneyBg"), "txtCoin"), BaseFunc::GetMoneyString(price.iPrice, 0));
        eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("Vudu_game_details_gift_bg2.png");
        if (!picture)
            picture = eng::Sprite::create();
        eng::ProgressTimer* overlay = eng::ProgressTimer::create(picture);
        overlay->setType(eng::ProgressTimer::Type::BAR);
        // The bar is anchored at the bottom centre and changes in height only, so the overlay
        // sinks as its percentage falls.
        overlay->setMidpoint(eng::Vec2(0.5f, 0));
        overlay->setBarChangeRate(eng::Vec2(0, 1));
        overlay->setPercentage(0);
        overlay->setPosition(eng::Vec2(53, 76));
        overlay->setName("coolDown");
        item->addChild(overlay, 1);
        m_pCoolDown[i] = overlay;
    }
}

void VuduPlayerDetailWindow::onExit() { BaseView::onExit(); }

void VuduPlayerDetailWindow::OnClickFace(eng::Ref* sender, int propId)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    auto* overlay = item ? dynamic_cast<eng::ProgressTimer*>(item->getChildByName("coolDown")) : nullptr;
    if (overlay && overlay->getPercentage() > 0)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (!m_pCallBack)
        return;
    if (m_pCallBack->CallBackSendFaceAni(propId, m_iClientSeat)) {
        if (overlay) {
            // Set at once instead of waiting for the action's first step, so a second click right
            // after this one already meets the check above. The action brings it back to 0 within
            // a second.
            overlay->setPercentage(100);
            overlay->runAction(eng::ProgressFromTo::create(1.0f, 100, 0));
        }
    } else {
        // A refused throw starts no cool-down, so the prop can be tried again immediately.
        BaseLogic::getInstance()->ShowToast(GameSceneBase::GetBaseText(51));
    }
}

} // namespace ns_vudu_common
