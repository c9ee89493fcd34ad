#include "lobby/profile/LobbyDecorateLayer.h"

#include <algorithm>

#include "backend/BackendLobbyServices.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/profile/LobbyBuyPropLayer.h"
#include "lobby/profile/LobbyPropRules.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr float kRowWidth = 565;
constexpr float kRowHeight = 182;
constexpr float kFirstSlotX = 98;
constexpr float kSlotStep = 184;
constexpr const char* kSelectName = "SprSelect";
constexpr const char* kRedPointName = "RedPoint";

UserInfoModel* user() { return UserInfoModel::getInstance(); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

int pageType(int page)
{
    return page == 0 ? VEXA_PROP_AVATAR_FRAME : page == 1 ? VEXA_PROP_CHAT_BUBBLE : VEXA_PROP_CARD;
}

// Not expired by the server time, never expiring, or a VIP decoration.
bool owned(const VexaPropInfo& info)
{
    const int id = info.iPropID;
    return info.iExpireTime == -1 || info.iExpireTime > serverNow() || id == LobbyDecorateLayer::kVipFrame ||
           id == LobbyDecorateLayer::kVipBubble;
}

eng::Node* frameOrNode(const std::string& frame)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    return eng::Node::create();
}

eng::Label* tagText(eng::Node* tag, const std::string& text, int size, const eng::Color4B& color)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "arial", static_cast<float>(size));
    label->setTextColor(color);
    label->setName("txtTag");
    const eng::Size area = tag->getContentSize();
    label->setPosition(area.width / 2, area.height / 2);
    tag->addChild(label);
    return label;
}

// A chat bubble as the list and the detail panel show it.
eng::Scale9Sprite* bubbleOf(int propId, int vipLevel)
{
    char frame[48];
    if (propId == LobbyDecorateLayer::kVipBubble && vipLevel >= 1)
        std::snprintf(frame, sizeof(frame), "Chat_bubble_Vip%02d.png", vipLevel);
    else
        std::snprintf(frame, sizeof(frame), "Chat_bubble_%d.png", propId);
    const eng::Rect insets = propId == 502 ? eng::Rect(20, 20, 1, 1) : eng::Rect(27, 27, 1, 1);
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (!bubble)
        bubble = eng::Scale9Sprite::create();
    bubble->setPreferredSize(eng::Size(126, 56));
    bubble->setName("sprBubble");
    BaseFunc::AddChatBubbleCorner(bubble, propId, vipLevel, false);
    return bubble;
}
} // namespace

LobbyDecorateLayer::LobbyDecorateLayer() : BaseView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyDecorateLayer* LobbyDecorateLayer::create()
{
    auto* layer = new LobbyDecorateLayer();
    layer->autorelease();
    return layer;
}

void LobbyDecorateLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

bool LobbyDecorateLayer::HasNewPropCard() { return user()->IfHaveNewPropCard(); }

bool LobbyDecorateLayer::SortDecoratePropInfo(const VexaPropInfo& a, const VexaPropInfo& b, std::time_t now)
{
    UserInfoModel* player = user();
    return LobbyPropRules::ComesBefore(a, player->IsPropEquipped(a.iPropID), b, player->IsPropEquipped(b.iPropID), now);
}

std::vector<VexaPropInfo> LobbyDecorateLayer::SortedProps(int page, std::time_t now)
{
    std::vector<VexaPropInfo> props = user()->GetPropsByType(pageType(page));
    std::sort(props.begin(), props.end(),
              [now](const VexaPropInfo& a, const VexaPropInfo& b) { return SortDecoratePropInfo(a, b, now); });
    if (page == 2)
        props.erase(std::remove_if(props.begin(), props.end(), [](const VexaPropInfo& p) { return p.iCount <= 0; }),
                    props.end());
    return props;
}

template <typename T>
T* LobbyDecorateLayer::Find(eng::Node* parent, const char* name) const
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void LobbyDecorateLayer::FindNodes()
{
    m_pNodeInfo = Find<eng::Node>(m_pImgCenter, "nodeInfo");
    m_pTxtGold = Find<eng::ui::Text>(m_pNodeInfo, "txtGold");
    m_pTxtLottery = Find<eng::ui::Text>(m_pNodeInfo, "txtLottery");
    m_pLvProp = Find<eng::ui::ListView>(m_pImgCenter, "lvProp");
    if (m_pLvProp)
        m_pLvProp->setScrollBarEnabled(false);
    m_pNodeRight = Find<eng::Node>(m_pImgCenter, "nodeRight");
    m_pNodeProp = Find<eng::Node>(m_pNodeRight, "nodeProp");
    m_pTxtName = Find<eng::ui::Text>(m_pNodeRight, "txtName");
    m_pTxtDesc = Find<eng::ui::Text>(m_pNodeRight, "txtDesc");
    m_pBtnUse = Find<eng::ui::Button>(m_pNodeRight, "btnUse");
    m_pBtnUseText = Find<eng::ui::TextBMFont>(m_pBtnUse, "txt");
    m_pBtnBuy = Find<eng::ui::Button>(m_pNodeRight, "btnBuy");
    m_pSprEmpty = Find<eng::Node>(m_pImgCenter, "sprEmpty");
}

void LobbyDecorateLayer::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
    AddPlist(kVipPlist);
    FindNodes();
    if (auto* add = Find<eng::ui::Button>(m_pNodeInfo, "btnAdd"))
        add->addClickEventListener([this](eng::Ref* sender) { OnClickBtnAdd(sender); });
    if (m_pBtnUse)
        m_pBtnUse->addClickEventListener([this](eng::Ref* sender) { OnClickBtnUse(sender); });
    if (m_pBtnBuy)
        m_pBtnBuy->addClickEventListener([this](eng::Ref* sender) { OnClickBtnBuy(sender); });
    RefreshSelfInfo();
    m_iPage = 0;
    RefreshPropList();
    const auto rebuild = [this](eng::EventCustom* event) { OnRecvGetNewProp(event); };
    onAddLocalEventListener("EVENT_GET_NEW_PROP", rebuild);
    onAddLocalEventListener("EVENT_USE_PROP", rebuild);
    onAddLocalEventListener(BaseLogic::kFixUserInfoEvent,
                            [this](eng::EventCustom* event) { onRecvRereshUserInfo(event); });
}

void LobbyDecorateLayer::onExit()
{
    FormatLog("onExit");
    BaseView::onExit();
}

void LobbyDecorateLayer::ChangePage(int page)
{
    m_iPage = page;
    RefreshPropList();
}

int LobbyDecorateLayer::GetSelectedPropID() const { return m_pSelectItem ? m_pSelectItem->getTag() : 0; }

void LobbyDecorateLayer::RefreshPropList()
{
    if (!m_pLvProp)
        return;
    m_pLvProp->removeAllItems();
    m_pSelectItem = nullptr;
    m_vcPropItems.clear();
    const std::vector<VexaPropInfo> props = SortedProps(m_iPage, eng::Clock::getInstance().nowTimeT());
    int rows = 0;
    for (std::size_t first = 0; first < props.size(); first += kRowProps, ++rows) {
        const std::size_t last = std::min(props.size(), first + kRowProps);
        const std::vector<VexaPropInfo> row(props.begin() + static_cast<long>(first), props.begin() + static_cast<long>(last));
        m_pLvProp->pushBackCustomItem(static_cast<eng::ui::Widget*>(CreatePropItem(row)));
    }
    for (; rows < kMinRows; ++rows)
        m_pLvProp->pushBackCustomItem(static_cast<eng::ui::Widget*>(CreatePropItem({})));
    const bool empty = m_vcPropItems.empty();
    if (m_pSprEmpty)
        m_pSprEmpty->setVisible(empty);
    if (m_pNodeRight)
        m_pNodeRight->setVisible(!empty);
    if (empty)
        return;
    int select = m_vcPropItems.front()->getTag();
    for (eng::Node* item : m_vcPropItems)
        if (item->getTag() == m_iLastUsePropID)
            select = m_iLastUsePropID;
    OnClickPropItem(nullptr, select);
}

eng::Node* LobbyDecorateLayer::CreatePropItem(const std::vector<VexaPropInfo>& row)
{
    eng::ui::Layout* layout = eng::ui::Layout::create();
    layout->setContentSize(eng::Size(kRowWidth, kRowHeight));
    for (int k = 0; k < kRowProps; ++k) {
        eng::Node* slot = frameOrNode("lobby_decorate_icon_bg.png");
        slot->setName("sprSlot");
        slot->setPosition(kFirstSlotX + kSlotStep * static_cast<float>(k), kRowHeight / 2);
        layout->addChild(slot);
    }
    for (std::size_t k = 0; k < row.size(); ++k) {
        eng::Node* item = CreateSinglePropItem(row[k]);
        item->setPosition(kFirstSlotX + kSlotStep * static_cast<float>(k), kRowHeight / 2);
        layout->addChild(item);
    }
    return layout;
}

eng::Node* LobbyDecorateLayer::CreateSinglePropItem(const VexaPropInfo& info)
{
    eng::Node* item = eng::Node::create();
    item->setTag(info.iPropID);
    item->setName("propItem" + std::to_string(info.iPropID));
    m_vcPropItems.push_back(item);
    eng::Node* background = frameOrNode("lobby_decorate_dk_1.png");
    background->setName("sprBg");
    item->addChild(background);
    eng::ui::Button* button = eng::ui::Button::create("images/null.png");
    button->setScale9Enabled(true);
    button->setContentSize(eng::Size(170, 172));
    button->setSwallowTouches(false);
    button->setName("btnProp");
    const int propId = info.iPropID;
    button->addClickEventListener([this, propId](eng::Ref* sender) { OnClickPropItem(sender, propId); });
    item->addChild(button);
    AddPicture(item, info);
    AddTags(item, info);
    return item;
}

void LobbyDecorateLayer::AddPicture(eng::Node* item, const VexaPropInfo& info)
{
    const int vip = user()->m_iVipLevel;
    const int propId = info.iPropID;
    eng::Node* picture = nullptr;
    if (info.stConf.prop_type == VEXA_PROP_CARD) {
        picture = BaseFunc::GetPropItemByID(propId);
        picture->setScale(0.65f);
        if (std::find(user()->m_vcNewPropCards.begin(), user()->m_vcNewPropCards.end(), propId) !=
            user()->m_vcNewPropCards.end()) {
            QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(kNewCardRedPoint, true);
            dot->setName(kRedPointName);
            dot->setPosition(70, 70);
            item->addChild(dot, 2);
        }
    } else if (info.stConf.prop_type == VEXA_PROP_CHAT_BUBBLE) {
        picture = bubbleOf(propId, vip);
        picture->setPositionY(5);
    } else if (info.stConf.prop_type == VEXA_PROP_AVATAR_FRAME) {
        char frame[48];
        if (propId == kVipFrame && vip >= 1)
            std::snprintf(frame, sizeof(frame), "avatar_frame_vip_%d.png", vip);
        else
            std::snprintf(frame, sizeof(frame), "avatar_frame_%d.png", propId);
        picture = frameOrNode(frame);
        picture->setScale(0.7f);
        picture->setPositionY(8);
    }
    if (!picture)
        return;
    picture->setName("sprPicture");
    item->addChild(picture, 1);
}

bool LobbyDecorateLayer::IsWorn(int propId) const
{
    UserInfoModel* player = user();
    return player->IsPropEquipped(propId) || (propId == kVipFrame && player->m_iEquippedFrame == 0) ||
           (propId == kVipBubble && player->m_iEquippedBubble == 0);
}

void LobbyDecorateLayer::AddTags(eng::Node* item, const VexaPropInfo& info)
{
    const int type = info.stConf.prop_type;
    if (type != VEXA_PROP_AVATAR_FRAME && type != VEXA_PROP_CHAT_BUBBLE) {
        eng::Node* count = frameOrNode("lobby_decorate_biaoti_2.png");
        count->setName("sprCount");
        item->addChild(count, 3);
        tagText(count, BaseFunc::GetMoneyString(info.iCount, 3), 28, eng::Color4B(255, 255, 255, 255))
            ->setName("txtCount");
        AddTimeTag(item, info.stConf.card_time);
        return;
    }
    const eng::Color4B white(255, 255, 255, 255);
    eng::Node* tag = nullptr;
    if (IsWorn(info.iPropID)) {
        tag = frameOrNode("lobby_decoraters_biaoti_02.png");
        tagText(tag, "Wearing", 26, white);
    } else if (owned(info)) {
        tag = frameOrNode("lobby_decoraters_biaoti_04.png");
        tagText(tag, "Owned", 26, white);
    } else if (info.iBuyType == 1) {
        tag = PriceTag(info);
    } else if (info.iBuyType > 1) {
        tag = frameOrNode("lobby_decoraters_biaoti_03.png");
        tagText(tag, "Event only", 26, eng::Color4B(116, 82, 213, 255));
    }
    if (tag) {
        tag->setName("sprTag");
        tag->setPositionY(-69);
        item->addChild(tag, 3);
    }
    const int now = serverNow();
    if (info.iExpireTime > now)
        AddTimeTag(item, info.iExpireTime - now);
}

// The first price option: its currency icon and price centred together on the tag.
eng::Node* LobbyDecorateLayer::PriceTag(const VexaPropInfo& info)
{
    eng::Node* tag = frameOrNode("lobby_decoraters_biaoti_01.png");
    const std::vector<PropPriceOption> options = LobbyPropRules::ParsePriceOptions(info.strPriceInfo);
    if (options.empty())
        return tag;
    const PropPriceOption& first = options[0];
    eng::Label* price = tagText(tag, BaseFunc::GetMoneyString(first.iPrice, 0), 26, eng::Color4B(159, 52, 14, 255));
    const bool vouchers = first.iCurrency == LobbyPropRules::kVoucherCurrency;
    if (!vouchers && first.iCurrency != LobbyPropRules::kCoinCurrency)
        return tag;
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(vouchers ? "common_icon_exchange.png" : "common_icon_coin01.png");
    if (!icon)
        return tag;
    icon->setScale(vouchers ? 0.5f : 0.8f);
    icon->setName("sprCurrency");
    const float iconWidth = icon->getContentSize().width * icon->getScale();
    const float priceWidth = price->getContentSize().width;
    const float left = tag->getContentSize().width / 2 - (iconWidth + priceWidth) / 2;
    icon->setPosition(left + iconWidth / 2, tag->getContentSize().height / 2);
    price->setPositionX(left + iconWidth + priceWidth / 2);
    tag->addChild(icon);
    return tag;
}

void LobbyDecorateLayer::AddTimeTag(eng::Node* item, int seconds)
{
    eng::Node* time = frameOrNode("lobby_decorate_biaoti_1.png");
    time->setName("sprTime");
    time->setPosition(-42, 71);
    item->addChild(time, 3);
    tagText(time, BaseFunc::SecondsToTimeString3(seconds), 20, eng::Color4B(255, 255, 255, 255))->setName("txtTime");
}

void LobbyDecorateLayer::OnClickPropItem(eng::Ref* sender, int propId)
{
    if (sender)
        AudioMgr::getInstance()->playButton();
    if (m_pSelectItem && m_pSelectItem->getTag() == propId)
        return;
    if (m_pSelectItem)
        m_pSelectItem->removeChildByName(kSelectName);
    m_pSelectItem = nullptr;
    for (eng::Node* item : m_vcPropItems)
        if (item->getTag() == propId)
            m_pSelectItem = item;
    if (!m_pSelectItem)
        return;
    if (m_pSelectItem->getChildByName(kRedPointName)) {
        user()->RemoveNewPropCard(propId);
        if (!user()->IfHaveNewPropCard())
            runAction(eng::Sequence::create(eng::DelayTime::create(0),
                                            eng::CallFunc::create([] { HttpMgr::PostRedPoint(kNewCardRedPoint, false); })));
        m_pSelectItem->removeChildByName(kRedPointName);
    }
    eng::Scale9Sprite* frame =
        eng::Scale9Sprite::createWithSpriteFrameName("lobby_decoraters_choose.png", eng::Rect(90, 70, 1, 1));
    if (!frame)
        frame = eng::Scale9Sprite::create();
    frame->setPreferredSize(eng::Size(198, 198));
    frame->setName(kSelectName);
    m_pSelectItem->addChild(frame, 4);
    RefreshPropDetail(propId);
    FormatLog("OnClickPropItem " + std::to_string(propId));
}

void LobbyDecorateLayer::RefreshPropDetail(int propId)
{
    UserInfoModel* player = user();
    const VexaPropInfo info = player->GetPropInfoByID(propId);
    if (m_pNodeProp) {
        m_pNodeProp->removeAllChildren();
        if (m_iPage == 2) {
            eng::Node* card = BaseFunc::GetPropItemByID(info.iPropID);
            card->setScale(0.85f);
            card->setName("sprPicture");
            m_pNodeProp->addChild(card);
        } else if (m_iPage == 1) {
            eng::Scale9Sprite* bubble = bubbleOf(info.iPropID, player->m_iVipLevel);
            bubble->setScale(1.42f);
            m_pNodeProp->addChild(bubble);
            if (eng::Label* sample = eng::Label::createWithTTF("hello~", "images/arialbd.ttf", 36)) {
                sample->setTextColor(info.stConf.text_color);
                sample->setName("txtSample");
                m_pNodeProp->addChild(sample);
            }
        } else {
            VexaUserIcon* icon = VexaUserIcon::create();
            icon->initUserIcon(player->m_iUserID, player->m_szHeadUrl, player->m_iHeadIndex, eng::Size(136, 136),
                               player->m_iVipLevel, info.iPropID);
            icon->setName("userIcon");
            m_pNodeProp->addChild(icon);
        }
    }
    if (m_pTxtName)
        m_pTxtName->setString(info.stConf.name);
    if (m_pTxtDesc)
        m_pTxtDesc->setString(info.stConf.desc);
    if (m_pBtnUse) {
        bool usable = owned(info) || info.stConf.prop_type == VEXA_PROP_CARD;
        if (info.iPropID == kVipFrame)
            usable = player->m_iEquippedFrame != 0;
        else if (info.iPropID == kVipBubble)
            usable = player->m_iEquippedBubble != 0;
        m_pBtnUse->setVisible(usable);
    }
    if (m_pBtnUseText)
        m_pBtnUseText->setString(player->IsPropEquipped(info.iPropID) ? "Take off" : "Use");
    if (m_pBtnBuy)
        m_pBtnBuy->setVisible(info.iBuyType == 1);
}

void LobbyDecorateLayer::OnClickBtnUse(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    if (!m_pSelectItem)
        return;
    BaseFunc::getInstance()->BlockUI(10);
    UserInfoModel* player = user();
    const int propId = m_pSelectItem->getTag();
    const bool equipped = player->IsPropEquipped(propId);
    m_iLastUsePropID = propId;
    HttpMgr* http = HttpMgr::getInstance();
    if (m_iPage == 2)
        http->SendBehaviourLog("decorate_card", 35, 999, propId, 0, "", "", "", "", "", true);
    else if (equipped)
        http->SendBehaviourLog("decorate_use", 35, 999, propId, 0, "", "", "", "", "", true);
    if (m_iPage == 0 && propId == kVipFrame)
        http->SendUseProp(2, player->m_iEquippedFrame, this);
    else if (m_iPage == 1 && propId == kVipBubble)
        http->SendUseProp(2, player->m_iEquippedBubble, this);
    else
        http->SendUseProp(equipped ? 2 : 1, propId, this);
}

void LobbyDecorateLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BaseView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    if (msgType != kUseMsg)
        return;
    BaseFunc::getInstance()->unBlockUI();
    if (code != 0) {
        BaseLogic::getInstance()->ShowToast("Network error code[" + std::to_string(code) + "]");
        return;
    }
    HttpReplyReader reader(reply, length);
    if (!reader.has(0, 4))
        return;
    const int result = reader.i32(0);
    if (result == kRefusedResult) {
        RefreshPropList();
        return;
    }
    if (result != 0)
        return;
    const int kind = reader.has(0, kUseReplySize) ? reader.i32(4) : 0;
    const int propId = reader.has(0, kUseReplySize) ? reader.i32(8) : 0;
    if ((kind != 1 && kind != 2) || user()->GetPropInfoByID(propId).iPropID == 0) {
        FormatLog("use reply of " + std::to_string(length) + " bytes, kind " + std::to_string(kind) + ", prop " +
                  std::to_string(propId) + ", dropped");
        BaseLogic::getInstance()->ShowToast("Network error code[" + std::to_string(kShortReplyCode) + "]");
        return;
    }
    OnUseDone(kind, propId, reader.i32(12));
}

void LobbyDecorateLayer::OnUseDone(int kind, int propId, int expiry)
{
    UserInfoModel* player = user();
    if (kind == 1) {
        const VexaPropInfo info = player->GetPropInfoByID(propId);
        player->AddEquippedProp(propId);
        if (info.stConf.prop_type == VEXA_PROP_CARD)
            ShowGrantedReward(info.stConf.prop_id_ori, expiry);
        else
            TellChat();
    } else {
        player->RemoveEquippedProp(propId);
        TellChat();
    }
    RefreshPropList();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

void LobbyDecorateLayer::ShowGrantedReward(int grantedId, int expiry)
{
    user()->SetPropTime(grantedId, expiry);
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 4;
    reward.zOrder = kPopupZOrder;
    QZPropInfo item;
    item.m_iPropId = grantedId;
    item.m_lPropNum = 1;
    item.m_iExtValue = expiry < 1 ? 0 : static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(expiry) - serverNow()));
    reward.items.push_back(item);
    BackendLobbyServices::ShowReward(this, reward);
}

void LobbyDecorateLayer::TellChat()
{
    UserInfoModel* player = user();
    if (BackendLobbyServices::Get().sendToChatUpdateUserShowPropID)
        BackendLobbyServices::Get().sendToChatUpdateUserShowPropID(player->m_iEquippedBubble, player->m_iEquippedFrame);
}

void LobbyDecorateLayer::OnClickBtnBuy(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    if (!m_pSelectItem)
        return;
    LobbyBuyPropLayer* window = LobbyBuyPropLayer::create();
    addChild(window, LobbyBuyPropLayer::kZOrder);
    window->SetPropInfo(user()->GetPropInfoByID(m_pSelectItem->getTag()));
}

void LobbyDecorateLayer::OnClickBtnAdd(eng::Ref* sender)
{
    if (sender)
        AudioMgr::getInstance()->playButton();
    eng::RefPtr<LobbyDecorateLayer> self(this);
    LobbyLogic::getInstance()->showGiftRechargeLayer(
        4,
        [self](bool bought) {
            if (!bought && self->getParent())
                LobbyLogic::getInstance()->showLobbyShopLayer(self.get());
        },
        true, nullptr);
}

void LobbyDecorateLayer::OnRecvGetNewProp(eng::EventCustom*)
{
    RefreshSelfInfo();
    RefreshPropList();
}

void LobbyDecorateLayer::onRecvRereshUserInfo(eng::EventCustom*)
{
    if (m_iPage == 0 && m_pSelectItem)
        RefreshPropDetail(m_pSelectItem->getTag());
    RefreshSelfInfo();
    UserInfoModel* player = user();
    if (player->m_iVipLevel != player->m_iLastVipLevel)
        RefreshPropList();
}

void LobbyDecorateLayer::RefreshSelfInfo()
{
    UserInfoModel* player = user();
    if (m_pTxtGold)
        m_pTxtGold->setString(BaseFunc::GetMoneyString(player->m_lCoins, 1));
    if (m_pTxtLottery)
        m_pTxtLottery->setString(BaseFunc::GetMoneyString(player->m_iVoucher, 1));
}
