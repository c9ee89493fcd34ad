#include "lobby/profile/LobbyPersonAvatar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/profile/LobbyChatText.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kStandAloneProfile = "LOBBY_PERSON_LAYER";
constexpr const char* kBuiltInAddress = "fb_null";
const eng::Size kIconSize(85, 85);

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

bool isWebAddress(const char* text) { return BaseFunc::Startswith(text, "http"); }

eng::Node* selectMarkOf(eng::Node* button) { return button ? button->getChildByName("imgAvatarSelect") : nullptr; }
} // namespace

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
    if (!m_pRootNode || !m_vcIconBtns.empty())
        return;
    if (auto* close = dynamic_cast<eng::ui::Button*>(m_pRootNode->getChildByName("btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    if (auto* save = dynamic_cast<eng::ui::Button*>(m_pRootNode->getChildByName("btnSave"))) {
        save->SetScaleBtnNode(true);
        save->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
    }
    const UserInfoModel* user = UserInfoModel::getInstance();
    const bool picture = isWebAddress(user->m_szOwnPhotoUrl);
    const bool bound = user->GetFlagBind(1) != 0;
    PlaceFacebookButton(bound, picture);
    AddBuiltInButtons(picture || !bound ? 1 : 0);
    for (int i = 0; i < 36; ++i) {
        if (eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName("images/lobby_person/profile_line.png")) {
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
    if (!bound) {
        if (m_pImgBindFB)
            m_pImgBindFB->setPosition(eng::Vec2(45, 45));
        return;
    }
    facebook->setTouchEnabled(true);
    facebook->addClickEventListener([this](eng::Ref* sender) { onClickFixShowIcon(sender, kFacebookIcon); });
    const UserInfoModel* user = UserInfoModel::getInstance();
    if (!m_pFBIcon) {
        m_pFBIcon = VexaUserIcon::create();
        m_pFBIcon->initUserIcon(user->m_iUserID, user->m_szOwnPhotoUrl, kFacebookIcon, kIconSize, 0, 0);
        m_pFBIcon->setPosition(eng::Vec2(facebook->getContentSize().width / 2, facebook->getContentSize().height / 2));
        facebook->addChild(m_pFBIcon, -1);
    }
    if (std::strlen(user->m_szHeadUrl) > 4 && isWebAddress(user->m_szHeadUrl))
        Select(facebook, kFacebookIcon);
    if (m_pImgBindFB)
        m_pImgBindFB->setPosition(picture ? eng::Vec2(537, -64) : eng::Vec2(414, -64));
}

void LobbyPersonAvatar::AddBuiltInButtons(int firstCell)
{
    eng::Node* panel = Panel();
    auto* model = dynamic_cast<eng::ui::Button*>(panel ? panel->getChildByName("btnAvatar") : nullptr);
    if (!model)
        return;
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
        const int cell = firstCell + static_cast<int>(i);
        button->setPosition(eng::Vec2(148.0f + 123.0f * static_cast<float>(cell % 5), cell < 5 ? 189.0f : 80.0f));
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
}

void LobbyPersonAvatar::Select(eng::Node* button, int id)
{
    if (m_pSelectMark)
        m_pSelectMark->setVisible(false);
    m_pSelectMark = selectMarkOf(button);
    if (m_pSelectMark)
        m_pSelectMark->setVisible(true);
    m_iSelectIcon = id;
}

void LobbyPersonAvatar::onExit() { BasePopView::onExit(); }

void LobbyPersonAvatar::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

void LobbyPersonAvatar::onClickFixShowIcon(eng::Ref* sender, int id)
{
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
    return std::find(ids.begin(), ids.end(), m_iSelectIcon) != ids.end();
}

void LobbyPersonAvatar::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickConfirm");
    if (!HasChoice())
        return;
    BaseFunc::getInstance()->BlockUI(10);
    const UserInfoModel* user = UserInfoModel::getInstance();
    std::vector<char> record(kProfileSize, 0);
    putI32(record, 148, -1);
    putI32(record, 152, user->m_iSex);
    putI32(record, 156, m_iSelectIcon);
    std::snprintf(record.data() + 160, 32, "%s", user->m_szNickName);
    StartRequestTimer(kRequestSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kProfileMsg, record.data(), kProfileSize, this, true, 0);
    behaviourLog("avatar_change", m_iSelectIcon);
}

void LobbyPersonAvatar::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    // A reply without its result is a failed transport.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    const int transport = code != 0 || msgType != kProfileMsg ? code : (reader.has(0, 4) ? 0 : kShortReplyCode);
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transport);
    if (msgType != kProfileMsg)
        return;
    if (transport != 0) {
        ShowBox("Network error, please try again.Code[" + std::to_string(transport) + "]");
        BaseFunc::getInstance()->unBlockUI();
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    if (reader.i32(0) == 0)
        HandleSaved();
}

void LobbyPersonAvatar::HandleSaved()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    const bool same = m_iSelectIcon == user->m_iHeadIndex;
    if (!same || (user->m_iHeadIndex >= 1 && isWebAddress(user->m_szHeadUrl))) {
        const char* address = m_iSelectIcon == kFacebookIcon ? user->m_szOwnPhotoUrl : kBuiltInAddress;
        std::snprintf(user->m_szHeadUrl, sizeof user->m_szHeadUrl, "%s", std::string(address).c_str());
        user->m_iHeadIndex = m_iSelectIcon;
        behaviourLog("avatar_ change", m_iSelectIcon);
    }
    LobbyChatText::SendToChatUpdateUser();
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    ShowBox("Saved successfully!");
    if (eng::Node* lobby = GameSceneBase::m_pLobbyView)
        if (eng::Node* profile = lobby->getChildByName(kStandAloneProfile))
            profile->removeFromParent();
    BaseFunc::getInstance()->unBlockUI();
    if (m_savedCallback)
        m_savedCallback();
    CloseLayer(true);
}

void LobbyPersonAvatar::ShowBox(const std::string& text)
{
    if (QZMessageBox* box = QZMessageBox::getInstance())
        box->showMessage(MESSAGE_TYPE_ONE_BUTTON, text, GameSceneBase::m_pGameScene, QZMessageBox::Callback(),
                         QZMessageBox::Callback(), "TIP", "Cancel", "Confirm", QZMessageBox::kZOrder,
                         QZMessageBox::Callback(), "Custom Service");
}
