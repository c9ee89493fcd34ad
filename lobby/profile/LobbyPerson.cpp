/*
 * Fills the profile card from UserInfoModel and starts the edits of it. The constructor loads the
 * layout; onEnter then fills it through initPersonInfo and listens for the refresh event. Name,
 * status and avatar edits open their own window on the lobby view, and its callback redraws just
 * the part that changed. Gender works differently: a tap only changes m_iChosenSex, and SaveSexWin
 * opens a confirmation when that differs from m_iShownSex. The show methods read the model afresh,
 * so the model has to be updated before they are called.
 */
#include "lobby/profile/LobbyPerson.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "lobby/profile/LobbyPersonNameWin.h"
#include "lobby/profile/LobbyPersonProgress.h"
#include "lobby/profile/LobbyPersonStateWin.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kRefreshEvent = "onLayerToLogicFixUserInfo";
constexpr const char* kRingPicture = "images/lobby_person/profile_jdt_2.png";
// Given to whichever node ends up showing the status, the text itself or the box clipping it, so
// that RebuildStatusText can find and remove it.
constexpr const char* kStatusName = "pTextSign";
// Highest level passed on for the badge picture: a level 7 player gets the badge of level 5.
constexpr int kTopVip = 5;
const eng::Color3B kStatusColor(161, 160, 225);
// Used both for laying out the text and for the clipping box, so the box cuts in height and not at
// the sides.
constexpr float kStatusWidth = 443;

// Looks among the direct children only. A null parent, a missing child and a child of another type
// all give null, which is why calls can be nested without a check between them.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void behaviourLog(const char* name, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, 10, 999, value, 0, "", "", "", "", "", true);
}

// The number with the four characters from the fourth on covered.
std::string maskedPhone(const std::string& phone)
{
    std::string masked = phone;
    // "12345678901" becomes "123****8901" and "12345" becomes "123**"; a text of three characters
    // or fewer stays as it is.
    for (std::size_t i = 3; i < 7 && i < masked.size(); ++i)
        masked[i] = '*';
    return masked;
}

// The rich status text at a font size, laid out.
eng::ui::RichText* statusText(const std::string& text, int fontSize)
{
    eng::ui::RichText* rich =
        BaseFunc::createRichText(text, static_cast<float>(fontSize), "arial", kStatusColor, kStatusWidth);
    // BuildStatusText compares the height straight after this call, so the layout can't wait until
    // the text is drawn.
    if (rich)
        rich->formatText();
    return rich;
}
} // namespace

// Runs init and the layout loading itself, so a card from create already has its node tree; the
// player's values come in onEnter.
LobbyPerson::LobbyPerson() : BasePopView(true)
{
    init();
    m_bAnimated = false;
    m_bNotifyLobbyOnClose = false;
    loadCsb(kLayout);
}

// The card is handed to the autorelease pool: the caller has to add it to a parent or retain it,
// or it is gone when the pool is next drained.
LobbyPerson* LobbyPerson::create()
{
    auto* layer = new LobbyPerson();
    layer->autorelease();
    return layer;
}

LobbyPerson::~LobbyPerson() = default;

void LobbyPerson::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Names BaseView and not the direct base, so any reply handling of BasePopView is passed over for
// this card.
void LobbyPerson::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BaseView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
}

// The card's panels all hang under imgPersonBG. The result is null if the layout or the panel is
// missing, and callers either test it or pass it to childOf.
eng::Node* LobbyPerson::Panel(const char* name) const
{
    eng::Node* background = m_pRootNode ? m_pRootNode->getChildByName("imgPersonBG") : nullptr;
    return background ? background->getChildByName(name) : nullptr;
}

void LobbyPerson::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // A plain panel of the home window: no dark splash, no touches taken around the card.
    ShowSplash(false);
    if (m_pSplash)
        m_pSplash->setVisible(false);
    // Loaded ahead of initPersonInfo, so that the nodes built there can already use the frames of
    // this sheet.
    AddPlist("images/lobby_decorate.plist");
    initPersonInfo();
    behaviourLog("userinfo_pop", 1);
    if (auto* copy = childOf<eng::ui::Button>(Panel("imgItemID"), "btnCopy"))
        copy->addClickEventListener([this](eng::Ref* sender) { onBtnClickCopyID(sender); });
    // Lets other code have the avatar and the balances redrawn without holding a pointer to this
    // card.
    onAddLocalEventListener(kRefreshEvent, [this](eng::EventCustom* event) { onRecvRereshUserInfo(event); });
}

void LobbyPerson::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

// Fills the card in one pass and keeps pointers to the widgets that change later, so that
// ShowBalances, ShowName and RedrawAvatar need no new lookup.
void LobbyPerson::initPersonInfo()
{
    FormatLog("initPersonInfo");
    UserInfoModel* user = UserInfoModel::getInstance();
    // User id 0 means there is no player data. The widget pointers stay null and both gender
    // values stay -1, so isSaveSexInfo reports nothing to save.
    if (user->m_iUserID == 0) {
        FormatLog("Login Data Error[01]!");
        return;
    }
    if (eng::Node* holder = Panel("imgItemIcon")) {
        m_pUserIcon = VexaUserIcon::create();
        m_pUserIcon->setName("userIcon");
        m_pUserIcon->initUserIcon(user->m_iUserID, user->m_szHeadUrl, user->m_iHeadIndex, eng::Size(121, 121),
                                  user->m_iVipLevel, user->m_iEquippedFrame);
        m_pUserIcon->SetDefaultFrame("images/lobby_person/profile_tx_bk.png", 1);
        // Order -1 puts the icon beneath the holder's children of a higher order.
        holder->addChild(m_pUserIcon, -1);
    }
    if (auto* id = childOf<eng::ui::Text>(Panel("imgItemID"), "txtID"))
        id->setString("ID:" + std::to_string(user->m_iUserID));
    m_iShownSex = user->m_iSex;
    m_pTxtCoin = childOf<eng::ui::Text>(Panel("imgItemCoin"), "txtCoinNum");
    m_pTxtLottery = childOf<eng::ui::Text>(Panel("imgItemLottey"), "txtLottey");
    if (m_pTxtCoin)
        m_pTxtCoin->setString(BaseFunc::GetMoneyString(user->m_lCoins, 0));
    if (m_pTxtLottery)
        m_pTxtLottery->setString(BaseFunc::GetMoneyString(user->m_iVoucher, 1));
    // The account is a fixed array. Bounding the length by its size keeps the read inside it even
    // if the text fills it with no terminating zero.
    const std::string phone(user->m_szBindAccount, strnlen(user->m_szBindAccount, sizeof user->m_szBindAccount));
    if (eng::Node* phoneRow = Panel("imgItemPhone")) {
        phoneRow->setVisible(!phone.empty());
        // The phone number sits in a child named txtLottey too; the lookup starts at the phone
        // row, so it doesn't meet the lottery text.
        if (auto* text = childOf<eng::ui::Text>(phoneRow, "txtLottey"))
            text->setString(maskedPhone(phone));
    }
    eng::Node* nameBg = childOf<eng::Node>(Panel("imgItemFixName"), "imgNameBg");
    m_pTxtName = childOf<eng::ui::Text>(nameBg, "txtFixName");
    ShowName();
    if (nameBg)
        AddInvisibleButton(nameBg, 0, &LobbyPerson::onBtnChangeNameClick);
    eng::Node* sexBg = childOf<eng::Node>(Panel("imgItemFixSex"), "imgSexBg");
    for (int i = 0; i < 2 && sexBg; ++i) {
        auto* item = childOf<eng::ui::Widget>(sexBg, ("imgItemFixSex_" + std::to_string(i)).c_str());
        if (!item)
            continue;
        // ShowSexMarks finds the items under this new name, and onClickFixGender reads the digit
        // behind the underscore, so the three places must agree.
        item->setName("ItemFixSex_" + std::to_string(i));
        item->setTouchEnabled(true);
        item->addClickEventListener([this](eng::Ref* sender) { onClickFixGender(sender); });
        // Turns a mark on and none off; a stored value other than 0 or 1 turns on neither.
        if (i == m_iShownSex)
            if (eng::Node* mark = childOf<eng::Node>(childOf<eng::Node>(item, "imgSelectBg"), "imgSelect"))
                mark->setVisible(true);
    }
    // Starting equal to the shown value means an untouched card has nothing to save.
    m_iChosenSex = m_iShownSex;
    m_pImgStatusBG = childOf<eng::ui::ImageView>(Panel("imgItemStatus"), "imgStatusBG");
    if (m_pImgStatusBG) {
        if (user->m_szStatus[0] != '\0') {
            // Has to come before the new text and the invisible button are added, as it would
            // remove them too. With an empty status the layout's own children stay.
            m_pImgStatusBG->removeAllChildren();
            BuildStatusText();
        }
        // Order 10 keeps the button above a status text that is rebuilt later and added at the
        // default order.
        AddInvisibleButton(m_pImgStatusBG, 10, &LobbyPerson::onBtnChangeStateClick);
    }
    if (auto* avatar = childOf<eng::ui::Button>(m_pRootNode ? m_pRootNode->getChildByName("imgPersonBG") : nullptr,
                                                "btnAvatar"))
        avatar->addClickEventListener([this](eng::Ref* sender) { onBtnChangeAvatarClick(sender); });
    // A dotted line of 40 sprites, 13 apart, from x = -294 to -294 + 13 * 39 = 213.
    for (int i = 0; i < 40 && m_pRootNode; ++i) {
        if (eng::Sprite* dot = eng::Sprite::create("images/lobby_person/profile_line.png")) {
            dot->setPosition(eng::Vec2(-294.0f + 13.0f * static_cast<float>(i), -142));
            m_pRootNode->addChild(dot);
        }
    }
    ShowLevelRow();
    ShowVipRow();
}

// Sets the whole nickname before cutting it to kNameWidth, so a renamed player's text is never cut
// from an already shortened one.
void LobbyPerson::ShowName()
{
    if (!m_pTxtName)
        return;
    m_pTxtName->setString(UserInfoModel::getInstance()->m_szNickName);
    BaseFunc::CutTTFWidth(m_pTxtName, kNameWidth);
}

// Lays a button without a picture over a node, so that the whole area of the node reacts to a tap.
// The handler is a member pointer, called on this card.
void LobbyPerson::AddInvisibleButton(eng::Node* over, int zOrder, void (LobbyPerson::*handler)(eng::Ref*))
{
    auto* button = eng::ui::Button::create();
    button->setName("btnInvisible");
    // Without this the button would take its size from its missing picture and not from the node
    // below.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(over->getContentSize());
    button->setPosition(eng::Vec2(over->getContentSize().width / 2, over->getContentSize().height / 2));
    button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    over->addChild(button, zOrder);
}

// Drawn at 28 points and smaller by 2 until at most 100 points high; at the smallest size
// a text still higher is clipped at 100 points.
void LobbyPerson::BuildStatusText()
{
    const std::string text = UserInfoModel::getInstance()->m_szStatus;
    int fontSize = 28;
    eng::ui::RichText* rich = statusText(text, fontSize);
    // Each size needs a newly built text. One that is too high at 28, 26 and 24 but fits at 22
    // stops after three rounds; after at most eight rounds the size is 12 and the loop ends
    // whatever the height.
    while (rich && rich->getContentSize().height > kStatusHeight && fontSize > kStatusMinFont) {
        fontSize -= 2;
        rich = statusText(text, fontSize);
        FormatLog("  font =[" + std::to_string(fontSize) + "] pText = " +
                  std::to_string(static_cast<int>(rich ? rich->getContentSize().height : 0)));
    }
    if (!rich)
        return;
    eng::Node* shown = rich;
    // Reached at the smallest size only, since the loop goes on while a text is too high and can
    // still shrink. The box then takes over the name and position, so removing it removes the text
    // inside as well.
    if (rich->getContentSize().height > kStatusHeight) {
        auto* clip = eng::ui::Layout::create();
        clip->setClippingEnabled(true);
        clip->setContentSize(eng::Size(kStatusWidth, kStatusHeight));
        rich->setPosition(eng::Vec2(0, kStatusHeight));
        clip->addChild(rich);
        shown = clip;
    }
    shown->setName(kStatusName);
    // Anchored at the top left, so short and long texts start at the same height and grow
    // downwards.
    shown->setAnchorPoint(eng::Vec2(0, 1));
    shown->setPosition(eng::Vec2(18, 103));
    m_pImgStatusBG->addChild(shown);
}

void LobbyPerson::RebuildStatusText()
{
    if (!m_pImgStatusBG)
        return;
    // Removes the named node only, because the invisible button that opens the status window is a
    // child of the same background.
    if (eng::Node* old = m_pImgStatusBG->getChildByName(kStatusName))
        old->removeFromParent();
    BuildStatusText();
}

void LobbyPerson::ShowLevelRow()
{
    eng::Node* row = Panel("imgLevel");
    if (!row)
        return;
    const UserInfoModel* user = UserInfoModel::getInstance();
    // The label shows a whole number, while LevelRow below gets m_fLevel unconverted.
    const int level = SaturatingWhole<int>(user->m_fLevel);

    if (auto* text = childOf<eng::ui::Text>(row, "txtLevel")) {
        text->setString(std::to_string(level));
        // The shift is relative to the current position, so each call at level 1 moves the label 2
        // further left.
        if (level == 1)
            text->setPositionX(text->getPositionX() - 2);
    }
    const LobbyPersonProgress::Row progress = LobbyPersonProgress::LevelRow(user->m_fLevel, user->m_iNextLevelExp);
    if (auto* text = childOf<eng::ui::Text>(row, "txtProgress"))
        text->setString(progress.text);
    AddRing(row, progress.percent);
}

void LobbyPerson::ShowVipRow()
{
    eng::Node* row = Panel("imgVIP");
    if (!row)
        return;
    const UserInfoModel* user = UserInfoModel::getInstance();
    const LobbyPersonProgress::Row progress = LobbyPersonProgress::VipRow(user->m_iVipExp, user->m_iVipLevel);
    // The flag limits the report to one for each card. It carries the row that was looked for and
    // the number of rows loaded, so the two can be compared.
    if (progress.missingLevel && !m_bVipErrorSent) {
        m_bVipErrorSent = true;
        const auto rows = static_cast<int>(GameConfModel::getInstance()->m_vcVipLevels.size());
        HttpMgr::getInstance()->SendBehaviourLog("VIP_ERROR", 1000, 999, LobbyPersonProgress::NextVipRow(user->m_iVipLevel),
                                                 rows, "", "", "", "", "", false);
    }
    if (auto* text = childOf<eng::ui::Text>(row, "txtProgress"))
        text->setString(progress.text);
    AddRing(row, progress.percent);
    // AddRing returns nothing, so the ring is fetched by the name given there; it is null if the
    // row has no progressBG.
    m_pVipRing = childOf<eng::ProgressTimer>(childOf<eng::Node>(row, "progressBG"), "ringProgress");
    if (auto* badge = childOf<eng::Sprite>(row, "imgVIP"))
        badge->setSpriteFrame(BaseFunc::GetSmallVipIconName(std::min(user->m_iVipLevel, kTopVip)));
}

void LobbyPerson::AddRing(eng::Node* row, int percent)
{
    eng::Node* holder = childOf<eng::Node>(row, "progressBG");
    if (!holder)
        return;
    eng::Sprite* picture = eng::Sprite::create(kRingPicture);
    // The timer needs a sprite to draw, so a picture that can't be loaded is replaced by an empty
    // one and the row still gets its ring.
    if (!picture)
        picture = eng::Sprite::create();
    eng::ProgressTimer* ring = eng::ProgressTimer::create(picture);
    ring->setName("ringProgress");
    ring->setType(eng::ProgressTimer::Type::RADIAL);
    ring->setPosition(eng::Vec2(60, 60));
    // A radial timer starts at the top; half a turn makes the ring fill from the bottom.
    ring->setRotation(180);
    ring->setPercentage(10);
    // Starts at the 10 set above, so there is no jump: 70 sweeps up from 10 in half a second, and
    // 5 sweeps back down.
    ring->runAction(eng::ProgressFromTo::create(0.5f, 10, static_cast<float>(percent)));
    holder->addChild(ring);
}

void LobbyPerson::ShowBalances(int kind)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    if (m_pTxtCoin)
        m_pTxtCoin->setString(BaseFunc::GetMoneyString(user->m_lCoins, kind));
    if (m_pTxtLottery)
        m_pTxtLottery->setString(BaseFunc::GetMoneyString(user->m_iVoucher, kind));
}

// Sets both marks on each call, so choosing one clears the other; a value other than 0 or 1 clears
// both.
void LobbyPerson::ShowSexMarks(int sex)
{
    eng::Node* sexBg = childOf<eng::Node>(Panel("imgItemFixSex"), "imgSexBg");
    for (int i = 0; i < 2 && sexBg; ++i) {
        eng::Node* item = childOf<eng::Node>(sexBg, ("ItemFixSex_" + std::to_string(i)).c_str());
        if (eng::Node* mark = childOf<eng::Node>(childOf<eng::Node>(item, "imgSelectBg"), "imgSelect"))
            mark->setVisible(i == sex);
    }
}

// Runs as the callback of the gender confirmation. The saved gender becomes the shown one, and for
// 0 or 1 also the chosen one, so isSaveSexInfo turns false again.
void LobbyPerson::onUpdateUserInfo()
{
    FormatLog("onUpdateUserInfo");
    const UserInfoModel* user = UserInfoModel::getInstance();
    ShowBalances(1);
    ShowName();
    RedrawAvatar();
    m_iShownSex = user->m_iSex;
    ShowSexMarks(m_iShownSex);
    if (user->m_iSex == 0 || user->m_iSex == 1)
        m_iChosenSex = user->m_iSex;
}

void LobbyPerson::onRecvRereshUserInfo(eng::EventCustom*)
{
    FormatLog("onUpdateUserInfo");
    // The redraw below takes the new picture, so the change counts as handled. Without an icon on
    // this card the flag is left as it is.
    if (m_pUserIcon)
        UserInfoModel::getInstance()->m_iAvatarChanged = 0;
    RedrawAvatar();
    // Gender and its marks are left alone here, so a tap that isn't saved yet survives a refresh.
    ShowBalances(1);
}

void LobbyPerson::onBtnClickCopyID(eng::Ref*)
{
    FormatLog("onBtnClickCopyID");
    // Copies the bare number, without the "ID:" shown on the card.
    const std::string id = std::to_string(UserInfoModel::getInstance()->m_iUserID);
    behaviourLog("id_copy", 0);
    QZOsApiBase::current()->CopyTextToSysClipBoard(id.c_str());
    LobbyLogic::getInstance()->ShowToast("Copy Success!");
}

void LobbyPerson::onBtnChangeNameClick(eng::Ref*)
{
    // Levels 0 and 1 get the hint and no window; renaming starts at level 2.
    if (UserInfoModel::getInstance()->m_iVipLevel <= 1) {
        BaseLogic::getInstance()->ShowToast("VIP2 membership unlocks nickname customization.");
        behaviourLog("name_change", 0);
        return;
    }
    FormatLog("Open LobbyPersonNameWin");
    LobbyPersonNameWin* window = LobbyPersonNameWin::create();
    // The RefPtr keeps the card alive as long as the window holds its callback, even if the card
    // has left the scene by then.
    window->m_refreshCallback = [self = eng::RefPtr<LobbyPerson>(this)] { self->ShowName(); };
    if (GameSceneBase::m_pLobbyView)
        GameSceneBase::m_pLobbyView->addChild(window, kEditZOrder);
}

void LobbyPerson::onBtnChangeStateClick(eng::Ref*)
{
    FormatLog("ChangeStateClick");
    LobbyPersonStateWin* window = LobbyPersonStateWin::create();
    window->m_refreshCallback = [self = eng::RefPtr<LobbyPerson>(this)] { self->RebuildStatusText(); };
    if (GameSceneBase::m_pLobbyView)
        GameSceneBase::m_pLobbyView->addChild(window, kEditZOrder);
}

void LobbyPerson::onBtnChangeAvatarClick(eng::Ref*)
{
    LobbyPersonAvatar* window = LobbyPersonAvatar::create();
    // The avatar window calls this after it has written the new index and address to the model, so
    // the redraw picks them up.
    window->m_savedCallback = [self = eng::RefPtr<LobbyPerson>(this)] { self->RedrawAvatar(); };
    if (GameSceneBase::m_pLobbyView)
        GameSceneBase::m_pLobbyView->addChild(window, kEditZOrder);
}

void LobbyPerson::RedrawAvatar()
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    if (m_pUserIcon)
        m_pUserIcon->ChangeIcon(user->m_iHeadIndex, user->m_szHeadUrl, user->m_iUserID, user->m_iVipLevel,
                                user->m_iEquippedFrame);
}

// Only marks and remembers the choice; nothing is sent before SaveSexWin.
void LobbyPerson::onClickFixGender(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onClickFixGender");
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item)
        return;
    const std::string name = item->getName();
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos)
        return;
    // "ItemFixSex_1" gives 1; the remainder by 2 used below keeps the value in the range the two
    // marks know.
    const int number = std::atoi(name.c_str() + cut + 1);
    ShowSexMarks(number % 2);
    m_iChosenSex = number % 2;
}

void LobbyPerson::SaveSexWin()
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    // Without a changed choice no confirmation opens.
    if (m_iChosenSex == m_iShownSex)
        return;
    auto* confirm = dynamic_cast<LobbyPersonFixConfirm*>(LobbyLogic::getInstance()->showLobbyPersonFixConfirmLayer());
    if (!confirm)
        return;
    ConfirmData data;
    // The current avatar index goes along with the new gender, so the confirmation has both
    // values.
    data.iHeadIndex = UserInfoModel::getInstance()->m_iHeadIndex;
    data.iSex = m_iChosenSex;
    confirm->m_refreshCallback = [self = eng::RefPtr<LobbyPerson>(this)] { self->onUpdateUserInfo(); };
    confirm->showConfirm(&data);
}
