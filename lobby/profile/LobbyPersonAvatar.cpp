/*
 * Lets the player choose a built-in avatar or the Facebook picture and saves the choice on the
 * server. Select keeps the single mark and m_iSelectIcon together, and onBtnClickConfirm sends
 * that id. The badge on the Facebook button starts a login whose result leads to one of two
 * requests: binding the account, or fetching the picture of one already bound. Replies meet in
 * CallBackAsyncHttpRes, which weeds out failed and short ones before a handler changes
 * UserInfoModel. The handlers write the model first and then refresh the views that read it.
 */
#include "lobby/profile/LobbyPersonAvatar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyChatText.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kStandAloneProfile = "LOBBY_PERSON_LAYER";
// Stored as the head address once a built-in avatar is saved. It doesn't begin with "http", so
// isWebAddress tells it from a real picture.
constexpr const char* kBuiltInAddress = "fb_null";
const eng::Size kIconSize(85, 85);
const eng::Size kRedrawnFBIconSize(68, 68);
// The id may take 63 characters from 148 on, which leaves byte 211 as its terminating zero before
// the token at 148 + 63 + 1 = 212.
constexpr std::size_t kPictureIdOffset = 148;
constexpr std::size_t kPictureIdChars = 63;
constexpr std::size_t kPictureTokenOffset = 212;
constexpr std::size_t kPictureTokenChars = 1023;
constexpr std::size_t kPictureUrlOffset = 72;
constexpr std::size_t kPictureUrlChars = 199;

// Writes the lowest byte first whatever the machine's byte order: 200 becomes C8 00 00 00 and -1
// becomes four times FF. The caller makes sure that four bytes fit from the offset on.
void putI32(std::vector<char>& record, std::size_t offset, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void behaviourLog(const char* name, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, 10, 999, value, 0, "", "", "", "", "", true);
}

// The values follow one binding: 0 when it is started, 1 when it is granted, 2 when the login or
// the server refuses it.
void accountLog(int value) { LobbyProfile::BehaviourLog("account_FB", 7, 999, 2, value); }

bool isWebAddress(const char* text) { return BaseFunc::Startswith(text, "http"); }

bool facebookBound() { return UserInfoModel::getInstance()->GetFlagBind(1) != 0; }

// Web message 56: the Facebook id and token, the rest zero.
std::vector<char> pictureRecord(const char* id, const char* token)
{
    std::vector<char> record(LobbyPersonAvatar::kPictureSize, 0);
    WebRecord::PutText(record.data(), kPictureIdOffset, id, kPictureIdChars);
    WebRecord::PutText(record.data(), kPictureTokenOffset, token, kPictureTokenChars);
    return record;
}

// Whether a reply of this window carries what its handling reads: the result, and for a
// granted 36 its reward, for a granted 56 its picture address.
bool completeReply(int msgType, const char* reply, int length)
{
    if (msgType == LobbyBindAccount::kMsg)
        return LobbyBindAccount::ReadReply(reply, length).complete;
    // A negative length counts as empty; converted directly it would become a huge size.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 4))
        return false;
    // A granted picture reply of 72 bytes is short and one of 73 is complete. A refused one needs
    // only its result. OnPictureFetched relies on this when it subtracts the offset from the size.
    return msgType != LobbyPersonAvatar::kPictureMsg || reader.i32(0) != 0 || reader.size() > kPictureUrlOffset;
}

eng::Node* selectMarkOf(eng::Node* button) { return button ? button->getChildByName("imgAvatarSelect") : nullptr; }
} // namespace

// The order counts: it sets the place of the buttons, and onUpdateUserIcon pairs ids with buttons
// by position.
const std::vector<int>& LobbyPersonAvatar::BuiltInIds()
{
    static const std::vector<int> ids = {100, 101, 102, 103, 200, 201, 202, 203};
    return ids;
}

LobbyPersonAvatar::LobbyPersonAvatar() : BasePopView(true)
{
    init();
    FormatLog("LobbyPersonAvatar");
    m_bNotifyLobbyOnClose = false;
    loadCsb(kLayout);
}

LobbyPersonAvatar* LobbyPersonAvatar::create()
{
    auto* window = new LobbyPersonAvatar();
    window->autorelease();
    return window;
}

LobbyPersonAvatar::~LobbyPersonAvatar() = default;

void LobbyPersonAvatar::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

eng::Node* LobbyPersonAvatar::Panel() const
{
    return m_pRootNode ? m_pRootNode->getChildByName("imgItemFixAvatar") : nullptr;
}

void LobbyPersonAvatar::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Buttons from an earlier entry mean the window is already built; going on would add a second
    // set of clones and dots.
    if (!m_pRootNode || !m_vcIconBtns.empty())
        return;
    if (auto* close = dynamic_cast<eng::ui::Button*>(m_pRootNode->getChildByName("btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    if (auto* save = dynamic_cast<eng::ui::Button*>(m_pRootNode->getChildByName("btnSave"))) {
        save->SetScaleBtnNode(true);
        save->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
    }
    const UserInfoModel* user = UserInfoModel::getInstance();
    // The player's own photo address tells whether there is a Facebook picture to offer; the head
    // address tells which avatar is in use.
    const bool picture = isWebAddress(user->m_szOwnPhotoUrl);
    const bool bound = user->GetFlagBind(1) != 0;
    // Goes first because it may choose the Facebook picture, and AddBuiltInButtons then leaves
    // that choice alone.
    PlaceFacebookButton(bound, picture);
    // Cell 0 is left to the Facebook button if there is a picture or the account is unbound;
    // otherwise the built-in avatars start there.
    AddBuiltInButtons(picture || !bound ? 1 : 0);
    for (int i = 0; i < 36; ++i) {
        if (eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName("images/lobby_person/profile_line.png")) {
            // 36 dots, 18 apart, from x = -320 to -320 + 18 * 35 = 310.
            dot->setPosition(eng::Vec2(-320.0f + 18.0f * static_cast<float>(i), -80));
            m_pRootNode->addChild(dot);
        }
    }
}

void LobbyPersonAvatar::PlaceFacebookButton(bool bound, bool picture)
{
    auto* facebook = dynamic_cast<eng::ui::Button*>(Panel() ? Panel()->getChildByName("btnAvatarFB") : nullptr);
    if (!facebook)
        return;
    facebook->setVisible(true);
    m_pImgBindFB = facebook->getChildByName("imgBindFB");
    if (auto* badge = dynamic_cast<eng::ui::Widget*>(m_pImgBindFB)) {
        badge->setTouchEnabled(true);
        badge->addClickEventListener([this](eng::Ref* sender) { onClickBind(sender); });
    }
    // Without a bound account the button itself gets no choice listener; only its badge reacts,
    // and it starts the login.
    if (!bound) {
        if (m_pImgBindFB)
            m_pImgBindFB->setPosition(eng::Vec2(45, 45));
        return;
    }
    BindFacebookChoice(facebook);
    const UserInfoModel* user = UserInfoModel::getInstance();
    if (!m_pFBIcon)
        CreateFBIcon(facebook, kIconSize);
    // The avatar in use is a web picture, so the Facebook button is marked as the current choice.
    if (std::strlen(user->m_szHeadUrl) > 4 && isWebAddress(user->m_szHeadUrl))
        Select(facebook, kFacebookIcon);
    // The two places are 537 - 414 = 123 apart, exactly one column, so the badge moves along when
    // the built-in buttons start one cell later.
    if (m_pImgBindFB)
        m_pImgBindFB->setPosition(picture ? eng::Vec2(537, -64) : eng::Vec2(414, -64));
}

// Kept separate because a window opened with an unbound account gains this choice later, through
// onUpdateUserIcon.
void LobbyPersonAvatar::BindFacebookChoice(eng::ui::Button* facebook)
{
    facebook->setTouchEnabled(true);
    facebook->addClickEventListener([this](eng::Ref* sender) { onClickFixShowIcon(sender, kFacebookIcon); });
}

void LobbyPersonAvatar::CreateFBIcon(eng::ui::Button* facebook, const eng::Size& size)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    m_pFBIcon = VexaUserIcon::create();
    // Shows the player's own photo and not the avatar in use, so it can be seen while a built-in
    // avatar is set.
    m_pFBIcon->initUserIcon(user->m_iUserID, user->m_szOwnPhotoUrl, kFacebookIcon, size, 0, 0);
    m_pFBIcon->setPosition(eng::Vec2(facebook->getContentSize().width / 2, facebook->getContentSize().height / 2));
    facebook->addChild(m_pFBIcon, -1);
}

void LobbyPersonAvatar::AddBuiltInButtons(int firstCell)
{
    eng::Node* panel = Panel();
    auto* model = dynamic_cast<eng::ui::Button*>(panel ? panel->getChildByName("btnAvatar") : nullptr);
    if (!model)
        return;
    // The layout's button serves only as a pattern. Its clones copy the hidden state, so each is
    // made visible again below.
    model->setVisible(false);
    const int head = UserInfoModel::getInstance()->m_iHeadIndex;
    const std::vector<int>& ids = BuiltInIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        auto* button = dynamic_cast<eng::ui::Button*>(model->clone());
        if (!button)
            continue;
        button->setVisible(true);
        button->setName("btnAvatar" + std::to_string(id));
        button->addClickEventListener([this, id](eng::Ref* sender) { onClickFixShowIcon(sender, id); });
        // Marks the avatar in use, unless PlaceFacebookButton has already chosen the Facebook
        // picture.
        if (m_iSelectIcon != kFacebookIcon && id == head)
            Select(button, head);
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->setName("UseriCon");
        icon->initUserIcon(0, "", id, kIconSize, 0, 0);
        icon->setPosition(eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(icon, -1);
        m_vcIconBtns.push_back(button);
        panel->addChild(button);
    }
    LayOutBuiltInButtons(firstCell);
}

// Five columns from the first cell on.
void LobbyPersonAvatar::LayOutBuiltInButtons(int firstCell)
{
    for (std::size_t i = 0; i < m_vcIconBtns.size(); ++i) {
        // With a first cell of 1, the first button gets cell 1 at (271, 189), the fifth cell 5 at
        // (148, 80) and the eighth cell 8 at (517, 80). There are two row heights, so cells from
        // 10 on would fall onto the second row again.
        const int cell = firstCell + static_cast<int>(i);
        m_vcIconBtns[i]->setPosition(
            eng::Vec2(148.0f + 123.0f * static_cast<float>(cell % 5), cell < 5 ? 189.0f : 80.0f));
    }
}

void LobbyPersonAvatar::Select(eng::Node* button, int id)
{
    // The old mark goes off before the new one comes on, so choosing the same button again leaves
    // it marked. A null button clears the mark and still records the id.
    if (m_pSelectMark)
        m_pSelectMark->setVisible(false);
    m_pSelectMark = selectMarkOf(button);
    if (m_pSelectMark)
        m_pSelectMark->setVisible(true);
    m_iSelectIcon = id;
}

void LobbyPersonAvatar::onExit()
{
    FormatLog("onExit");
    // A result after the window left has no receiver here.
    LobbyBindAccount::ForgetFacebookReceiver(this);
    // A login result arriving after this point is dropped by CallBackFaceBookAuthRt.
    m_bFBLoginPending = false;
    BasePopView::onExit();
}

void LobbyPersonAvatar::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

void LobbyPersonAvatar::onClickFixShowIcon(eng::Ref* sender, int id)
{
    // A tap on the current choice does nothing, not even the sound.
    if (id == m_iSelectIcon)
        return;
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onClickFixShowIcon");
    Select(dynamic_cast<eng::Node*>(sender), id);
}

// A built-in id, or the Facebook picture of a bound account.
bool LobbyPersonAvatar::HasChoice() const
{
    if (m_iSelectIcon == kFacebookIcon)
        return UserInfoModel::getInstance()->GetFlagBind(1) != 0;
    const std::vector<int>& ids = BuiltInIds();
    // Any id outside the list, such as 150, is no choice, and saving then sends nothing.
    return std::find(ids.begin(), ids.end(), m_iSelectIcon) != ids.end();
}

void LobbyPersonAvatar::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickConfirm");
    if (!HasChoice())
        return;
    // Keeps the player from tapping on while the request runs; CallBackAsyncHttpRes lifts the
    // block.
    BaseFunc::getInstance()->BlockUI(10);
    const UserInfoModel* user = UserInfoModel::getInstance();
    std::vector<char> record(kProfileSize, 0);
    putI32(record, 148, -1);
    // Gender and nickname go along with their current values; the avatar id at 156 is the part the
    // player changed.
    putI32(record, 152, user->m_iSex);
    putI32(record, 156, m_iSelectIcon);
    // Writes at most 31 bytes of the name and a terminating zero into its 32 bytes.
    std::snprintf(record.data() + 160, 32, "%s", user->m_szNickName);
    StartRequestTimer(kRequestSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kProfileMsg, record.data(), kProfileSize, this, true, 0);
    behaviourLog("avatar_change", m_iSelectIcon);
}

void LobbyPersonAvatar::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    // Replies to other messages pass to the base class with their code unchanged and go no further
    // here.
    const bool ours = msgType == kProfileMsg || msgType == LobbyBindAccount::kMsg || msgType == kPictureMsg;
    // A reply without what its handling reads is a failed transport.
    const int transport = code != 0 || !ours ? code : (completeReply(msgType, reply, length) ? 0 : kShortReplyCode);
    // The base class gets the corrected code, so it too sees a short reply as a failure.
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transport);
    if (!ours)
        return;
    if (transport != 0)
        FormatLog("reply " + std::to_string(msgType) + " failed or short [" + std::to_string(length) + "]");
    if (transport != 0 && msgType == kProfileMsg)
        LobbyProfile::ShowTipBox("Network error, please try again.Code[" + std::to_string(transport) + "]", GameSceneBase::m_pGameScene);
    // Lifted for success and failure alike, before any reply handler runs.
    BaseFunc::getInstance()->unBlockUI();
    if (transport != 0) {
        if (msgType != kProfileMsg)
            LobbyProfile::ShowNetworkToast();
        return;
    }
    // From here on the reply is known to be long enough for its handler. A save refused by the
    // server changes nothing, and the window stays open.
    if (msgType == LobbyBindAccount::kMsg)
        OnFacebookBound(reply, length);
    else if (msgType == kPictureMsg)
        OnPictureFetched(reply, length);
    else if (TKByteReader(reply, static_cast<std::size_t>(length)).i32(0) == 0)
        HandleSaved();
}

void LobbyPersonAvatar::onClickBind(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onClickBind");
    // A bound account asks for its picture again and an unbound one is to be bound. The stored
    // action later decides which log a failed login goes to.
    if (facebookBound()) {
        behaviourLog("add_avatar", 0);
        m_iFBAction = kFBActionPicture;
    } else {
        m_iFBAction = kFBActionBind;
        accountLog(0);
    }
    // Set before the login starts, so that a result delivered at once is not taken for a stray
    // one.
    m_bFBLoginPending = true;
    LobbyBindAccount::StartFacebookLogin(this);
    behaviourLog("add_avatar", 0);
}

void LobbyPersonAvatar::CallBackFaceBookAuthRt(int result, const char* id, const char* token)
{
    if (!m_bFBLoginPending || !isRunning()) {
        FormatLog("CallBackFaceBookAuthRt without a login of this window, dropped");
        return;
    }
    if (result == 1) {
        // One login is answered once: a second result finds the flag cleared and is dropped. A
        // result other than 0 or 1 leaves it set.
        m_bFBLoginPending = false;
        FormatLog("CallBackFaceBookAuthRt success");
        if (facebookBound()) {
            VexaUserIcon::RemoveLocalIcon(UserInfoModel::getInstance()->m_iUserID);
            SendFacebookRequest(kPictureMsg, pictureRecord(id, token));
        } else {
            // A std::string must not be built from a null pointer, so a missing id or token
            // becomes an empty text.
            const std::string account = id ? id : "";
            const std::string secret = token ? token : "";
            SendFacebookRequest(LobbyBindAccount::kMsg,
                                LobbyBindAccount::Record(LobbyBindAccount::kKindFacebook, account, secret));
        }
    } else if (result == 0) {
        m_bFBLoginPending = false;
        FormatLog("CallBackFaceBookAuthRt failed");
        BaseFunc::getInstance()->unBlockUI();
        LobbyProfile::ShowTipBox("Facebook bind failed, please try it later", this);
        if (m_iFBAction == kFBActionBind)
            accountLog(2);
        else
            behaviourLog("add_avatar", 2);
    }
}

// Shared by both Facebook requests, so they have the same time limit and the same blocking.
void LobbyPersonAvatar::SendFacebookRequest(int msgType, std::vector<char> record)
{
    StartRequestTimer(LobbyBindAccount::kTimeOutSeconds);
    BaseFunc::getInstance()->BlockUI(LobbyBindAccount::kBlockSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(msgType, record.data(), static_cast<int>(record.size()), this, true, 0);
}

void LobbyPersonAvatar::OnFacebookBound(const char* bytes, int length)
{
    const LobbyBindAccount::Reply reply = LobbyBindAccount::ReadReply(bytes, length);
    // A refusal is only logged; the model and the buttons stay as they were.
    if (reply.code != 0) {
        accountLog(2);
        return;
    }
    accountLog(1);
    // The account goes into the model first, because onUpdateUserIcon asks it whether Facebook is
    // bound.
    LobbyBindAccount::TakeFacebookAccount(reply);
    LobbyBindAccount::GiveReward(reply.reward, GameSceneBase::m_pLobbyView);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    onUpdateUserIcon();
}

void LobbyPersonAvatar::OnPictureFetched(const char* bytes, int length)
{
    TKByteReader reader(bytes, static_cast<std::size_t>(length));
    if (reader.i32(0) != 0) {
        behaviourLog("add_avatar", 2);
        return;
    }
    // Reads no further than the reply reaches: 100 bytes leave at most 100 - 72 = 28 characters,
    // and a longer reply at most 199.
    const std::string address =
        reader.text(kPictureUrlOffset, std::min(kPictureUrlChars, reader.size() - kPictureUrlOffset));
    // Checked before anything is written, so an empty address can't replace the present picture or
    // bring up the success message.
    if (address.empty()) {
        FormatLog("picture reply without an address, the picture stays");
        return;
    }
    behaviourLog("add_avatar", 1);
    BaseLogic::getInstance()->ShowToast("Profile photo updated.");
    UserInfoModel* user = UserInfoModel::getInstance();
    user->SetFlagBind(1, true);
    // Both addresses take the new picture, the one in use and the player's own, before the event
    // makes other views read them.
    WebRecord::SetField(user->m_szHeadUrl, address);
    WebRecord::SetField(user->m_szOwnPhotoUrl, address);
    user->m_iAvatarChanged = 1;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    onUpdateUserIcon();
}

// Brings the open window in line with the model after a binding or a new picture: the Facebook
// button, its badge, the marks and the places of the built-in buttons.
void LobbyPersonAvatar::onUpdateUserIcon()
{
    FormatLog("onUpdateUserIcon");
    eng::Node* panel = Panel();
    auto* facebook = dynamic_cast<eng::ui::Button*>(panel ? panel->getChildByName("btnAvatarFB") : nullptr);
    m_pImgBindFB = facebook ? facebook->getChildByName("imgBindFB") : nullptr;
    const UserInfoModel* user = UserInfoModel::getInstance();
    const bool picture = isWebAddress(user->m_szOwnPhotoUrl);
    if (facebook && facebookBound()) {
        // The Facebook picture can be chosen from now on.
        BindFacebookChoice(facebook);
        if (m_pFBIcon)
            m_pFBIcon->ChangeIcon(user->m_iHeadIndex, user->m_szOwnPhotoUrl, user->m_iUserID, user->m_iVipLevel, 0);
        else
            CreateFBIcon(facebook, kRedrawnFBIconSize);
        if (std::strlen(user->m_szHeadUrl) > 4 && isWebAddress(user->m_szHeadUrl)) {
            Select(facebook, kFacebookIcon);
        } else {
            // Takes the mark away but keeps the saved id, by which the loop at the end finds the
            // built-in button to mark.
            Select(nullptr, user->m_iHeadIndex);
        }
        if (picture)
            facebook->setVisible(true);
        if (m_pImgBindFB)
            m_pImgBindFB->setPosition(picture ? eng::Vec2(537, -64) : eng::Vec2(414, -64));
    } else if (facebook) {
        facebook->setVisible(false);
        if (m_pImgBindFB)
            m_pImgBindFB->setPosition(eng::Vec2(45, 45));
    }
    // Only the picture counts here, unlike in onEnter: an unbound account has its Facebook button
    // hidden above, so cell 0 is free for a built-in avatar.
    LayOutBuiltInButtons(picture ? 1 : 0);
    const std::vector<int>& ids = BuiltInIds();
    for (std::size_t i = 0; i < m_vcIconBtns.size() && i < ids.size(); ++i)
        if (ids[i] == m_iSelectIcon)
            Select(m_vcIconBtns[i], user->m_iHeadIndex);
}

void LobbyPersonAvatar::HandleSaved()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const bool same = m_iSelectIcon == user->m_iHeadIndex;
    // The same id still needs writing if a web picture is in use: with index 102 and a web
    // address, saving 102 replaces the address by the built-in one. The same id without a web
    // address leaves the model alone.
    if (!same || (user->m_iHeadIndex >= 1 && isWebAddress(user->m_szHeadUrl))) {
        const char* address = m_iSelectIcon == kFacebookIcon ? user->m_szOwnPhotoUrl : kBuiltInAddress;
        // Cuts the address to the size of the field and always ends it with a zero.
        std::snprintf(user->m_szHeadUrl, sizeof user->m_szHeadUrl, "%s", std::string(address).c_str());
        user->m_iHeadIndex = m_iSelectIcon;
        user->m_iAvatarChanged = 1;
        behaviourLog("avatar_ change", m_iSelectIcon);
    }
    LobbyChatText::SendToChatUpdateUser();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    LobbyProfile::ShowTipBox("Saved successfully!", GameSceneBase::m_pGameScene);
    // A profile opened on its own in the lobby is taken away after saving; without one this does
    // nothing.
    if (eng::Node* lobby = GameSceneBase::m_pLobbyView)
        if (eng::Node* profile = lobby->getChildByName(kStandAloneProfile))
            profile->removeFromParent();
    BaseFunc::getInstance()->unBlockUI();
    // Runs after the model is written, so the receiver can redraw from it. The test is needed
    // because calling an empty std::function throws.
    if (m_savedCallback)
        m_savedCallback();
    CloseLayer(true);
}
