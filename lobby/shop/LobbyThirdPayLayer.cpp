/*
 * Builds a pay-method picker from the channel map in DataModel. Entering the layer makes a tab for
 * each type that TabTypes admits, then selects the e-wallet type. A tab tap runs onClickBtnType,
 * which moves the highlight and rebuilds the channel buttons under m_pNodeRight. A channel tap
 * passes its id to m_payTypeCallback and closes the layer. m_iPayAmount decides whether cards are
 * offered, so it has to be set before the layer enters.
 */
#include "lobby/shop/LobbyThirdPayLayer.h"

#include <algorithm>

#include "backend/DataModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"

namespace {
const eng::Color4B kCaptionColor(84, 67, 168, 255);
const eng::Color4B kSelectedCaptionColor(141, 47, 13, 255);
constexpr float kTabWidth = 222;
constexpr float kTabHeight = 118;
constexpr float kChannelColumnX = 366;
constexpr float kChannelRowStep = 107;

// The pattern needs exactly one %d; output is cut at 63 characters, the buffer less its
// terminator.
std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}
} // namespace

LobbyThirdPayLayer::LobbyThirdPayLayer() : BasePopView(true)
{
    init();
    m_bAnimated = true;
    loadCsb(kLayout);
}

LobbyThirdPayLayer::~LobbyThirdPayLayer() = default;

void LobbyThirdPayLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

eng::Node* LobbyThirdPayLayer::center() const
{
    return m_pRootNode ? m_pRootNode->getChildByName("imgCenter") : nullptr;
}

std::string LobbyThirdPayLayer::TypeCaption(int payType)
{
    switch (payType) {
    case kEWalletType:
        return "E-WALLET";
    case kBankTransferType:
        return "BANK\nTRANSFER";
    case kCardType:
        return "CARD";
    default:
        return "OTHER";
    }
}

// Type 0 gets no tab, and an amount of 799 drops the card type while 800 keeps it. Types that
// TypeCaption doesn't know still pass and are labelled OTHER.
std::vector<int> LobbyThirdPayLayer::TabTypes() const
{
    std::vector<int> types;
    for (const auto& entry : DataModel::getInstance()->m_mapPayChannels) {
        const int type = entry.first;
        if (type == 0 || (type == kCardType && m_iPayAmount < kCardMinAmount))
            continue;
        types.push_back(type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

void LobbyThirdPayLayer::onEnter()
{
    FormatLog("onEnter");
    // The cast picks the base overload that takes a ViewData pointer.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    eng::Node* panel = center();
    if (!panel)
        return;
    if (auto* close = dynamic_cast<eng::ui::Button*>(panel->getChildByName("btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    m_pNodeRight = panel->getChildByName("nodeRight");
    eng::Node* column = panel->getChildByName("imgLeftBtnList");
    // The map holds plain pointers to buttons that the column owns, so it is emptied along with
    // the column's children.
    m_pTypeBtn.clear();
    if (column) {
        column->removeAllChildren();
        const std::vector<int> types = TabTypes();
        for (std::size_t i = 0; i < types.size(); ++i)
            BuildTab(column, types[i], static_cast<int>(i));
    }
    // Comes last because it needs the tabs in m_pTypeBtn as well as m_pNodeRight. The null sender
    // means no button sound. Without an e-wallet entry no tab lights up and the right side is
    // empty.
    onClickBtnType(nullptr, kEWalletType);
}

void LobbyThirdPayLayer::BuildTab(eng::Node* column, int payType, int index)
{
    eng::ui::Button* tab = eng::ui::Button::create(kTabPicture);
    if (!tab)
        return;
    tab->setName(format("btnType%d", payType));
    tab->setScale9Enabled(true);
    tab->setContentSize(eng::Size(kTabWidth, kTabHeight));
    tab->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    // The anchor is the top centre, so y is the tab's upper edge. Index 0 sits at (112, 520) and
    // index 2 at (104, 314); the step of 103 is less than the height of 118, so neighbours overlap
    // by 15.
    tab->setPosition(eng::Vec2(112.0f - 4.0f * index, 520.0f - 103.0f * index));
    tab->addClickEventListener([this, payType](eng::Ref* sender) { onClickBtnType(sender, payType); });
    column->addChild(tab);
    m_pTypeBtn[payType] = tab;

    if (eng::Sprite* select = eng::Sprite::createWithSpriteFrameName(kTabSelectFrame)) {
        select->setName("imgSelect");
        select->setPosition(eng::Vec2(105, 59));
        select->setVisible(false);
        tab->addChild(select);
    }
    eng::Label* caption = eng::Label::createWithTTF(TypeCaption(payType), kFont, 32);
    if (!caption)
        caption = eng::Label::createWithSystemFont(TypeCaption(payType), "arial", 32);
    if (caption) {
        caption->setName("txtType");
        caption->setDimensions(180, 80);
        caption->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        caption->setPosition(eng::Vec2(108, 62));
        caption->setTextColor(kCaptionColor);
        caption->setSkewX(11);
        tab->addChild(caption);
    }
}

// Finds the children by the names BuildTab gave them; a type without a tab, such as the initial
// -1, is ignored.
void LobbyThirdPayLayer::HighlightTab(int payType, bool on)
{
    auto it = m_pTypeBtn.find(payType);
    if (it == m_pTypeBtn.end())
        return;
    if (eng::Node* select = it->second->getChildByName("imgSelect"))
        select->setVisible(on);
    if (auto* caption = dynamic_cast<eng::Label*>(it->second->getChildByName("txtType")))
        caption->setTextColor(on ? kSelectedCaptionColor : kCaptionColor);
}

void LobbyThirdPayLayer::onClickBtnType(eng::Ref* sender, int payType)
{
    if (payType == m_iCurType)
        return;
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    HighlightTab(m_iCurType, false);
    m_iCurType = payType;
    HighlightTab(payType, true);
    BuildChannels(payType);
}

void LobbyThirdPayLayer::BuildChannels(int payType)
{
    if (!m_pNodeRight)
        return;
    // Old buttons go before the lookup, so a type with no channels shows an empty area and not the
    // previous type's buttons.
    m_pNodeRight->removeAllChildren();
    const auto& channels = DataModel::getInstance()->m_mapPayChannels;
    auto it = channels.find(payType);
    // The card limit is tested again here since onClickBtnType is public and can ask for a type
    // that has no tab.
    if (it == channels.end() || (payType == kCardType && m_iPayAmount < kCardMinAmount))
        return;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        const int channelId = it->second[i].iChannelID;
        const std::string logo = format("vexa_charge_logo_%d.png", channelId);
        // A channel whose logo frame isn't in the cache gets no button; as cells are computed from
        // the list index, its cell stays empty.
        if (!frames->getSpriteFrameByName(logo))
            continue;
        eng::ui::Button* button =
            eng::ui::Button::create(kChannelFrame, "", "", eng::ui::Widget::TextureResType::PLIST);
        if (!button)
            continue;
        button->setName(format("btnChannel%d", channelId));
        // Two columns, filled row by row: index 3 gives row 1 in the right column, thus (366,
        // -107).
        const int row = static_cast<int>(i / 2);
        button->setPosition(eng::Vec2(i % 2 == 0 ? 0 : kChannelColumnX, -kChannelRowStep * row));
        button->SetScaleBtnNode(true);
        button->addClickEventListener([this, channelId](eng::Ref* sender) { onClickBtnRecharge(sender, channelId); });
        if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(logo)) {
            picture->setName("imgLogo");
            picture->setPosition(eng::Vec2(172, 48));
            button->addChild(picture);
        }
        m_pNodeRight->addChild(button);
    }
}

void LobbyThirdPayLayer::onClickBtnRecharge(eng::Ref* sender, int channelId)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // The callback runs before the close starts; with none set, the tap just closes the picker.
    if (m_payTypeCallback)
        m_payTypeCallback(channelId);
    CloseLayer(true);
}

void LobbyThirdPayLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    if (m_closeCallback)
        m_closeCallback();
    CloseLayer(true);
}

// The UI is unblocked whatever the reply's code, once the base class has handled it.
void LobbyThirdPayLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    BaseFunc::getInstance()->unBlockUI();
}

void LobbyThirdPayLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}
