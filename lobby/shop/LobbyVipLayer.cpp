/*
 * Builds the VIP window from its layout, clones a page for each level pack, and keeps pages and
 * top bar in step with the user's level, experience and purchases. onEnter finds the nodes first,
 * and the later steps skip work whose node was not found. Pack ids, pages and dots share a
 * zero-based index, where index i belongs to VIP level i + 1. One timer makes the rest of the
 * window follow the page view, another opens the daily gift. A purchase runs from OnClickGift
 * through the base class to CallbackRechargeSuccess, whose event leads back to RefreshUI.
 */
#include "lobby/shop/LobbyVipLayer.h"

#include <algorithm>
#include <cstdio>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/BaseGiftLayer.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipQRCodeLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaProgressBar.h"

namespace {
const char* const kBarFont = "images/lobby_font/vip_jdt_num.fnt";
const char* const kOffFont = "images/lobby_font/lobby_vip_off_num.fnt";
const char* const kCoinFont = "images/lobby_font/newvoyage_fnt_1.fnt";
const char* const kDotOn = "lobby_vip_point1.png";
const char* const kDotOff = "lobby_vip_point2.png";
const char* const kNewMark = "common_icon_new.png";
const eng::Color4B kReachedColor(19, 115, 14, 255);
const eng::Color4B kGreyColor(55, 55, 55, 255);
constexpr int kRankMode = 1;
constexpr int kRanksFlag = 1;
constexpr int kRewardZOrder = 300;
constexpr int kDotZOrder = 10;
// RefreshPage adds the page index to this to get the purchase flag of a pack, so the five packs
// use flags 10 to 14.
constexpr int kFirstPackBit = 10;
constexpr float kAppearTime = 1.0f / 3.0f;
// Heights of the privilege rows from the top slot down, 52 apart. LayoutPrivilegeRows places up to
// five rows, so a new row name there needs a new height here.
const float kRowY[] = {355, 303, 251, 199, 147};

UserInfoModel* user() { return UserInfoModel::getInstance(); }

void behaviourLog(const char* name, int type, int value1, int value2, bool async = true)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, type, 999, value1, value2, "", "", "", "", "", async);
}

std::string formatInt(const char* pattern, long long value)
{
    // Room for 63 characters and the terminator; snprintf cuts longer text instead of writing past
    // the end.
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The cast makes this a question about an item id. RefreshPage casts to RECHARGE_ITEM_FLAG instead
// and asks by flag number, so the two kinds of number must not be mixed.
bool bought(int itemId) { return user()->HasBuyProduct(static_cast<RECHARGE_ID>(itemId)); }

// A bitmap-font label; the system font when the font file is missing.
eng::Label* fontLabel(const char* fnt, const std::string& text)
{
    if (eng::Label* label = eng::Label::createWithBitmapFont(fnt, text))
        return label;
    return eng::Label::createWithSystemFont(text, "arial", 24);
}

// A missing frame gives an empty sprite in place of null, so callers set name, scale and position
// without a check.
eng::Sprite* frameSprite(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

// Gives null for a null parent, an unknown name or a node of another type. Lookups can therefore
// be nested, as RefreshPage does for the text inside the alms row, with one check at the end.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

std::string privilegePicture(int level) { return formatInt("lobby_vip_privilege%d.png", level); }
} // namespace

// Indexed by page, so it needs at least kPageCount entries: index 0 is the pack for VIP1, index 4
// the one for VIP5.
const std::vector<int> LobbyVipLayer::m_vecItemID = {9007, 9008, 9009, 9010, 9011};
// Static, so the last gift offered on the way to the shop is remembered after the window closes.
int32_t LobbyVipLayer::s_iLastVip = 0;

LobbyVipLayer::LobbyVipLayer()
{
    init();
    m_bAnimated = false;
    loadCsb(kLayout);
}

LobbyVipLayer::~LobbyVipLayer()
{
    // Tested first, so that destroying the window does not reach for a logic object that no longer
    // exists.
    if (LobbyLogic::hasInstance())
        LobbyLogic::getInstance()->m_iRankType = 1;
    m_vecPages.clear();
    m_vecDots.clear();
}

LobbyVipLayer* LobbyVipLayer::create()
{
    auto* window = new LobbyVipLayer();
    // Hands the reference from new to the autorelease pool; the caller has to add the window to a
    // parent or retain it before the pool is drained.
    window->autorelease();
    return window;
}

void LobbyVipLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// The order of the steps matters. FindTopBar sets the pointers that CreateProgressBar,
// InitPageView and BindButtons test, RefreshUI fills the bar and pages these have made, and
// PlayAppear ends at the scale FitScreen works out.
void LobbyVipLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    setName(kName);
    // Loaded before the pages and dots are built, since those look up their pictures by frame
    // name.
    AddPlist(kPlist);
    behaviourLog("vip_pop", 33, 1, 0);
    if (LobbyLogic::hasInstance())
        LobbyLogic::getInstance()->m_iRankType = 1;
    FindTopBar();
    CreateProgressBar();
    InitPageView();
    // A user at level 0 starts on the first page, which belongs to VIP1, so the picture starts at
    // 1 too.
    SetCurVipPicture(std::max(1, user()->m_iVipLevel));
    BindButtons();
    RefreshUI();
    // Opens on the page of the user's own level: VIP3 gives index 2, and a level above 5 stays on
    // the last page, index 4. At level 0 nothing needs to move, because page 0 is current and
    // AddPageDot has lit its dot.
    if (user()->m_iVipLevel > 0 && m_pPageView) {
        m_iCurPage = std::min(user()->m_iVipLevel, kPageCount) - 1;
        m_pPageView->setCurrentPageIndex(m_iCurPage);
        RedrawDots();
    }
    if (m_pBtnLeft)
        m_pBtnLeft->setVisible(m_iCurPage > 0);
    if (m_pBtnRight)
        m_pBtnRight->setVisible(m_iCurPage < kPageCount - 1);
    FitScreen();
    SetTimer(kPageTimer, kPageInterval, 0);
    // CallbackRechargeSuccess dispatches this same event, so a purchase made in this window is
    // refreshed through the listener as well.
    onAddLocalEventListener(kRechargeSuccessEvent, [this](eng::EventCustom* event) { OnRecvRechargeSuccess(event); });
    PlayAppear();
    StartDailyGiftTimer();
}

void LobbyVipLayer::onExit()
{
    FormatLog("onExit");
    BaseRechargeLayer::onExit();
}

// Fills the node pointers, including the paging arrows and the gift button outside the top bar.
// nodeTop comes first because the lookups after it search inside it; if it is absent they give
// null as well.
void LobbyVipLayer::FindTopBar()
{
    m_pNodeTop = childOf<eng::Node>(m_pImgCenterTop, "nodeTop");
    m_pSprVipIcon = childOf<eng::Sprite>(m_pNodeTop, "sprVipIcon");
    m_pSprVipLevel = childOf<eng::Sprite>(m_pNodeTop, "sprVip_0");
    m_pTxtTip0 = childOf<eng::ui::Text>(m_pNodeTop, "txtTip0");
    m_pImgVipExp = childOf<eng::Node>(m_pNodeTop, "imgViExp");
    m_pTxtTip1 = childOf<eng::ui::Text>(m_pNodeTop, "txtTip1");
    m_pSprIconNext = childOf<eng::Sprite>(m_pNodeTop, "sprIconNext");
    m_pBtnShop = childOf<eng::ui::Button>(m_pNodeTop, "btnShop");
    m_pSprCurVip = childOf<eng::Sprite>(m_pImgCenter, "sprCurVip");
    m_pPageView = childOf<eng::ui::PageView>(m_pImgCenter, "pageView");
    m_pBtnLeft = childOf<eng::ui::Button>(m_pImgCenter, "btnLeft");
    m_pBtnRight = childOf<eng::ui::Button>(m_pImgCenter, "btnRight");
    m_pBtnVipGift = childOf<eng::ui::Button>(m_pImgRightTop, "btnVipGift");
}

void LobbyVipLayer::CreateProgressBar()
{
    if (!m_pNodeTop)
        return;
    m_pProgressBar = VexaProgressBar::create();
    m_pProgressBar->setName("vipProgressBar");
    m_pProgressBar->SetProgressBG("lobby_vip_jdt_vip2.png", eng::Rect(14, 0, 1, 26), eng::Size(642, 26));
    m_pProgressBar->SetProgressRes("lobby_vip_jdt_vip1.png", eng::Rect(11, 0, 1, 20));
    m_pProgressBar->SetBaseWidth(640, 32);
    m_pProgressBar->CreateLabelFnt(kBarFont, 0);
    m_pProgressBar->SetProgress(0);
    // 321 is half of the 642 wide background, which puts the middle of the bar on nodeTop's origin
    // when it is drawn from its left edge.
    m_pProgressBar->setPosition(-321, -40);
    m_pNodeTop->addChild(m_pProgressBar);
}

void LobbyVipLayer::BindButtons()
{
    if (m_pBtnShop) {
        m_pBtnShop->SetScaleBtnNode(true);
        m_pBtnShop->addClickEventListener([this](eng::Ref* sender) { OnClickShop(sender); });
    }
    if (m_pBtnLeft)
        m_pBtnLeft->addClickEventListener([this](eng::Ref* sender) { onBtnClickPage(sender, -1); });
    if (m_pBtnRight)
        m_pBtnRight->addClickEventListener([this](eng::Ref* sender) { onBtnClickPage(sender, 1); });
    LobbyServices& services = LobbyServices::Get();
    // The small ranking needs a place to stand, rank data, the configuration flag and an installed
    // factory function. If one is lacking, m_pSmallRank stays null and OnRecvRechargeSuccess skips
    // it.
    if (m_pImgLeftMiddle && !DataModel::getInstance()->m_vcCoinRank.empty() &&
        GameConfModel::getInstance()->GetGameConfFlag(kRanksFlag) != 0 && services.createLobbySmallRank) {
        m_pSmallRank = services.createLobbySmallRank(kRankMode);
        if (m_pSmallRank) {
            m_pSmallRank->setPosition(80, 0);
            m_pImgLeftMiddle->addChild(m_pSmallRank);
        }
    }
    if (auto* close = childOf<eng::ui::Button>(m_pImgLeftTop, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    if (m_pBtnVipGift) {
        m_pBtnVipGift->addClickEventListener([this](eng::Ref* sender) { ShowVipGiftLayer(sender, false); });
        m_pBtnVipGift->setVisible(false);
    }
}

void LobbyVipLayer::SetCurVipPicture(int level)
{
    if (m_pSprCurVip)
        m_pSprCurVip->setSpriteFrame(privilegePicture(level));
}

// ---------------------------------------------------------------- pages

void LobbyVipLayer::InitPageView()
{
    if (!m_pPageView)
        return;
    // The layout holds one page, page0, that serves as a template. It is cloned into page1 to
    // page5, and without it the page view is left as it is.
    eng::ui::Widget* model = m_pPageView->getPage(0);
    if (!model || model->getName() != "page0") {
        FormatLog("the page template is missing");
        return;
    }
    for (int i = 0; i < kPageCount; ++i) {
        eng::ui::Widget* page = model->clone();
        if (!page)
            continue;
        page->setName(formatInt("page%d", i + 1));
        // Passes the page's opacity on to its children, so that they fade in together with it.
        page->setCascadeOpacityEnabled(true);
        m_pPageView->addPage(page);
        // Kept as a plain pointer for RefreshPage; the page view owns the page after addPage.
        m_vecPages.push_back(page);
        BuildPage(page, i);
    }
    // Removed last, because the clones are copied from it. Until then it holds index 0 and pushes
    // the real pages up by one, so page indexes count only from here on.
    m_pPageView->removePage(model);
}

void LobbyVipLayer::BuildPage(eng::ui::Widget* page, int index)
{
    AddPackPictures(page, index);
    const LobbyShopItemInfo item = ShopItemOf(m_vecItemID[index]);
    if (auto* buy = childOf<eng::ui::Button>(page, "btnBuy")) {
        buy->SetScaleBtnNode(true);
        // The tag is the VIP level the pack requires, which OnClickGift compares with the user's
        // level.
        buy->setTag(index + 1);
        // Just the id is captured, since item is a local; OnClickGift looks the item up again at
        // the time of the click.
        const int itemId = item.item_id;
        buy->addClickEventListener([this, itemId](eng::Ref* sender) { OnClickGift(sender, itemId); });
    }
    if (eng::Node* exp = BaseFunc::CreateVipExpNode(item.vip_exp, 0)) {
        // RefreshPage finds the node by this name to hide it once the pack is bought.
        exp->setName("nodeVipExp");
        exp->setPosition(640, 170);
        page->addChild(exp);
    }
    LayoutPrivilegeRows(page, index);
    FillSkinRow(page, index);
    if (auto* server = childOf<eng::ui::ImageView>(page, "imgPointServer")) {
        server->setVisible(user()->m_iVipLevel > 0);
        if (auto* button = childOf<eng::ui::Button>(server, "btnServer"))
            button->addClickEventListener([this](eng::Ref* sender) { OnClickServer(sender); });
    }
    AddPageDot(index);
}

void LobbyVipLayer::AddPackPictures(eng::ui::Widget* page, int index)
{
    const LobbyShopItemInfo item = ShopItemOf(m_vecItemID[index]);
    eng::Sprite* pack = frameSprite("lobby_vip_dj_01.png");
    pack->setName("sprPack");
    pack->setPosition(640, 330);
    page->addChild(pack);
    eng::Sprite* tips = frameSprite("common_sale_off_tips.png");
    tips->setName("sprSaleOff");
    tips->setScale(0.55f);
    tips->setPosition(700, 420);
    page->addChild(tips);
    const int discount = BaseGiftLayer::DiscountPercent(item.price, item.now_price);
    if (eng::Label* off = fontLabel(kOffFont, formatInt("%d%%", discount))) {
        off->setName("txtSaleOff");
        tips->addChild(off);
    }
    // An item_id of 0 marks a pack without shop data. The page is still completed, and the error
    // log carries the id that was asked for, since the item itself has none.
    if (item.item_id == 0) {
        FormatLog(formatInt("level pack %d is not configured", m_vecItemID[index]));
        behaviourLog("VIP_GIFT_ERROR", 1000, item.price, m_vecItemID[index], false);
    }
    const long long coins = BaseGiftLayer::CoinsOf(item.get_coin);
    if (eng::Label* amount = fontLabel(kCoinFont, BaseFunc::GetMoneyString(coins, 1))) {
        amount->setName("txtCoin");
        amount->setScale(0.38f);
        amount->setPosition(640, 240);
        page->addChild(amount);
    }
}

// Chooses the rows for a level and closes the gaps. Page index 0 hides the entrance and name rows,
// so the alms, server and skin rows move up to 355, 303 and 251. From index 2 on the five rows can
// fill the five slots. A row gets the new mark on the page of the first level that has it: the
// name at VIP2, the entrance at VIP3.
void LobbyVipLayer::LayoutPrivilegeRows(eng::ui::Widget* page, int index)
{
    auto* entrance = childOf<eng::ui::ImageView>(page, "imgPointVipAppear");
    auto* name = childOf<eng::ui::ImageView>(page, "imgPointName");
    const auto markNew = [](eng::ui::ImageView* row) {
        if (!row)
            return;
        // PLIST makes the name a frame in a loaded atlas and not an image file of its own.
        row->loadTexture(kNewMark, eng::ui::Widget::TextureResType::PLIST);
        if (eng::Node* text = row->getChildByName("txt0"))
            text->setPosition(85, 24);
    };
    if (entrance)
        entrance->setVisible(index >= 2);
    if (name)
        name->setVisible(index >= 1);
    // VIP2 returns before the stacking below, so its rows keep the positions they have in the
    // template.
    if (index == 1) {
        markNew(name);
        return;
    }
    if (index == 2)
        markNew(entrance);
    const char* const order[] = {"imgPointVipAppear", "imgPointName", "imgPointAlms", "imgPointServer",
                                 "imgPointSkin"};
    std::size_t row = 0;
    for (const char* rowName : order) {
        eng::Node* node = page->getChildByName(rowName);
        // The slot counter moves on for placed rows only, so a hidden or absent row leaves no
        // empty slot.
        if (!node || !node->isVisible())
            continue;
        node->setPositionY(kRowY[row++]);
    }
}

void LobbyVipLayer::FillSkinRow(eng::ui::Widget* page, int index)
{
    auto* skin = childOf<eng::ui::ImageView>(page, "imgPointSkin");
    if (!skin)
        return;
    const int level = index + 1;
    // Names a node and puts it in its holder. Without a holder the node is not attached, and its
    // autorelease reference lets it go.
    const auto place = [](eng::Node* holder, eng::Node* node, const char* name) {
        if (!holder || !node)
            return;
        node->setName(name);
        node->setPosition(54, 54);
        holder->addChild(node);
    };
    place(skin->getChildByName("imgFrame0"), frameSprite(BaseFunc::GetVipIconName(level)), "vipBadge");
    eng::Sprite* frame = frameSprite(formatInt("avatar_frame_vip_%d.png", level));
    frame->setScale(0.45f);
    place(skin->getChildByName("imgFrame1"), frame, "avatarFrame");
    const std::string bubbleName = formatInt("Chat_bubble_Vip0%d.png", level);
    // Only the one pixel at (40, 40) stretches, so the corners of the bubble keep their shape at
    // other sizes. A missing frame gives null, and the bubble is left out.
    if (eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName(bubbleName, eng::Rect(40, 40, 1, 1))) {
        BaseFunc::AddChatBubbleCorner(bubble, 501, level, false);
        place(skin->getChildByName("imgFrame2"), bubble, "chatBubble");
    }
}

void LobbyVipLayer::AddPageDot(int index)
{
    if (!m_pImgCenterBottom)
        return;
    eng::Sprite* dot = frameSprite(index == 0 ? kDotOn : kDotOff);
    dot->setName(formatInt("pageDot%d", index));
    // Spaces the dots 34 apart around the middle: indexes 0 to 4 land at -68, -34, 0, 34 and 68.
    // The 68 fits five pages and has to change with kPageCount.
    dot->setPosition(34.0f * index - 68, 20);
    m_pImgCenterBottom->addChild(dot, kDotZOrder);
    m_vecDots.push_back(dot);
}

void LobbyVipLayer::RedrawDots()
{
    for (std::size_t i = 0; i < m_vecDots.size(); ++i)
        m_vecDots[i]->setSpriteFrame(static_cast<int>(i) == m_iCurPage ? kDotOn : kDotOff);
}

// ---------------------------------------------------------------- refresh

void LobbyVipLayer::RefreshUI()
{
    RefreshTopBar();
    for (int i = 0; i < static_cast<int>(m_vecPages.size()); ++i)
        RefreshPage(i);
}

void LobbyVipLayer::RefreshTopBar()
{
    // Held between 0 and 5, so that the picture names and the configuration lookup for the next
    // level stay in the known range.
    const int level = std::max(0, std::min(user()->m_iVipLevel, kTopVip));
    const long long total = user()->m_iVipExp;
    if (m_pSprVipIcon)
        m_pSprVipIcon->setSpriteFrame(BaseFunc::GetSmallVipIconName(level));
    if (m_pSprVipLevel)
        m_pSprVipLevel->setSpriteFrame(privilegePicture(level));
    // No level follows the top one, so there is no next threshold to show.
    if (level >= kTopVip) {
        RefreshTopLevel(total);
        return;
    }
    RefreshNextLevel(level, total);
}

// Shows the way to the next level, whose threshold is compared with the user's whole total. With
// 300 of 1000 the tip names 700, the bar stands at 30 and its label reads 300/1000. Each item of
// the tip line starts from the one before it, so texts must be set before the next position is
// worked out.
void LobbyVipLayer::RefreshNextLevel(int level, long long total)
{
    const long long need = GameConfModel::getInstance()->GetVipConf(level + 1).iNeedExp;
    // Right edge of a node anchored at its left side, with its scale counted in; a null node
    // counts as 0.
    const auto right = [](eng::Node* node) {
        return node ? node->getPositionX() + node->getContentSize().width * node->getScaleX() : 0.0f;
    };
    // If the total has already passed the threshold, the tip shows 0 and not a negative amount.
    if (m_pTxtTip0)
        m_pTxtTip0->setString("Earn " + BaseFunc::GetMoneyString(std::max(0LL, need - total), 1));
    if (m_pImgVipExp) {
        m_pImgVipExp->setVisible(true);
        m_pImgVipExp->setPositionX(right(m_pTxtTip0) + 36);
    }
    if (m_pTxtTip1) {
        m_pTxtTip1->setVisible(true);
        m_pTxtTip1->setString(formatInt("to become VIP%d", level + 1));
        m_pTxtTip1->setPositionX((m_pImgVipExp ? m_pImgVipExp->getPositionX() : 0) + 32);
    }
    if (m_pSprIconNext) {
        m_pSprIconNext->setVisible(true);
        m_pSprIconNext->setSpriteFrame(BaseFunc::GetVipIconName(level + 1));
        m_pSprIconNext->setPositionX(right(m_pTxtTip1) + 12);
    }
    if (!m_pProgressBar)
        return;
    // Multiplying before dividing keeps the integer percentage from dropping to 0: 300 * 100 /
    // 1000 is 30, while 300 / 1000 would be 0. A threshold of 0 skips the division, and the next
    // line caps a total beyond the threshold at 100.
    const long long percent = need > 0 ? std::max(0LL, total) * 100 / need : 0;
    m_pProgressBar->SetProgress(static_cast<int>(std::min(100LL, percent)));
    m_pProgressBar->SetLabelString(formatInt("%lld", total) + formatInt("/%lld", need));
}

void LobbyVipLayer::RefreshTopLevel(long long total)
{
    if (m_pTxtTip0)
        m_pTxtTip0->setString(QZGameBaseText::GetText(kBaseTextTop));
    // The casts give the list a single element type, Node*, which the loop needs. RefreshNextLevel
    // sets these same nodes visible again.
    for (eng::Node* node : {static_cast<eng::Node*>(m_pSprIconNext), m_pImgVipExp,
                            static_cast<eng::Node*>(m_pTxtTip1)})
        if (node)
            node->setVisible(false);
    if (!m_pProgressBar)
        return;
    // The label still compares the total with the VIP5 threshold, while the bar simply stays full.
    const long long need = GameConfModel::getInstance()->GetVipConf(kTopVip).iNeedExp;
    m_pProgressBar->SetProgress(100);
    m_pProgressBar->SetLabelString(formatInt("%lld", total) + formatInt("/%lld", need));
}

// Puts a page into one of three states, tested in this order: bought, reached by the user's level,
// or still locked. Bought comes first because it no longer depends on the level.
void LobbyVipLayer::RefreshPage(int index)
{
    eng::ui::Widget* page = m_vecPages[index];
    const LobbyShopItemInfo item = ShopItemOf(m_vecItemID[index]);
    if (auto* alms = childOf<eng::ui::Text>(childOf<eng::Node>(page, "imgPointAlms"), "txtAlmsTime"))
        alms->setString(formatInt("+%d", GameConfModel::getInstance()->GetVipConf(index + 1).iReserved));
    auto* buy = childOf<eng::ui::Button>(page, "btnBuy");
    auto* old = childOf<eng::ui::Text>(buy, "txtOld");
    auto* now = childOf<eng::ui::Text>(buy, "txtNow");
    auto* line = childOf<eng::Node>(old, "Image_4");
    eng::Node* exp = page->getChildByName("nodeVipExp");
    const bool packBought = user()->HasBuyProduct(static_cast<RECHARGE_ITEM_FLAG>(kFirstPackBit + index));
    if (packBought) {
        if (buy) {
            buy->setBright(false);
            // A bought pack takes no more clicks, unlike a locked one, which is only dimmed.
            buy->setEnabled(false);
        }
        if (old)
            old->setVisible(false);
        if (now) {
            now->setString("Purchased");
            now->setTextColor(kGreyColor);
            now->setPositionY(40);
        }
        if (exp)
            exp->setVisible(false);
        return;
    }
    // Page index 2 is VIP3 and counts as reached from level 3 on, since 2 < 3. OnClickGift makes
    // the same decision with the tag, so both have to change together.
    const bool reached = index < user()->m_iVipLevel;
    const eng::Color4B color = reached ? kReachedColor : kGreyColor;
    // A locked pack looks dim but stays enabled, so that a click still reaches OnClickGift and
    // brings up the notice.
    if (buy)
        buy->setBright(reached);
    if (old) {
        old->setVisible(true);
        old->setString(formatInt("NGN %d", item.price));
        old->setTextColor(color);
    }
    if (now) {
        now->setString(BaseFunc::GetMoneyString(item.now_price, 3));
        now->setTextColor(color);
    }
    if (line)
        line->setColor(eng::Color3B(color.r, color.g, color.b));
}

// ---------------------------------------------------------------- screen fit and appear

void LobbyVipLayer::FitScreen()
{
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float capped = std::min(width, kMaxWidth);
    const bool wide = capped >= kWideWidth;
    // From 1450 to 1680 the scale grows from 0.9 to 1.0: a width of 1565 gives 115 * 0.1 / 230 +
    // 0.9 = 0.95. Wider screens are capped at 1680 and stay at 1.0. On the narrow side, 1280 comes
    // to 0.85 and is raised to 0.95.
    m_fFitScale = wide ? (capped - kWideWidth) * 0.1f / 230 + 0.9f
                       : std::max(0.95f, (width - 1280) * 0.15f / 400 + 0.85f);
    // The content takes the scale in its appear animation.
    for (eng::Node* anchor : {static_cast<eng::Node*>(m_pImgLeftTop), static_cast<eng::Node*>(m_pImgLeftMiddle)})
        if (anchor)
            anchor->setScale(m_fFitScale);
    if (wide)
        return;
    // Narrow screens lose the arrows. The loop goes over the addresses of the members so that it
    // can clear them too; FollowPage would otherwise use a button that is already gone.
    for (eng::ui::Button** button : {&m_pBtnLeft, &m_pBtnRight}) {
        if (*button)
            (*button)->removeFromParent();
        *button = nullptr;
    }
}

void LobbyVipLayer::PlayAppear()
{
    if (eng::Node* bg = childOf<eng::Node>(m_pImgCenter, "nodeBG")) {
        bg->setOpacity(0);
        bg->setScale(0.5f);
        bg->runAction(eng::Spawn::create(eng::FadeIn::create(kAppearTime), eng::ScaleTo::create(kAppearTime, 1.0f)));
    }
    if (!m_pContentNode)
        return;
    m_pContentNode->setOpacity(0);
    // Grows to 0.05 above the fitted scale while fading in, then settles back within 0.1 seconds,
    // and only then reports the end. At a scale of 1.0 that is 1.05 and back to 1.0.
    m_pContentNode->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(kAppearTime), eng::ScaleTo::create(kAppearTime, m_fFitScale + 0.05f)),
        eng::ScaleTo::create(0.1f, m_fFitScale), eng::CallFunc::create([this] { CallbackAppearFinished(); })));
}

// ---------------------------------------------------------------- timers and paging

void LobbyVipLayer::StartDailyGiftTimer()
{
    const int level = user()->m_iVipLevel;
    const bool secondDone = level > 1 || bought(kGiftItemLevel2);
    const bool firstDone = level > 0 || bought(kGiftItemLevel1);
    if (secondDone && firstDone)
        return;
    const int last = LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt(kLastGiftKey, 0);
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    // A stored time of 0 means no gift has been shown yet. The day is judged by server time, the
    // same clock OnTimer stores.
    if (last == 0 || !BaseFunc::IsSameDay(last, now))
        SetTimer(kGiftTimer, kGiftDelay, 1);
}

void LobbyVipLayer::OnTimer(int id)
{
    BaseRechargeLayer::OnTimer(id);
    if (id == kGiftTimer) {
        // Stored when the timer fires and not when it is set, so a window closed before that does
        // not use up the day's offer.
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt(kLastGiftKey,
                                                              BaseFunc::getInstance()->GetCurrentServerTime());
        ShowAppearGiftLayer();
    } else if (id == kPageTimer) {
        FollowPage();
    }
}

// Polls the page view, so swipes and arrow clicks are noticed in the same way. The log and the
// dots follow a change of page; the arrows and the picture are set on each call, which also
// corrects the picture chosen in onEnter.
void LobbyVipLayer::FollowPage()
{
    if (!m_pPageView)
        return;
    const int index = static_cast<int>(m_pPageView->getCurrentPageIndex());
    if (index != m_iCurPage) {
        m_iCurPage = index;
        behaviourLog("vip_change", 33, index + 1, 0);
        RedrawDots();
    }
    if (m_pBtnLeft)
        m_pBtnLeft->setVisible(index > 0);
    if (m_pBtnRight)
        m_pBtnRight->setVisible(index < kPageCount - 1);
    SetCurVipPicture(index + 1);
}

void LobbyVipLayer::onBtnClickPage(eng::Ref*, int direction)
{
    AudioMgr::getInstance()->playButton();
    if (!m_pPageView)
        return;
    const int index = static_cast<int>(m_pPageView->getCurrentPageIndex());
    // Stops at both ends, so index + direction stays between 0 and 4. m_iCurPage is left alone
    // here; FollowPage updates it when the page view reports the new page.
    if ((direction < 0 && index <= 0) || (direction > 0 && index >= kPageCount - 1))
        return;
    m_pPageView->scrollToPage(index + direction);
    behaviourLog("vip_change", 33, static_cast<int>(m_pPageView->getCurrentPageIndex()) + 1, 0);
}

void LobbyVipLayer::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("onBtnClickClose");
    // The first value is 0 for closing; onEnter sends the same event with 1 for opening.
    behaviourLog("vip_pop", 33, 0, 0);
    CloseLayer(true);
}

void LobbyVipLayer::OnClickServer(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("OnClickServer");
    auto* window = new LobbyVipQRCodeLayer();
    addChild(window);
    // addChild has taken its own reference, so this gives up the one from new and leaves the
    // parent as owner.
    window->release();
}

// ---------------------------------------------------------------- level packs

void LobbyVipLayer::OnClickGift(eng::Ref* sender, int itemId)
{
    AudioMgr::getInstance()->playButton();
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    FormatLog(formatInt("OnClickGift ItemID[%d]", itemId));
    // The tag is the required level: a VIP2 user clicking the pack tagged 3 gets the notice and no
    // recharge begins.
    if (user()->m_iVipLevel < tag) {
        ShowLockedPackNotice(tag);
        return;
    }
    // Set before StartRecharge, which takes no argument; CallbackRechargeSuccess reads the item id
    // from here again for its log.
    m_stRechargeItem = ShopItemOf(itemId);
    if (m_stRechargeItem.item_id > 0)
        StartRecharge();
}

// Gifts exist for levels 1 and 2 only, so those packs get a message box that leads to the gift
// offer. Higher packs have nothing to offer instead and show a toast.
void LobbyVipLayer::ShowLockedPackNotice(int tag)
{
    const std::string text = QZGameBaseText::GetText(kBaseTextLocked);
    if (tag > 2) {
        BaseLogic::getInstance()->ShowToast(text);
        return;
    }
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, text, this,
                                             [this](eng::Ref*) { ShowVipGiftLayer(nullptr, false); },
                                             QZMessageBox::Callback(), "TIP", "Cancel", "Confirm",
                                             QZMessageBox::kZOrder, QZMessageBox::Callback(), "Custom Service");
}

bool LobbyVipLayer::CallbackRechargeSuccess(RefreshInfullRes* res, bool)
{
    const long long coins = user()->m_lCoins;
    const long long amount = BaseGiftLayer::CreditedCoins(*res, coins);
    // A negative amount means nothing was credited; false is returned before any user data, log or
    // window is touched.
    if (amount < 0)
        return false;
    behaviourLog("buy_success", 5, m_stRechargeItem.item_id, 51);
    // Balance and flag are written before the events below are dispatched, so that listeners read
    // the new values.
    user()->m_lCoins = amount;
    user()->m_iInfullFlag = static_cast<uint32_t>(res->iLoginFlag);
    auto* reward = new LobbyShopGetRewardLayer();
    // The reward shown is the difference between the balances: from 1000 to 5000 coins it is 4000.
    // That is why the old balance was read at the start.
    reward->SerRewardInfo(3, amount - coins);
    reward->SetCallbackOwner(this);
    // The upgrade window waits until the reward window closes, so the two do not appear together.
    reward->m_closeCallback = [this] { LobbyVipUpgradeLayer::ShowIfLevelChanged(this); };
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->addChild(reward, kRewardZOrder);
    // Gives up the reference from new. The scene keeps the window if there is one; otherwise the
    // window is destroyed here.
    reward->release();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRechargeSuccessEvent, nullptr);
    return true;
}

void LobbyVipLayer::FinishRecharge(int code) { BaseRechargeLayer::FinishRecharge(code); }

void LobbyVipLayer::OnRecvRechargeSuccess(eng::EventCustom*)
{
    if (m_pSmallRank && LobbyServices::Get().refreshLobbySmallRank)
        LobbyServices::Get().refreshLobbySmallRank(m_pSmallRank);
    RefreshUI();
}

// ---------------------------------------------------------------- gifts and the shop

eng::Vec2 LobbyVipLayer::ShopButtonWorldPos() const
{
    // Without a placed shop button, the middle of this window serves as the starting point.
    if (!m_pBtnShop || !m_pBtnShop->getParent())
        return eng::Vec2(getContentSize().width / 2, getContentSize().height / 2);
    // The button's position is relative to its parent, so the parent has to do the conversion.
    return m_pBtnShop->getParent()->convertToWorldSpace(m_pBtnShop->getPosition());
}

void LobbyVipLayer::OpenShopOnParent()
{
    eng::Node* parent = getParent();
    if (!parent)
        return;
    // The shop opens beside this window under the same parent. An earlier one is removed first, so
    // that two shops do not lie on top of each other.
    if (eng::Node* shop = parent->getChildByName(kShopName))
        shop->removeFromParent();
    LobbyLogic::getInstance()->showLobbyShopLayer(parent);
}

void LobbyVipLayer::OnClickShop(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("OnClickShop");
    const int level = user()->m_iVipLevel;
    // A gift that is still open to the user comes before the shop. The automatic form of
    // ShowVipGiftLayer passes a callback that opens the shop when the gift window closes without a
    // purchase.
    if ((level <= 1 && !bought(kGiftItemLevel2)) || (level < 1 && !bought(kGiftItemLevel1))) {
        ShowVipGiftLayer(nullptr, true);
        return;
    }
    OpenShopOnParent();
}
