/*
 * Presents a received reward, either one coin amount or a row of items, with burst animations and
 * a title, text and buttons chosen by the reward kind. Show fills a new layer before adding it to
 * the parent, because onEnter picks the coin or item display from that data. onEnter then finds
 * the layout nodes, and ApplyKind decides which are visible and how the window may be closed. The
 * collect button, backdrop, Confirm button and auto-close timer all end in onBtnCloseClick, while
 * Use has its own handler; m_bClosed is shared by both, so the window closes once.
 */
#include "lobby/activities/LobbyGetRewardLayer.h"

#include <cstdio>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr const char* kUnknownIcon = "images/lobby_main/icon_unknown.png";
constexpr const char* kFirstCoin = "images/lobby_reward/reward_coin_01.png";
constexpr const char* kAwardText = "Congratulations on receiving the award";
constexpr const char* kReliefText = "This Bankroll Support helps you bounce back!";
constexpr const char* kStarSkeleton = "lobby/eff_spine_a_Universal_star.skel";
constexpr const char* kStarAtlas = "lobby/eff_spine_a_Universal_star.atlas";
// Length of one frame at 30 frames per second, used to express the star delays in frames.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kRedPointNewCard = 1106;

// Star places on a coin pile, inside its picture; piles 1 to 5 use the first five.
const eng::Vec2 kStarOffsets[6] = {{30, 100}, {130, 110}, {80, 125}, {20, 40}, {140, 35}, {80, 20}};

const char* titleOf(int kind)
{
    switch (kind) {
    case LOBBY_REWARD_GENERAL:
    case LOBBY_REWARD_ITEM:
        return "images/lobby_reward/lobby_reward_reward.png";
    case LOBBY_REWARD_RELIEF:
        return "images/lobby_reward/lobby_reward_alms.png";
    case LOBBY_REWARD_STARTER:
        return "images/lobby_reward/lobby_reward_starter.png";
    case LOBBY_REWARD_TASK:
        return "images/lobby_reward/lobby_reward_task.png";
    default:
        // Null makes ApplyKind keep the title picture that the layout came with.
        return nullptr;
    }
}

std::string coinPicture(int index)
{
    char name[64];
    // The zero is a fixed character, not padding: 6 gives reward_coin_06.png, and a two-digit
    // index would give a three-digit number. The star and scale code knows piles 1 to 6.
    std::snprintf(name, sizeof name, "images/lobby_reward/reward_coin_0%d.png", index);
    return name;
}

// A sprite of a cached frame, else of the file of that name.
eng::Sprite* frameSprite(const std::string& name)
{
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

void setText(eng::Node* node, const std::string& text)
{
    // A null node or one that is not a text fails the cast and is skipped, so callers pass lookups
    // on unchecked.
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
}

void showNode(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void playOnce(SkeletonAnimationExtends* skeleton, const char* first, const char* loop)
{
    // The first animation plays once on track 0 and the looping one is queued behind it on the
    // same track. With a null loop nothing follows.
    skeleton->setAnimation(0, first, false);
    if (loop)
        skeleton->addAnimation(0, loop, true);
    // A zero-length step applies the first pose at once, so the skeleton does not wait for the
    // next frame to take it.
    skeleton->update(0);
}
} // namespace

LobbyGetRewardLayer::LobbyGetRewardLayer() : BasePopView(false)
{
    init();
    m_iSplashOpacity = 200;
    loadCsb(kLayout);
    m_bAnimated = false;
    // Kept in whole seconds; onBtnCloseClick measures the window's age from it to ignore very
    // early taps.
    m_iCreateTime = static_cast<int32_t>(eng::Clock::getInstance().nowTimeT());
}

void LobbyGetRewardLayer::Show(eng::Node* parent, const BackendLobbyServices::RewardPopUp& reward)
{
    if (!parent)
        parent = eng::Director::getInstance()->getRunningScene();
    // With no scene to show the reward on, the close callback is still called, so a caller that
    // continues from it is not left waiting.
    if (!parent) {
        if (reward.closed)
            reward.closed();
        return;
    }
    auto* layer = new LobbyGetRewardLayer();
    const auto kind = static_cast<LOBBY_REWARD_LAYER_TYPE>(reward.kind);
    // An empty item list selects the coin form, where the option serves as the coin picture's
    // index. The items form ignores both coins and option.
    if (reward.items.empty())
        layer->SerRewardInfo(kind, reward.coins, reward.option);
    else
        layer->SerRewardInfo(kind, reward.items);
    layer->m_closeCallback = reward.closed;
    // Zero or a negative time leaves the timer unset, and the window then waits for the player.
    if (reward.autoCloseSeconds > 0)
        layer->SetAutoCloseTime(reward.autoCloseSeconds);
    parent->addChild(layer, reward.zOrder);
    layer->release();
}

void LobbyGetRewardLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGetRewardLayer::SerRewardInfo(LOBBY_REWARD_LAYER_TYPE kind, long long coins, int coinIconIndex)
{
    // Leaves m_vcRewardItems as it is, and onEnter shows the coins only while that list is empty;
    // items set earlier would therefore win.
    m_iRewardType = kind;
    m_llRewardCoins = coins;
    m_iCoinIconIndex = coinIconIndex;
}

void LobbyGetRewardLayer::SerRewardInfo(LOBBY_REWARD_LAYER_TYPE kind, const std::vector<QZPropInfo>& items)
{
    m_iRewardType = kind;
    m_vcRewardItems = items;
}

// The timer fires once, and OnTimer turns it into a forced close.
void LobbyGetRewardLayer::SetAutoCloseTime(float seconds) { SetTimer(kAutoCloseTimer, seconds, 1); }

void LobbyGetRewardLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (!m_pImgCenter)
        return;
    // The reward display needs just m_pImgCenter, checked above. ApplyKind below needs the nodes
    // looked up in between, so it must stay after them.
    if (m_vcRewardItems.empty())
        ShowCoins();
    else
        ShowRewards();
    m_pTitle = m_pImgCenter->getChildByName("sprTitle");
    m_pContent = m_pImgCenter->getChildByName("labelContent");
    m_pTip = m_pImgCenter->getChildByName("labelTip");
    m_pCollect = m_pImgCenter->getChildByName("btnCollect");
    m_pAlms = m_pImgCenter->getChildByName("nodeAlms");
    m_pPoint = m_pImgCenter->getChildByName("imgPoint");
    if (auto* collect = dynamic_cast<eng::ui::Button*>(m_pCollect)) {
        collect->SetScaleBtnNode(true);
        collect->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender, false); });
    }
    ApplyKind();
    PlayAppear();
    AudioMgr::getInstance()->playEffect("sounds/lobby_general_reward.mp3");
}

void LobbyGetRewardLayer::onExit() { BasePopView::onExit(); }

SkeletonAnimationExtends* LobbyGetRewardLayer::AddBurst(const eng::Vec2& at)
{
    // Callers must have a valid m_pImgCenter, which onEnter ensures before any display method
    // runs. If the skeleton cannot be created the caller gets null and leaves that reward out,
    // while the rest of the window still appears.
    auto* burst = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1);
    if (!burst)
        return nullptr;
    burst->setName("rewardBurst");
    burst->setPosition(at);
    m_pImgCenter->addChild(burst);
    return burst;
}

void LobbyGetRewardLayer::ShowCoins()
{
    SkeletonAnimationExtends* burst = AddBurst(eng::Vec2(0, 20));
    if (!burst)
        return;
    // An index of -1 means the pile is not known: the placeholder is shown at full size and
    // without stars, while piles are scaled to 0.77.
    const bool unknown = m_iCoinIconIndex == -1;
    eng::Sprite* picture = frameSprite(unknown ? kUnknownIcon : coinPicture(m_iCoinIconIndex));
    if (picture) {
        picture->setName("rewardPicture");
        picture->setScale(unknown ? 1.0f : 0.77f);
        burst->addSlotExAttachment("jinbi", picture, true, false, true, false, false, false, false);
        if (m_iCoinIconIndex >= 1)
            AddStar(picture);
        // The largest pile is shrunk further. The stars are children of the picture, so they
        // follow this scale although they were added before it.
        if (m_iCoinIconIndex == 6)
            picture->setScale(0.68f);
    }
    // The amount is added even when no picture could be made.
    AddAmount(burst, m_llRewardCoins);
    playOnce(burst, "appear_down", "idle");
    // A second burst at the same place plays the upper part once. It is added after the first one,
    // and failing to create it costs only that effect.
    if (SkeletonAnimationExtends* upper = AddBurst(eng::Vec2(0, 20))) {
        upper->setName("rewardBurstUp");
        playOnce(upper, "appear_up", nullptr);
    }
}

void LobbyGetRewardLayer::AddAmount(SkeletonAnimationExtends* burst, long long amount)
{
    eng::Label* label = eng::Label::createWithBitmapFont("images/lobby_font/Reward_num.fnt",
                                                         BaseFunc::GetMoneyString(amount, 0, false, ','));
    if (!label)
        return;
    label->setName("rewardAmount");
    // The number sits in a slot of the skeleton, as the picture does in its own, so it moves with
    // the burst animation.
    burst->addSlotExAttachment("shuzi", label, true, false, true, false, false, false, false);
}

// The item path adds each missing sheet for the layer's lifetime; the placeholder and the
// coin piles are both frames of the reward sheet, so a missing main sheet must not hide it.
void LobbyGetRewardLayer::AddSheets()
{
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // One known frame stands for its whole sheet: if it is already cached, the sheet is not added
    // again. The two sheets are tested separately because either may be present without the other.
    if (!frames->hasSpriteFrame(kUnknownIcon))
        AddPlist("images/lobby_main.plist");
    if (!frames->hasSpriteFrame(kFirstCoin))
        AddPlist("images/lobby_reward.plist");
}

void LobbyGetRewardLayer::ShowRewards()
{
    AddSheets();
    const float n = static_cast<float>(m_vcRewardItems.size());
    for (std::size_t i = 0; i < m_vcRewardItems.size(); ++i) {
        // Centres the row on zero. With a spacing of S, one item lands at 0, two at -S/2 and S/2,
        // and three at -S, 0 and S.
        const float x = kItemSpacing / 2 - kItemSpacing / 2 * n + kItemSpacing * static_cast<float>(i);
        ShowItem(m_vcRewardItems[i], eng::Vec2(x, 20));
    }
}

void LobbyGetRewardLayer::ShowItem(const QZPropInfo& item, const eng::Vec2& at)
{
    SkeletonAnimationExtends* burst = AddBurst(at);
    if (!burst)
        return;
    // Ids 2 and 1 are handled here as plain amounts, one with a fixed icon and the other with a
    // coin pile picked by size. Every other id goes to AddProp and is looked up in the
    // configuration.
    if (item.m_iPropId == 2) {
        if (eng::Sprite* picture = frameSprite("common_icon_exchange2.png")) {
            picture->setName("rewardPicture");
            burst->addSlotExAttachment("jinbi", picture, true, false, true, false, false, false, false);
        }
        AddAmount(burst, item.m_lPropNum);
    } else if (item.m_iPropId == 1) {
        AddCoinPicture(burst, item.m_lPropNum);
        AddAmount(burst, item.m_lPropNum);
    } else {
        AddProp(burst, item);
    }
    playOnce(burst, "appear_down", "idle");
    if (SkeletonAnimationExtends* upper = AddBurst(at)) {
        upper->setName("rewardBurstUp");
        playOnce(upper, "appear_up", nullptr);
    }
}

void LobbyGetRewardLayer::AddCoinPicture(SkeletonAnimationExtends* burst, long long amount)
{
    int index = 0;
    BaseFunc::GetGoldIconName(amount, index);
    // The lookup counts from 0 and the picture files from 1, so index 0 gives reward_coin_01.png
    // and index 5 gives pile 6. The result is stored in the member because AddStar reads it there;
    // with several coin items each one overwrites it before its own stars are added.
    m_iCoinIconIndex = index + 1;
    eng::Sprite* picture = frameSprite(coinPicture(m_iCoinIconIndex));
    if (!picture)
        return;
    picture->setName("rewardPicture");
    picture->setScale(0.77f);
    burst->addSlotExAttachment("jinbi", picture, true, false, true, false, false, false, false);
    AddStar(picture);
    if (m_iCoinIconIndex == 6)
        picture->setScale(0.68f);
}

void LobbyGetRewardLayer::AddProp(SkeletonAnimationExtends* burst, const QZPropInfo& item)
{
    const VexaPropConf conf = GameConfModel::getInstance()->GetPropInfoByID(item.m_iPropId);
    eng::Node* prop = BaseFunc::GetPropItemByID(item.m_iPropId);
    // Done before the check for a null node, so a card is recorded as new and its red point raised
    // even if it has no picture to show. Other prop types get no amount label.
    if (conf.prop_type == VEXA_PROP_CARD) {
        UserInfoModel::getInstance()->AddNewPropCard(item.m_iPropId);
        // The event carries the address of this local, so listeners must read the value during the
        // dispatch and not keep the pointer.
        int redPoint = kRedPointNewCard;
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("Event_Show_Redpoint", &redPoint);
        AddAmount(burst, item.m_lPropNum);
    }
    if (!prop)
        return;
    prop->setName("rewardProp");
    // An avatar frame gets an empty head behind it at z-order -1, so that the frame is not shown
    // around nothing. The stars go in front at 1.
    if (conf.prop_type == VEXA_PROP_AVATAR_FRAME)
        if (eng::Sprite* head = frameSprite("common_head_empty.png")) {
            head->setScale(1.08f);
            prop->addChild(head, -1);
        }
    if (eng::Sprite* stars = frameSprite("common_stars.png"))
        prop->addChild(stars, 1);
    // Without cascading, the fade below would change the prop alone and leave the head and stars
    // fully visible.
    prop->setCascadeOpacityEnabled(true);
    burst->addChild(prop);
    prop->setScale(0);
    prop->setOpacity(0);
    // Scale and fade run side by side. The prop grows from 0 to 1.25 in 0.2 s and settles at 1
    // after another 1/15 s; the fade waits 1/15 s and takes 2/15 s, so it is complete at 0.2 s,
    // just as the size peaks.
    prop->runAction(eng::Spawn::create(
        eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.25f), eng::ScaleTo::create(1.0f / 15, 1.0f)),
        eng::Sequence::create(eng::DelayTime::create(1.0f / 15), eng::FadeIn::create(2.0f / 15))));
}

void LobbyGetRewardLayer::AddStar(eng::Node* node)
{
    int count = 0;
    // Piles 1 to 5 get five stars and pile 6 gets all six places. Any other index gets none, which
    // also keeps j inside kStarOffsets.
    if (m_iCoinIconIndex >= 1 && m_iCoinIconIndex <= 5)
        count = 5;
    else if (m_iCoinIconIndex == 6)
        count = 6;
    for (int j = 0; j < count; ++j) {
        auto* star = SkeletonAnimationExtends::createWithBinaryFile(kStarSkeleton, kStarAtlas, 1);
        if (!star)
            return;
        star->setName("rewardStar");
        star->setPosition(kStarOffsets[j]);
        node->addChild(star);
        // The raw pointer is valid while the callback can run, because the action belongs to the
        // star itself.
        auto* twinkle = eng::CallFunc::create([star] { star->setAnimation(0, "star", false); });
        // Star j waits 4 * j frames before each twinkle: none for the first, 20 frames or about
        // 0.67 s for the sixth. The wait is inside the repeated sequence, so the first star's
        // cycle lasts 2 s and the sixth's about 2.67 s, and they drift apart.
        star->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::DelayTime::create(4 * j * kFrame), twinkle, eng::DelayTime::create(2)),
            9999));
    }
}

bool LobbyGetRewardLayer::ClosesOnBackdrop() const
{
    switch (m_iRewardType) {
    case LOBBY_REWARD_GENERAL:
    case LOBBY_REWARD_TASK:
        return true;
    case LOBBY_REWARD_ITEM:
        // A single item has its own Confirm and Use buttons, so a tap beside them must not close
        // the window. Relief and starter rewards, under default, wait for the collect button.
        return m_vcRewardItems.size() != 1;
    default:
        return false;
    }
}

void LobbyGetRewardLayer::ApplyKind()
{
    const int kind = m_iRewardType;
    if (const char* title = titleOf(kind))
        if (auto* sprite = dynamic_cast<eng::Sprite*>(m_pTitle))
            sprite->setSpriteFrame(title);
    // This test relies on the order of the enum values. A kind outside the range keeps the
    // layout's own nodes as they are and gets no backdrop listener, since the rest of the method
    // is skipped.
    if (kind > LOBBY_REWARD_ITEM || kind < LOBBY_REWARD_GENERAL)
        return;
    showNode(m_pCollect, kind == LOBBY_REWARD_RELIEF || kind == LOBBY_REWARD_STARTER);
    showNode(m_pAlms, kind == LOBBY_REWARD_RELIEF);
    if (kind == LOBBY_REWARD_GENERAL || kind == LOBBY_REWARD_TASK)
        showNode(m_pTip, true);
    // Follows the same split as ClosesOnBackdrop: one item has buttons in place of the tip, and
    // two or more show it. For relief and starter the tip's visibility is left as the layout has
    // it.
    if (kind == LOBBY_REWARD_ITEM)
        showNode(m_pTip, m_vcRewardItems.size() >= 2);
    setText(m_pContent, kind == LOBBY_REWARD_RELIEF ? kReliefText : kAwardText);
    // The text is set for a task reward too, but stays hidden.
    showNode(m_pContent, kind != LOBBY_REWARD_TASK);
    if (kind == LOBBY_REWARD_RELIEF)
        ShowReliefCount();
    if (kind == LOBBY_REWARD_ITEM && m_vcRewardItems.size() == 1)
        AddItemButtons(m_vcRewardItems.front());
    if (ClosesOnBackdrop() && m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender, false); });
}

void LobbyGetRewardLayer::ShowReliefCount()
{
    if (!m_pAlms)
        return;
    const UserInfoModel* user = UserInfoModel::getInstance();
    eng::Node* remain = m_pAlms->getChildByName("txtRemain");
    eng::Node* all = m_pAlms->getChildByName("txtRemainAll");
    setText(remain, BaseFunc::GetMoneyString(user->m_iReliefLeft, 3, false, ','));
    setText(all, "/" + std::to_string(user->m_iReliefAllowed));
    // Runs after both texts are set, because the width of the remaining count depends on its
    // digits. A count at x 100 and 40 wide puts the total at 145.
    if (remain && all)
        all->setPositionX(remain->getPositionX() + remain->getContentSize().width + 5);
}

void LobbyGetRewardLayer::AddItemButtons(const QZPropInfo& item)
{
    // The buttons are children of this node, so without it a single item gets neither buttons nor
    // a remaining time.
    if (!m_pPoint)
        return;
    struct Made {
        const char* name;
        const char* picture;
        const char* font;
        const char* text;
        float x;
    };
    const Made made[] = {
        {"btnConfirm", "common_btn_blue.png", "images/lobby_font/common_btn_03.fnt", "Confirm", -170},
        {"btnUse", "common_btn_yellow.png", "images/lobby_font/common_btn_02.fnt", "Use", 175},
    };
    for (const Made& m : made) {
        // The PLIST type makes the picture a frame name in a loaded sheet, not a file path.
        auto* button = eng::ui::Button::create(m.picture, "", "", eng::ui::Widget::TextureResType::PLIST);
        button->setName(m.name);
        button->setPosition(eng::Vec2(m.x, 0));
        button->setCascadeOpacityEnabled(true);
        if (eng::Label* label = eng::Label::createWithBitmapFont(m.font, m.text)) {
            label->setPosition(eng::Vec2(136, 53));
            button->addChild(label);
        }
        m_pPoint->addChild(button);
    }
    // Copied so that the click handler holds a plain number and does not depend on the item
    // reference later.
    const int propId = item.m_iPropId;
    // The lookups use the names given in the table above, and the casts are unchecked; a name
    // changed there must be changed here as well.
    static_cast<eng::ui::Button*>(m_pPoint->getChildByName("btnConfirm"))
        ->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender, false); });
    static_cast<eng::ui::Button*>(m_pPoint->getChildByName("btnUse"))
        ->addClickEventListener([this, propId](eng::Ref* sender) { OnClickBtnUse(sender, propId); });
    // Values below 1 mean there is no time to show; larger ones are passed on as seconds.
    if (item.m_iExtValue >= 1)
        AddRemainingTime(item.m_iExtValue);
}

void LobbyGetRewardLayer::AddRemainingTime(int seconds)
{
    eng::Label* caption = eng::Label::createWithSystemFont("remaining time: ", "arial", 28);
    eng::Label* time = eng::Label::createWithSystemFont(BaseFunc::SecondsToTimeString3(seconds), "arial", 28);
    caption->setName("remainCaption");
    caption->setAnchorPoint(eng::Vec2(0, 0));
    caption->setTextColor(eng::Color4B(153, 215, 255, 255));
    caption->setPosition(eng::Vec2(-140, 80));
    time->setName("remainTime");
    time->setAnchorPoint(eng::Vec2(0, 0));
    time->setTextColor(eng::Color4B(254, 241, 97, 255));
    // Starts 5 units after the caption's end, so it follows the real text width. A caption 200
    // wide gives -140 + 200 + 5 = 65.
    time->setPosition(eng::Vec2(caption->getPositionX() + caption->getContentSize().width + 5, 80));
    m_pPoint->addChild(caption);
    m_pPoint->addChild(time);
}

void LobbyGetRewardLayer::PlayAppear()
{
    if (!m_pRootNode)
        return;
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
        // The timeline comes from the same layout file as the nodes it animates, and is attached
        // to the root before it is told to play once.
        m_pRootNode->runAction(timeline);
        timeline->play("appear", false);
    }
}

void LobbyGetRewardLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    if (id != kAutoCloseTimer)
        return;
    FormatLog("Time out Auto Close");
    // Forced, so an auto-close of a second or less is not refused as too early. The null sender
    // keeps it silent.
    onBtnCloseClick(nullptr, true);
}

void LobbyGetRewardLayer::onBtnCloseClick(eng::Ref* sender, bool force)
{
    const long long age = static_cast<long long>(eng::Clock::getInstance().nowTimeT()) - m_iCreateTime;
    // Times are whole seconds: a window made at 100 refuses a tap at 101 (age 1) and accepts one
    // at 102. The real wait is thus between one and two seconds, depending on where in the second
    // the window was made.
    if (age <= 1 && !force) {
        FormatLog("Please wait");
        return;
    }
    if (m_bClosed)
        return; // a tap and the timer met: the first one closed
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // Set before the callback, so a callback that leads back here finds the window already closed
    // and does not run twice.
    m_bClosed = true;
    // Without an owner the callback always runs. With one, it is skipped once that node is no
    // longer running, since the callback may rely on it.
    const bool ownerGone = m_pCallbackOwner && !m_pCallbackOwner->isRunning();
    if (m_closeCallback && !ownerGone)
        m_closeCallback();
    // Sent whether or not the callback ran, so listeners learn of a closed relief window in either
    // case.
    if (m_iRewardType == LOBBY_REWARD_RELIEF)
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_CLOSE_RELIEF", nullptr);
    CloseLayer(false);
}

void LobbyGetRewardLayer::OnClickBtnUse(eng::Ref*, int propId)
{
    // The flag is shared with onBtnCloseClick, so a tap on Use and a timer that fires afterwards
    // cannot both act. There is no minimum age here.
    if (m_bClosed)
        return;
    m_bClosed = true;
    HttpMgr::getInstance()->SendUseProp(1, propId, nullptr);
    if (GameConfModel::getInstance()->GetPropInfoByID(propId).prop_type == VEXA_PROP_CARD)
        HttpMgr::getInstance()->SendBehaviourLog("decorate_card", 35, 999, propId, 0, "", "", "", "", "");
    // This path calls m_useCallback in place of m_closeCallback, so code waiting for the close
    // callback is not told when the player chooses Use.
    if (m_useCallback)
        m_useCallback();
    CloseLayer(true);
}
