/*
 * Draws one chat row: a bubble with text or an animated emote, the time, and the sender's avatar,
 * badge, gender and name. Building waits for the first onEnter and runs once; the bubble comes
 * first because it settles m_fHeight, which then places the content, and the head follows. Rows of
 * the user's own messages take their decoration and profile from UserInfoModel and are laid out
 * from the right, others use the message and start from the left. RefreshHeadInfo later rebuilds
 * the head part alone.
 */
#include "lobby/social/Lobby_ChatSliderItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "framework/BaseFunc.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kOwnBubble = "lobby_chat_bubble_R.png";
constexpr const char* kOtherBubble = "lobby_chat_bubble_L.png";
constexpr const char* kFont = "arial";
constexpr float kFontSize = 24;
constexpr float kTimeFontSize = 16;
constexpr float kAvatarSize = 76;
constexpr float kNameY = -24;
const eng::Color3B kDefaultTextColor(31, 30, 98);
const eng::Color3B kTimeColor(175, 167, 216);
const eng::Color3B kVipNameColor(225, 132, 0);
const eng::Color3B kNameColor(95, 110, 151);
const eng::Size kEmoteHolderSize(128, 100);

// The position is the emote number that setChatSliderItem gets from the face id, so the order must
// not change.
const char* const kEmoteNames[Lobby_ChatSliderItem::kEmoteCount] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello",
    "eff_spine_a_ex_angry", "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock",
    "eff_spine_a_ex_time"};

// The widest line the rich text laid out (its own width is the wrapping width).
float usedWidth(eng::ui::RichText* text)
{
    // Takes the rightmost edge of all runs: runs ending at 80 and 120 give 120. Without this, a
    // short text would get a bubble as wide as the wrapping width.
    float width = 0;
    for (const eng::ui::RichText::Run& run : text->getRuns())
        width = std::max(width, run.rect.origin.x + run.rect.size.width);
    return std::min(width, text->getContentSize().width);
}

float textWidth(const std::string& text, float fontSize, const std::string& fontName)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, fontName, fontSize);
    // A missing label measures 0, so CutStringLabel would then never break the line.
    return label ? label->getContentSize().width : 0;
}

// Bytes of the UTF-8 character led by `lead`: up to 0xC0 one, up to 0xE0 two, above three.
std::size_t charLength(unsigned char lead)
{
    if (lead <= 0xC0)
        return 1;
    return lead <= 0xE0 ? 2 : 3;
}
} // namespace

Lobby_ChatSliderItem::Lobby_ChatSliderItem(const eng::Size& size, const CM_ChatMsgInfo& message, int kind)
    : m_message(message), m_fWidth(size.width), m_fHeight(size.height), m_iKind(kind)
{
}

// Returns null if init fails. Nothing is drawn yet, and the height given here may still change, so
// the final height is known only after the row has entered the scene.
Lobby_ChatSliderItem* Lobby_ChatSliderItem::create(const eng::Size& size, const CM_ChatMsgInfo& message, int kind)
{
    auto* item = new Lobby_ChatSliderItem(size, message, kind);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void Lobby_ChatSliderItem::onEnter()
{
    eng::ui::Widget::onEnter();
    // A row can enter the scene repeatedly. Building again would duplicate its children and add to
    // the height once more.
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    // System messages get no content, so m_pContent stays unset for them and RefreshHeadInfo does
    // nothing.
    if (m_message.iType != CM_ChatMsgInfo::kSystemKind)
        setChatSliderItem();
}

void Lobby_ChatSliderItem::setChatSliderItem()
{
    m_pContentHolder = eng::Node::create();
    // A face id of 0 or more marks an emote, and its last two digits choose it: 203 gives 3, the
    // fourth name in the table. Negative ids mean text.
    if (m_message.iFaceID >= 0)
        CreateSpineFaceNode(m_message.iFaceID % 100);
    else
        CreateLabelNode(m_message.strContent);

    // The row's own point stands at its middle, half its height up; the content's origin is the
    // row's top-left corner.
    m_pContent = eng::ui::Widget::create();
    m_pContent->setName(kContentName);
    m_pContent->setContentSize(eng::Size(m_fWidth, m_fHeight));
    m_pContent->setAnchorPoint(eng::Vec2(0, 0));
    // Uses the height just settled by the bubble. A row 600 wide and 120 high puts the content at
    // (-300, 60), so children use x from 0 to the right and negative y downwards.
    m_pContent->setPosition(eng::Vec2(-m_fWidth / 2, m_fHeight / 2));
    m_pContent->addChild(m_pContentHolder);
    addChild(m_pContent);
    CreateHeadNode(m_pContent);
}

// The user's own rows follow what is equipped now, not what was worn when the message was sent.
Lobby_ChatSliderItem::Decoration Lobby_ChatSliderItem::ShownDecoration() const
{
    if (!IsOwn())
        return {m_message.iBubbleID, m_message.iVipLevel};
    const UserInfoModel* user = UserInfoModel::getInstance();
    return {user->m_iEquippedBubble, user->m_iVipLevel};
}

// A bubble id wins over the VIP level, and the level over the plain picture for the row's side: id
// 502 with level 3 gives Chat_bubble_502.png, level 3 alone gives Chat_bubble_Vip03.png. Also sets
// m_textColor, so it has to run before the text is created.
eng::Scale9Sprite* Lobby_ChatSliderItem::MakeBubble(const Decoration& decoration)
{
    char picture[64];
    eng::Rect insets(16, 30, 1, 1);
    m_textColor = kDefaultTextColor;
    if (decoration.bubbleId >= 1) {
        std::snprintf(picture, sizeof(picture), "Chat_bubble_%d.png", decoration.bubbleId);
        insets = decoration.bubbleId == 502 ? eng::Rect(27, 36, 1, 1) : eng::Rect(27, 27, 1, 1);
        const eng::Color4B color = GameConfModel::getInstance()->GetPropInfoByID(decoration.bubbleId).text_color;
        m_textColor = eng::Color3B(color.r, color.g, color.b);
    } else if (decoration.vipLevel >= 1) {
        std::snprintf(picture, sizeof(picture), "Chat_bubble_Vip0%d.png", decoration.vipLevel);
        insets = eng::Rect(27, 27, 1, 1);
        m_textColor = eng::Color3B::WHITE;
    } else {
        std::snprintf(picture, sizeof(picture), "%s", IsOwn() ? kOwnBubble : kOtherBubble);
    }
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName(picture, insets);
    // If the picture is missing, an empty sprite takes its place so that the layout still has a
    // node to size and to hang the text and time on.
    if (!bubble) {
        bubble = eng::Scale9Sprite::create();
        bubble->setCapInsets(insets);
    }
    bubble->setName("bubble");
    return bubble;
}

eng::Label* Lobby_ChatSliderItem::MakeTimeLabel() const
{
    eng::Label* label = eng::Label::createWithSystemFont(TimeText(m_message.iTime), kFont, kTimeFontSize);
    label->setName("txtTime");
    label->setTextColor(eng::Color4B(kTimeColor.r, kTimeColor.g, kTimeColor.b, 255));
    return label;
}

void Lobby_ChatSliderItem::CreateLabelNode(const std::string& content)
{
    const Decoration decoration = ShownDecoration();
    m_pBubble = MakeBubble(decoration);
    const bool own = IsOwn();
    m_pBubble->setAnchorPoint(own ? eng::Vec2(1, 1) : eng::Vec2(0, 1));

    m_pText = BaseFunc::createRichText(content, kFontSize, kFont, m_textColor, kWrapWidth);
    m_pText->setName("txtContent");
    // The lines must be laid out before their width and height are read below.
    m_pText->formatText();
    const eng::Size text(usedWidth(m_pText), m_pText->getContentSize().height);

    // For an own row, the message's values count here as well as the equipped ones, so either is
    // enough for the wider margins.
    const bool decorated = decoration.vipLevel > 0 || decoration.bubbleId > 0 || m_message.iVipLevel > 0 ||
                           m_message.iBubbleID >= 1;
    const float marginY = decorated ? 36 : 16;
    const float marginX = decorated ? 25 : 15;
    const eng::Size picture = m_pBubble->getOriginalSize();
    // A plain text of 100 by 30 gives 100 + 2 * 15 + 8 = 138 by 30 + 16 = 46, unless the picture
    // is larger. Going below the picture's own size would squeeze its borders.
    const eng::Size bubble(std::max(text.width + 2 * marginX + 8, picture.width + 8),
                           std::max(text.height + marginY, picture.height));
    m_pBubble->setPreferredSize(bubble);
    // The height passed to the constructor is the minimum, and the 10 comes on top of either
    // value.
    m_fHeight = std::max(kNameHeight + bubble.height, m_fHeight) + 10;

    m_pTimeLabel = MakeTimeLabel();
    m_pBubble->addChild(m_pTimeLabel);
    // For the text of 30 in a bubble of 46 this gives 15 + 23 = 38, which is 8 below the bubble's
    // top edge.
    const float textY = text.height / 2 + bubble.height / 2;
    if (own) {
        m_pBubble->setPosition(m_fWidth - kHeadWidth, -kNameHeight);
        m_pText->setPosition(marginX, textY);
        m_pTimeLabel->setAnchorPoint(eng::Vec2(1, 0));
        // The time stands outside the bubble, on the side facing the middle of the row: left of an
        // own bubble here, right of another's below.
        m_pTimeLabel->setPosition(-4, 2);
    } else {
        m_pBubble->setPosition(kHeadWidth, -kNameHeight);
        m_pText->setPosition(marginX + 5, textY);
        m_pTimeLabel->setAnchorPoint(eng::Vec2(0, 0));
        m_pTimeLabel->setPosition(bubble.width + 10, 2);
    }
    m_pBubble->addChild(m_pText);
    m_pContentHolder->addChild(m_pBubble);
    BaseFunc::AddChatBubbleCorner(m_pBubble, decoration.bubbleId, decoration.vipLevel, own);
}

void Lobby_ChatSliderItem::CreateSpineFaceNode(int face)
{
    const Decoration decoration = ShownDecoration();
    const bool own = IsOwn();
    const bool decorated = decoration.bubbleId >= 1 || decoration.vipLevel >= 1;
    eng::Node* holder = eng::Node::create();
    holder->setName("nodeEmote");
    m_pBubble = MakeBubble(decoration);
    m_pBubble->setPreferredSize(kEmoteHolderSize);
    if (own) {
        m_pBubble->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pBubble->setPosition(decorated ? -10 : 0, 0);
    } else {
        m_pBubble->setAnchorPoint(eng::Vec2(0, 1));
        m_pBubble->setPosition(-52, 54);
    }
    holder->addChild(m_pBubble);

    // An unknown number, such as 12, or a skeleton that fails to load leaves the bubble without an
    // emote; the row is still built.
    if (const char* name = EmoteName(face)) {
        const std::string base = std::string("spine/") + name;
        auto* emote = SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas");
        if (emote) {
            emote->setName(name);
            emote->setScale(0.7f);
            const std::vector<std::string> animations = QZSpineCache::getSpineAniName(emote);
            // Plays the first animation in the file in a loop, whatever its name; a skeleton
            // without one stays still.
            if (!animations.empty())
                emote->setAnimation(0, animations.front(), true);
            emote->setPositionX(own ? (decorated ? -10 : 0) : 10);
            holder->addChild(emote);
            m_pEmote = emote;
        }
    }

    m_pTimeLabel = MakeTimeLabel();
    m_pTimeLabel->setAnchorPoint(own ? eng::Vec2(1, 0) : eng::Vec2(0, 0));
    m_pTimeLabel->setPosition(own ? -10 : 138, 2);
    m_pBubble->addChild(m_pTimeLabel);

    holder->setPosition(own ? m_fWidth - 169 : 169, -97);
    BaseFunc::AddChatBubbleCorner(m_pBubble, decoration.bubbleId, decoration.vipLevel, own);
    m_pContentHolder->addChild(holder);
    // Emote rows have a fixed height, and the one passed to the constructor is replaced.
    m_fHeight = kEmoteHeight;
}

void Lobby_ChatSliderItem::CreateHeadNode(eng::ui::Widget* content)
{
    if (!content)
        return;
    const UserInfoModel* user = UserInfoModel::getInstance();
    const bool own = IsOwn();
    const eng::Vec2 centre(own ? m_fWidth - 57 : 57, -46);
    m_pHead = VexaUserIcon::create();
    if (own) {
        // Written into the stored message, so that AddNameRow and the click callbacks see the
        // present sex and name.
        m_message.iSex = user->m_iSex;
        m_message.strNickName = std::string(user->m_szNickName, strnlen(user->m_szNickName, sizeof(user->m_szNickName)));
        m_pHead->initUserIcon(m_message.iUserID, user->m_szHeadUrl, user->m_iHeadIndex,
                              eng::Size(kAvatarSize, kAvatarSize), user->m_iVipLevel, user->m_iEquippedFrame);
    } else {
        m_pHead->initUserIcon(m_message.iUserID, m_message.strHeadUrl.c_str(), m_message.iHeadType,
                              eng::Size(kAvatarSize, kAvatarSize), m_message.iVipLevel, m_message.iFrameID);
    }
    m_pHead->setTag(kAvatarTag);
    m_pHead->setPosition(centre);
    content->addChild(m_pHead);

    // An empty picture stretched over the avatar takes the clicks. Turning off the adaptation to
    // the picture lets the size set here hold.
    auto* button = eng::ui::Button::create("images/null.png");
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(eng::Size(kAvatarSize, kAvatarSize));
    button->setName("btnHead");
    button->setTag(kAvatarButtonTag);
    button->setPosition(centre);
    button->addClickEventListener([this](eng::Ref* sender) { OnBtnCallBackUserInfo(sender); });
    content->addChild(button);
    AddNameRow(content);
}

void Lobby_ChatSliderItem::AddNameRow(eng::ui::Widget* content)
{
    const bool own = IsOwn();
    const int vipLevel = own ? UserInfoModel::getInstance()->m_iVipLevel : m_message.iVipLevel;
    // Others run left to right: with a badge at 132 the gender stands at 167 and the name starts
    // at 187, without one at 132 and 152. Own rows run right to left: at a width of 600 the gender
    // stands at 478 and the name ends at 458.
    float x = own ? m_fWidth - 122 : 132;
    eng::Sprite* badge = nullptr;
    if (vipLevel >= 1) {
        badge = eng::Sprite::createWithSpriteFrameName(BaseFunc::GetVipIconName(vipLevel));
        if (badge) {
            badge->setName("sprVip");
            badge->setScale(0.12f);
            badge->setPosition(x, kNameY);
            content->addChild(badge);
        }
        if (!own)
            x += 35;
    }
    const char* gender = m_message.iSex != 0 ? "lobby_chat_female.png" : "lobby_chat_male.png";
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(gender)) {
        icon->setName("sprGender");
        icon->setPosition(x, kNameY);
        content->addChild(icon);
    }

    eng::Label* name = eng::Label::createWithSystemFont(m_message.strNickName, "Arial", 22);
    BaseFunc::CutTTFWidth(name, 200);
    name->setTag(kNameTag);
    name->setName("txtName");
    const eng::Color3B& color = m_message.iVipLevel != 0 ? kVipNameColor : kNameColor;
    name->setTextColor(eng::Color4B(color.r, color.g, color.b, 255));
    name->setAnchorPoint(own ? eng::Vec2(1, 0.5f) : eng::Vec2(0, 0.5f));
    name->setPosition(own ? x - 20 : x + 20, kNameY);
    content->addChild(name);
    // The badge of an own row stands left of the name, so its place is known only once the name is
    // cut and measured: a name 100 wide ending at 458 puts it at 333.
    if (own && badge)
        badge->setPosition(name->getPositionX() - (name->getContentSize().width + 25), kNameY);
}

void Lobby_ChatSliderItem::OnBtnCallBackUserInfo(eng::Ref*)
{
    if (!m_userInfoCallback || !m_pHead)
        return;
    // The head's position is relative to its parent, so the parent has to convert it.
    const eng::Vec2 world = m_pHead->getParent()->convertToWorldSpace(m_pHead->getPosition());
    m_userInfoCallback(m_message, world + eng::Vec2(-80, -100));
}

// Rebuilds the head part from the present data; the bubble and the row height stay as they are.
// Before the row is built there is nothing to replace.
void Lobby_ChatSliderItem::RefreshHeadInfo()
{
    if (!m_pContent)
        return;
    // The avatar, its button and the name are found by tag, so their tags must stay within these
    // 20 or a refresh would leave the old nodes behind. The inner loop repeats because each lookup
    // returns a single child.
    for (int tag = kAvatarTag; tag < kAvatarTag + 20; ++tag)
        while (eng::Node* child = m_pContent->getChildByTag(tag))
            child->removeFromParent();
    // The node has just been removed, so the pointer must not be used until CreateHeadNode sets it
    // again.
    m_pHead = nullptr;
    // The gender icon and the badge carry no tag and are found by name.
    if (eng::Node* gender = m_pContent->getChildByName("sprGender"))
        gender->removeFromParent();
    if (eng::Node* badge = m_pContent->getChildByName("sprVip"))
        badge->removeFromParent();
    CreateHeadNode(m_pContent);
}

void Lobby_ChatSliderItem::OnBtnCallBackPropInfo(eng::Ref*)
{
    if (m_propInfoCallback)
        m_propInfoCallback(m_message, convertToWorldSpace(eng::Vec2::ZERO) + eng::Vec2(30, -18));
}

// Splits the text into lines without cutting through a character. The character that crosses
// maxWidth stays on its line, so a line can be wider than the limit by that one character. An
// empty text gives no lines.
void Lobby_ChatSliderItem::CutStringLabel(std::vector<std::string>& out, const std::string& text, float maxWidth,
                                          float fontSize, const std::string& fontName)
{
    out.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        // Limited to the bytes left, for a text that ends in the middle of a character.
        const std::size_t length = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        line += text.substr(i, length);
        i += length;
        if (textWidth(line, fontSize, fontName) > maxWidth) {
            out.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        out.push_back(line);
}

// Twelve-hour time from the local clock: 00:05 gives 00:05am, 12:30 gives 12:30pm and 13:07 gives
// 01:07pm. Noon has its own case because subtracting 12 would show it as 00.
std::string Lobby_ChatSliderItem::TimeText(int seconds)
{
    const std::tm local = eng::Clock::getInstance().localTime(static_cast<std::time_t>(seconds));
    char text[32];
    if (local.tm_hour < 12)
        std::snprintf(text, sizeof(text), "%02d:%02dam", local.tm_hour, local.tm_min);
    else if (local.tm_hour == 12)
        std::snprintf(text, sizeof(text), "12:%02dpm", local.tm_min);
    else
        std::snprintf(text, sizeof(text), "%02d:%02dpm", local.tm_hour - 12, local.tm_min);
    return text;
}

// Null for a number outside the table, which the caller takes as no emote to show.
const char* Lobby_ChatSliderItem::EmoteName(int index)
{
    return index >= 0 && index < kEmoteCount ? kEmoteNames[index] : nullptr;
}
