// The mailbox's selection and the content of the selected mail.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/events/EventCustom.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/activities/LobbyMailLayer.h"
#include "scene/VexaUserIcon.h"

namespace {
// A mail's content area is kTallContent high when it has no attachments and kShortContent high
// when the attachment strip needs the room below it.
constexpr int kCategory = 4;
constexpr int kMailRedPoint = 1103;
constexpr int kSearchForMail = 3;
constexpr int kHeadSize = 92;
constexpr int kPropNodeTag = 7301;
// 365 days of 86400 seconds plus one, so that a strict less-than in ShowStatus still accepts
// exactly one year.
constexpr int kOneYearAndASecond = 31536001;
constexpr float kContentWidth = 689;
constexpr float kTallContent = 417;
constexpr float kShortContent = 249;
constexpr const char* kHeadFrame = "images/lobby_mail/inbox_head_bk.png";
constexpr const char* kSystemHead = "images/lobby_common/head_kefu.jpg";
constexpr const char* kCollected = "images/lobby_mail/inbox_collected.png";
constexpr const char* kExpired = "images/lobby_mail/inbox_expired.png";
constexpr const char* kCoinPicture = "images/lobby_reward/reward_coin_02.png";
constexpr const char* kLotteryFrame = "common_icon_exchange2.png";
constexpr const char* kNullPicture = "images/null.png";

int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

// Measures a fixed-width field without reading past its width, so a field filled to the last byte
// needs no terminator.
std::size_t lengthOf(const char* text, std::size_t width) { return strnlen(text, width); }

void setText(eng::ui::Text* text, const std::string& value)
{
    if (text)
        text->setString(value);
}

// The model's mail of an id; null when it is gone.
LobbyMailInfo* modelMail(long long id)
{
    // Iterates by reference because callers edit the mail through the returned pointer; a copy
    // would lose the read mark.
    for (LobbyMailInfo& mail : UserInfoModel::getInstance()->m_vcMails)
        if (LobbyMail::IdOf(mail) == id)
            return &mail;
    return nullptr;
}
} // namespace

void LobbyMailLayer::CallbackClickItem(LobbyMailItem* item)
{
    // A click on the row already selected stops here, so it plays no sound and sends no second
    // log.
    if (!item || item == m_pSelectedItem)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (m_pSprEmpty)
        m_pSprEmpty->setVisible(false);
    if (m_pImgRight)
        m_pImgRight->setVisible(true);
    ScrollToRow(m_pListMail ? m_pListMail->getIndex(item) : -1);
    // Looks the mail up by id in the model and marks it there, so that the change is saved; a mail
    // that has left the model is still shown but not marked.
    if (!item->m_stMailInfo.bRead) {
        if (LobbyMailInfo* mail = modelMail(LobbyMail::IdOf(item->m_stMailInfo))) {
            mail->bRead = 1;
            // A mail whose first attachment field is empty has nothing to collect, so reading it
            // also sets the state that ShowStatus treats as collected.
            if (lengthOf(mail->szAttach[0], sizeof(mail->szAttach[0])) == 0)
                mail->iState = 1;
            UserInfoModel::getInstance()->SaveMailInfoToLocal(*mail);
        }
    }
    const int now = serverNow();
    // The log reports the mail being left, not the one just clicked, so the first selection sends
    // none. The old row is dereferenced here, so m_pSelectedItem must be cleared or replaced
    // before its row is destroyed.
    if (m_pSelectedItem) {
        m_pSelectedItem->SetSelected(false, now);
        const long long previous = LobbyMail::IdOf(m_pSelectedItem->m_stMailInfo);
        // Only the low 32 bits of the id are sent: 4294967301 goes out as 5.
        HttpMgr::getInstance()->SendBehaviourLog("mail_click", kCategory, 999,
                                                 static_cast<int>(static_cast<uint32_t>(previous)), 0, "", "", "",
                                                 "", "");
    }
    m_pSelectedItem = item;
    item->SetSelected(true, now);
    RefreshContent(item->m_stMailInfo);
    // Asked after the read mark above, since reading this mail may have been what cleared the last
    // reason for the red point.
    if (!UserInfoModel::getInstance()->IfShowMailRedPoint())
        HttpMgr::PostRedPoint(kMailRedPoint, false);
}

// Scrolls just far enough to show the whole row and leaves the list where it is when the row is
// already in view. A negative index, which the caller passes when there is no list, does nothing.
void LobbyMailLayer::ScrollToRow(long index)
{
    if (!m_pListMail || index < 0)
        return;
    // The sizes read below are current only once pending layout has been done.
    m_pListMail->doLayout();
    const float view = m_pListMail->getContentSize().height;
    const float inner = m_pListMail->getInnerContainerSize().height;
    const float top = kRowPitch * static_cast<float>(index);
    const float bottom = top + LobbyMailItem::kHeight;
    // Distance scrolled from the top of the list.
    float offset = inner - view + m_pListMail->getInnerContainerPosition().y;
    if (top < offset)
        offset = top;
    else if (bottom > offset + view)
        offset = bottom - view;
    // Turns the offset back into a y. In the same list, a row from 700 to 800 seen from offset 0
    // needs offset 200, which gives y = 200 - 1000 + 600 = -200.
    m_pListMail->setInnerContainerPosition(eng::Vec2(m_pListMail->getInnerContainerPosition().x, offset - inner + view));
}

void LobbyMailLayer::RefreshContent(const LobbyMailInfo& mail)
{
    if (m_pTxtTitle) {
        m_pTxtTitle->setString(mail.szTitle);
        BaseFunc::CutTTFWidth(m_pTxtTitle, 550);
    }
    setText(m_pTxtContent, mail.szContent);
    // The old head goes first, because a player's head arrives later through OnEventGetUserInfo
    // and the previous sender's would stay beside the new name until then.
    if (m_pNodeHead)
        m_pNodeHead->removeAllChildren();
    if (mail.iSenderKind != 0) {
        if (m_pTxtFrom) {
            m_pTxtFrom->setString(std::string("From:") + std::string(mail.szSenderName, lengthOf(mail.szSenderName, sizeof(mail.szSenderName))));
            BaseFunc::CutTTFWidth(m_pTxtFrom, 360);
        }
        HttpMgr::getInstance()->SearchUserInfoById(mail.iSenderID, kSearchForMail);
    } else {
        setText(m_pTxtFrom, "From:Kestrova");
        ShowSystemHead();
    }
    setText(m_pTxtTime, BaseFunc::FormatTimeStamp(mail.iSendTime, 0));
    LayoutContent(mail);
    if (!LobbyMail::HasAttachment(mail)) {
        setText(m_pTxtLeftTime, "");
        if (m_pImgProp)
            m_pImgProp->setVisible(false);
        return;
    }
    if (m_pImgProp)
        m_pImgProp->setVisible(true);
    ShowAttachments(mail);
    ShowStatus(mail, serverNow());
}

void LobbyMailLayer::ShowSystemHead()
{
    if (!m_pNodeHead)
        return;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->setName("senderHead");
    icon->SetDefaultFrame(kHeadFrame, 0);
    icon->initUserIcon(0, "", 0, eng::Size(kHeadSize, kHeadSize), 0, 0);
    icon->DrawSpecialHead(kSystemHead);
    m_pNodeHead->addChild(icon);
}

void LobbyMailLayer::LayoutContent(const LobbyMailInfo& mail)
{
    if (!m_pSvContent)
        return;
    // The same attachment test decides in RefreshContent whether the strip is shown, so the two
    // must stay in step.
    const float height = LobbyMail::HasAttachment(mail) ? kShortContent : kTallContent;
    m_pSvContent->setContentSize(eng::Size(kContentWidth, height));
    m_pSvContent->jumpToTop();
    // A throwaway label with a fixed width and a height of 0 grows to fit the wrapped text. The
    // result fits m_pTxtContent only while both use the same font, size and width.
    eng::Label* measure = eng::Label::createWithSystemFont(mail.szContent, "arial", 28, eng::Size(kContentWidth, 0));
    const float textHeight = measure ? measure->getContentSize().height : 0;
    // Never smaller than the visible area. With attachments, a text 300 high gives 300, while one
    // 100 high gives 249.
    const float inner = std::max(height, textHeight);
    m_pSvContent->setInnerContainerSize(eng::Size(kContentWidth, inner));
    // Repeated because the resize above moves where the top is.
    m_pSvContent->jumpToTop();
    if (m_pTxtContent) {
        // Anchored by its top left corner at the top of the inner area, so short text starts at
        // the top and not at the bottom.
        m_pTxtContent->setAnchorPoint(eng::Vec2(0, 1));
        m_pTxtContent->setPosition(eng::Vec2(0, inner));
    }
}

void LobbyMailLayer::ShowAttachments(const LobbyMailInfo& mail)
{
    for (int i = 0; i < 4; ++i) {
        if (!m_pNodeProp[i])
            continue;
        // One byte longer than the field and zero-filled, so the copy ends in a terminator even
        // when the field is full.
        char text[sizeof(mail.szAttach[i]) + 1] = {};
        std::memcpy(text, mail.szAttach[i], sizeof(mail.szAttach[i]));
        ShowAttachment(m_pNodeProp[i], text);
    }
}

// Shows one "type#amount" entry: "2#1500" is type 2 with amount 1500. An entry without '#' shows
// amount 0.
void LobbyMailLayer::ShowAttachment(eng::Node* node, const char* text)
{
    // The shortest full entry, such as "1#5", has three characters, so anything shorter counts as
    // an empty slot.
    if (std::strlen(text) < 3) {
        node->setVisible(false);
        return;
    }
    node->setVisible(true);
    const long long kind = std::strtoll(text, nullptr, 10);
    // Clamped before narrowing, so "99999999999#1" becomes type 2147483647 and does not wrap round
    // to some other type.
    const int type = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, kind)));
    const char* hash = std::strchr(text, '#');
    const long long amount = hash ? std::strtoll(hash + 1, nullptr, 10) : 0;
    auto* icon = dynamic_cast<eng::Sprite*>(node->getChildByName("sprIcon"));
    if (icon) {
        // The slot nodes are reused from mail to mail; without this a prop from the last mail
        // would stay on top of the new picture.
        icon->removeChildByTag(kPropNodeTag);
        if (type == 2) {
            icon->setSpriteFrame(kLotteryFrame);
            icon->setScale(0.4f);
            icon->setPositionX(59);
        } else if (type == 1) {
            icon->setTexture(kCoinPicture);
            icon->setScale(0.28f);
            icon->setPositionX(59);
        } else {
            // Any other type is a prop id. The sprite itself goes blank and returns to scale 1, so
            // that the prop hung under it is sized by its own scale alone.
            icon->setTexture(kNullPicture);
            icon->setScale(1);
            icon->setPositionX(53);
            if (eng::Node* prop = BaseFunc::GetPropItemByID(type)) {
                const bool card = GameConfModel::getInstance()->GetPropInfoByID(type).prop_type == 3;
                prop->setScale(card ? 0.37f : 0.6f);
                prop->setTag(kPropNodeTag);
                icon->addChild(prop);
            }
        }
    }
    if (auto* number = dynamic_cast<eng::ui::Text*>(node->getChildByName("txtNum")))
        number->setString(BaseFunc::GetMoneyString(amount, 0, false, ','));
}

void LobbyMailLayer::ShowStatus(const LobbyMailInfo& mail, int now)
{
    const bool collected = mail.iState == 1;
    const bool expired = LobbyMail::IsExpired(mail, now);
    if (collected || expired) {
        setText(m_pTxtLeftTime, "");
        if (m_pSprCollected) {
            m_pSprCollected->setVisible(true);
            // Collected wins over expired, so a mail collected before its time ran out keeps the
            // collected stamp.
            m_pSprCollected->setTexture(collected ? kCollected : kExpired);
        }
        if (m_pBtnCollect)
            m_pBtnCollect->setVisible(false);
        return;
    }
    // Subtracted in 64 bits; the narrowing below is harmless since the value is then under
    // kOneYearAndASecond. A time left of 31536000 shows a countdown, 31536001 shows none.
    const long long left = static_cast<long long>(mail.iExpireTime) - now;
    if (mail.iExpireTime > 0 && left < kOneYearAndASecond)
        setText(m_pTxtLeftTime, "Expires in " + BaseFunc::SecondsToTimeString4(static_cast<int>(left)));
    else
        setText(m_pTxtLeftTime, "");
    if (m_pSprCollected)
        m_pSprCollected->setVisible(false);
    if (m_pBtnCollect)
        m_pBtnCollect->setVisible(true);
}

void LobbyMailLayer::OnEventGetUserInfo(eng::EventCustom* event)
{
    auto* found = event ? static_cast<const LobbySendMoneyGoldInfo*>(event->getUserData()) : nullptr;
    if (!found || !m_pSelectedItem || !m_pNodeHead)
        return;
    // The answer may arrive after another mail was chosen, so it is used only if it matches the
    // sender of the mail now selected. A system mail keeps its own head.
    if (m_pSelectedItem->m_stMailInfo.iSenderKind == 0 || m_pSelectedItem->m_stMailInfo.iSenderID != found->iUserID)
        return;
    m_pNodeHead->removeAllChildren();
    char head[sizeof(found->szHeadUrl) + 1] = {};
    std::memcpy(head, found->szHeadUrl, sizeof(found->szHeadUrl));
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->setName("senderHead");
    icon->SetDefaultFrame(kHeadFrame, 0);
    icon->initUserIcon(found->iUserID, head, found->iHeadIndex, eng::Size(kHeadSize, kHeadSize), found->iVipLevel,
                       found->iFramePropID);
    m_pNodeHead->addChild(icon);
}
