/*
 * Holds the rules that sort mails and decide about their expiry and red dot, and the list row that
 * draws one mail. The rules take the time as an argument, so a caller can judge a whole list
 * against one clock reading. A row builds its nodes once, on whichever comes first of entering the
 * scene, receiving a mail or being selected. From then on SetInfo draws the mail and SetSelected
 * switches the look. Selecting also marks the row's own copy as read; the user model's record is
 * not touched here.
 */
#include "lobby/activities/LobbyMailItem.h"

#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "scene/QZ_CommonRedPoint.h"

namespace {
constexpr int kSystemSender = 0;
// The four bases lie 300,000,000 apart, so the groups stay separate while a send time is closer to
// now than that. An unread system mail sent 1,000 ago gets 2,099,999,000, still above any unread
// player mail, whose key is at most 1,800,000,000.
constexpr int kSystemBase = 2100000000;
constexpr int kPlayerBase = 1800000000;
constexpr int kOpenBase = 1500000000;
constexpr int kExpiredBase = 1200000000;
constexpr const char* kBgSelected = "images/lobby_mail/inbox_text_bg01.png";
constexpr const char* kBgNormal = "images/lobby_mail/inbox_text_bg02.png";
constexpr const char* kIconUnopened = "images/lobby_mail/inbox_icon01.png";
constexpr const char* kIconOpened = "images/lobby_mail/inbox_icon02.png";
constexpr const char* kIconSelected = "images/lobby_mail/inbox_icon03.png";
constexpr const char* kGiftSelected = "images/lobby_mail/inbox_gift01.png";
constexpr const char* kGiftNormal = "images/lobby_mail/inbox_gift02.png";
const eng::Color3B kTimeColour(199, 153, 255);
const eng::Color3B kSelectedColour(160, 72, 24);

// Looks at the first attachment slot alone. The bounded length keeps the read inside the field
// even when no terminator fits in it.
std::size_t attachmentLength(const LobbyMailInfo& mail) { return strnlen(mail.szAttach[0], sizeof(mail.szAttach[0])); }

// The key inside a state: the group's base less the distance of the send time from now.
long long orderKey(const LobbyMailInfo& mail, int now)
{
    long long base = 0;
    if (mail.bRead)
        base = LobbyMail::ExpiryPassed(mail, now) ? kExpiredBase : kOpenBase;
    else
        base = mail.iSenderKind == kSystemSender ? kSystemBase : kPlayerBase;
    // Widened before subtracting so the difference cannot overflow an int. Send times of 1000 and
    // 1600 with now at 1300 both give a distance of 300 and so tie on this part.
    const long long distance = static_cast<long long>(mail.iSendTime) - now;
    return base - (distance < 0 ? -distance : distance);
}

eng::Sprite* spriteOf(eng::Node* root, const char* name)
{
    // Gives null for a missing root, a missing child or a child of another type, so the callers
    // test the pointer before using it.
    return root ? dynamic_cast<eng::Sprite*>(root->getChildByName(name)) : nullptr;
}
} // namespace

namespace LobbyMail {
// Texts of up to two characters count as no attachment; three is the shortest that does.
bool HasAttachment(const LobbyMailInfo& mail) { return attachmentLength(mail) > 2; }

bool IsExpired(const LobbyMailInfo& mail, int now) { return mail.iExpireTime > 0 && now >= mail.iExpireTime; }

bool IsPastCollecting(const LobbyMailInfo& mail, int now)
{
    // The expiry tests differ at the edges and cannot be swapped. With an expiry of 1000 and now
    // at 1000, IsExpired is true while this and ExpiryPassed are false, so the mail can still be
    // collected in that second and not at 1001.
    return mail.iExpireTime == 0 || mail.iExpireTime < now;
}

bool ExpiryPassed(const LobbyMailInfo& mail, int now) { return now > mail.iExpireTime; }

bool NeedsRedPoint(const LobbyMailInfo& mail, int now)
{
    if (!mail.bRead)
        return true;
    // Strictly before the expiry: an expiry of 1000 keeps the dot at 999 and loses it at 1000. An
    // expiry of 0 gives a read mail no dot.
    return mail.iState == 0 && HasAttachment(mail) && now < mail.iExpireTime;
}

long long IdOf(const LobbyMailInfo& mail) { return UserInfoModel::ParseMailID(mail.szMailID, sizeof(mail.szMailID)); }

bool SortUserMailInfo(const LobbyMailInfo& a, const LobbyMailInfo& b, int now)
{
    // State outranks everything else, so a mail with state 0 comes before one with state 1 however
    // old it is.
    if (a.iState != b.iState)
        return a.iState < b.iState;
    const long long keyA = orderKey(a, now);
    const long long keyB = orderKey(b, now);
    if (keyA != keyB)
        return keyA > keyB;
    // The larger id wins a tie. Two equal ids give false both ways, as std::sort requires of its
    // comparison.
    return IdOf(a) > IdOf(b);
}
} // namespace LobbyMail

LobbyMailItem* LobbyMailItem::create()
{
    auto* item = new LobbyMailItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->setContentSize(eng::Size(kWidth, kHeight));
    item->setTouchEnabled(false);
    item->setCascadeOpacityEnabled(true);
    // From here the autorelease pool owns the row, so the caller has to add it to a parent, or
    // retain it, before the pool drains.
    item->autorelease();
    return item;
}

void LobbyMailItem::onEnter()
{
    eng::ui::Layout::onEnter();
    Build();
}

void LobbyMailItem::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    if (eng::Files::getInstance()->isFileExist(kLayout))
        m_pRoot = eng::LayoutLoader::createNode(kLayout);
    // Without a layout the row still gets its labels, but its sprites stay null and it has no
    // button to tap.
    if (!m_pRoot)
        m_pRoot = eng::Node::create();
    m_pRoot->setName("rootNode");
    m_pRoot->setCascadeOpacityEnabled(true);
    m_pRoot->setPosition(kWidth / 2, kHeight / 2);
    addChild(m_pRoot);
    m_pBackground = spriteOf(m_pRoot, "sprBG");
    m_pIcon = spriteOf(m_pRoot, "sprIcon");
    m_pAttachment = spriteOf(m_pRoot, "sprAttachment");
    // The labels are made in code and not looked up, so after Build they exist and are used
    // without a null check.
    m_pTitle = eng::Label::createWithSystemFont("", "Arial", 28);
    m_pTitle->setName("labelTitle");
    m_pTitle->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pTitle->setPosition(-55, 24.5f);
    m_pRoot->addChild(m_pTitle);
    m_pTime = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pTime->setName("labelTime");
    m_pTime->setColor(kTimeColour);
    m_pTime->setPosition(-53, -14);
    m_pRoot->addChild(m_pTime);
    if (auto* click = dynamic_cast<eng::ui::Button*>(m_pRoot->getChildByName("btnClick"))) {
        // Lets a touch on the row reach the list behind it as well, so a drag that starts on a row
        // can still scroll.
        click->setSwallowTouches(false);
        click->addClickEventListener([this](eng::Ref* sender) { OnClickItem(sender); });
    }
    // On a first SetInfo this draws the mail and SetInfo then draws it again with the same values;
    // that is harmless because ShowRedPoint never adds a second dot.
    if (m_bHasInfo)
        ApplyInfo(m_iInfoTime);
}

void LobbyMailItem::OnClickItem(eng::Ref*)
{
    if (m_clickCallback)
        m_clickCallback(this);
}

void LobbyMailItem::SetInfo(const LobbyMailInfo& mail, int now)
{
    m_stMailInfo = mail;
    m_bHasInfo = true;
    m_iInfoTime = now;
    Build();
    ApplyInfo(now);
}

void LobbyMailItem::ApplyInfo(int now)
{
    m_pTitle->setString(m_stMailInfo.szTitle);
    BaseFunc::CutTTFWidth(m_pTitle, 195);
    m_pTime->setString(BaseFunc::FormatTimeStamp(m_stMailInfo.iSendTime, 0));
    if (m_pAttachment)
        m_pAttachment->setVisible(LobbyMail::HasAttachment(m_stMailInfo));
    if (m_stMailInfo.bRead)
        SetPicture(m_pIcon, kIconOpened);
    // This step can add the dot but not remove it; removal is left to SetSelected and to a
    // successful collect.
    if (LobbyMail::NeedsRedPoint(m_stMailInfo, now))
        ShowRedPoint(true);
    setOpacity(m_stMailInfo.iState == 1 ? 120 : 255);
}

void LobbyMailItem::ShowRedPoint(bool show)
{
    // The pointer doubles as the shown flag, so repeated calls change nothing, and it has to be
    // cleared once the dot has left the row.
    if (show && !m_pRedPoint) {
        m_pRedPoint = QZ_CommonRedPoint::create(-1, true);
        m_pRedPoint->setName("redPoint");
        m_pRedPoint->setPosition(150, 30);
        addChild(m_pRedPoint);
    } else if (!show && m_pRedPoint) {
        m_pRedPoint->removeFromParent();
        m_pRedPoint = nullptr;
    }
}

void LobbyMailItem::SetSelected(bool selected, int now)
{
    Build();
    if (!selected) {
        m_pTitle->setColor(eng::Color3B::WHITE);
        m_pTime->setColor(kTimeColour);
        SetPicture(m_pBackground, kBgNormal);
        // Either a state other than 0 or the read mark is enough for the opened icon.
        SetPicture(m_pIcon, m_stMailInfo.iState != 0 || m_stMailInfo.bRead ? kIconOpened : kIconUnopened);
        SetPicture(m_pAttachment, kGiftNormal);
        setOpacity(m_stMailInfo.iState == 1 ? 120 : 255);
        return;
    }
    m_pTitle->setColor(kSelectedColour);
    m_pTime->setColor(kSelectedColour);
    if (!m_stMailInfo.bRead) {
        m_stMailInfo.bRead = 1;
        // A mail with nothing attached is finished by being read, so it goes straight to state 1.
        // One with an attachment keeps state 0, and its dot stays until it is collected, unless
        // its expiry has already been reached.
        if (attachmentLength(m_stMailInfo) == 0) {
            m_stMailInfo.iState = 1;
            ShowRedPoint(false);
        } else if (now >= m_stMailInfo.iExpireTime) {
            ShowRedPoint(false);
        }
    }
    SetPicture(m_pBackground, kBgSelected);
    SetPicture(m_pIcon, kIconSelected);
    SetPicture(m_pAttachment, kGiftSelected);
    // A finished mail is shown at full strength while selected; deselecting brings back the dimmed
    // 120.
    setOpacity(255);
}

void LobbyMailItem::SetPicture(eng::Sprite* sprite, const char* file)
{
    if (sprite)
        sprite->setTexture(file);
}
