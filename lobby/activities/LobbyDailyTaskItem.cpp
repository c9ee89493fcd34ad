/*
 * Draws a daily task as a card and carries out the claim of its reward. SetInfo stores a copy of
 * the task in m_stTaskInfo, and the Show methods rebuild the card from that copy, so a changed
 * task reaches the screen through another SetInfo. A claim made outside a game goes out from
 * OnClickBtnReceive and comes back in CallBackAsyncHttpRes; TakeReward then credits the shared
 * UserInfoModel, and either the next task or the collected one is drawn. m_iCurPage links the page
 * view, the lit dot and the game that OnClickGo enters.
 */
#include "lobby/activities/LobbyDailyTaskItem.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/IGameBaseCallBack.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"
#include "scene/VexaProgressBar.h"

namespace {
constexpr const char* kMainSheet = "images/lobby_main.plist";
constexpr const char* kCoinPicture = "images/lobby_reward/reward_coin_02.png";
constexpr const char* kVoucherFrame = "common_icon_exchange2.png";
constexpr const char* kPageMask = "lobby_Jingtai_zhezhao.png";
constexpr const char* kLitDot = "lobby_daily_task_point1.png";
constexpr int kVipNeededText = 601;
// Byte length of the rewards text in a claim reply. The text starts at byte 4, after the result,
// so it ends at 4 + 132 = 136, which is kNextTaskOffset; the two constants must change together.
constexpr int kRewardsTextWidth = 132;
constexpr float kPageWidth = 122;
constexpr float kPageHeight = 114;

// The VIP gift of a task's VIP level: the purchase flag of its product and the behaviour value.
struct VipGiftOffer {
    int level;
    int purchaseFlag;
    int product;
};
// OfferVipGift searches this by level, so a task whose VIP level has no row here leads to no
// offer.
const VipGiftOffer kVipGiftOffers[] = {{1, 23, 9019}, {2, 21, 9018}};

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// The pattern must hold exactly one int conversion such as %d. Output beyond 63 characters is cut
// off, which for a frame name would make the lookup fail.
std::string printed(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

bool hasFrame(const std::string& name) { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

// A name that is not in the frame cache leaves the sprite with the picture it already has.
void setFrame(eng::Sprite* sprite, const std::string& name)
{
    if (sprite && hasFrame(name))
        sprite->setSpriteFrame(name);
}

// The frame cache is asked first, and a name it lacks is taken as a picture file. Callers check
// the result for null before using it.
eng::Sprite* pictureOf(const std::string& name)
{
    return hasFrame(name) ? eng::Sprite::createWithSpriteFrameName(name) : eng::Sprite::create(name);
}

// Without the frame the plate is created blank but still gets its size, so whatever is placed on
// it keeps its position.
eng::Scale9Sprite* plate(const std::string& frame, const eng::Rect& insets, const eng::Size& size)
{
    eng::Scale9Sprite* sprite = hasFrame(frame) ? eng::Scale9Sprite::createWithSpriteFrameName(frame, insets)
                                                : eng::Scale9Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

void show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string money(long long amount) { return BaseFunc::GetMoneyString(amount, 0, false, ','); }

// Progress in per cent of the target, 0 to 100 (0 without a target).
int percentOf(long long progress, long long target)
{
    if (target <= 0 || progress <= 0)
        return 0;
    // Progress past the target stops at 100, so the bar does not overrun its width.
    if (progress >= target)
        return 100;
    // The product is formed in floating point because progress * 100 could overflow a long long.
    // The cast cuts off the fraction: 199 of 200 is 99.5 and gives 99, so 100 appears only once
    // the target is reached.
    return static_cast<int>(static_cast<long double>(progress) * 100 / target);
}

// Limits the value to the int32_t range instead of letting the cast wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t clampedInt(long long value)
{
    return static_cast<int32_t>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}
} // namespace

LobbyDailyTaskItem::LobbyDailyTaskItem() : BaseView(false) { init(); }

void LobbyDailyTaskItem::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyDailyTaskItem::onEnter()
{
    BaseView::onEnter(ViewData());
    LoadCard();
}

void LobbyDailyTaskItem::onExit() { BaseView::onExit(); }

void LobbyDailyTaskItem::LoadCard()
{
    // Both onEnter and SetInfo call this method, in either order. The guard keeps a second call
    // from loading the layout and adding the description label again.
    if (m_pRootNode)
        return;
    // The sheet has to be in the cache before anything is drawn, since hasFrame decides which
    // pictures and even which game pages appear.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMainSheet);
    eng::Node* root = loadCsb(kLayout);
    if (!root)
        return;
    // These casts give null when a node is absent from the layout or has another type, which is
    // why the drawing code tests the members before use.
    m_pIndexText = dynamic_cast<eng::ui::Text*>(root->getChildByName("txtIndex"));
    m_pGamePages = dynamic_cast<eng::ui::PageView*>(root->getChildByName("pvGame"));
    m_pPointsNode = root->getChildByName("nodePoints");
    m_pFrameSprite = dynamic_cast<eng::Sprite*>(root->getChildByName("sprFrame"));
    m_pRewardNode = root->getChildByName("nodeReward");
    m_pReceiveButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("btnReceive"));
    m_pGoButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("btnGO"));
    m_pReceivedSprite = root->getChildByName("sprReceived");
    m_pDescLabel = eng::Label::createWithSystemFont("", "arial", 24, eng::Size(208, 60));
    m_pDescLabel->setName("descLabel");
    m_pDescLabel->setPosition(124, 150);
    root->addChild(m_pDescLabel);
    if (m_pReceiveButton) {
        m_pReceiveButton->SetScaleBtnNode(true);
        m_pReceiveButton->addClickEventListener([this](eng::Ref* sender) { OnClickBtnReceive(sender); });
    }
    if (m_pGoButton) {
        m_pGoButton->SetScaleBtnNode(true);
        m_pGoButton->addClickEventListener([this](eng::Ref* sender) { OnClickGo(sender); });
    }
}

// ---------------------------------------------------------------- drawing

void LobbyDailyTaskItem::SetInfo(const VexaDailyTaskInfo& task)
{
    // SetInfo may run before the card has entered the scene, so the layout is loaded here if
    // needed.
    LoadCard();
    // Stored ahead of the root check, so the task is kept even when the layout did not load. The
    // argument may be m_stTaskInfo itself, as when TakeReward redraws a collected task.
    m_stTaskInfo = task;
    if (!m_pRootNode)
        return;
    const int vip = task.iVipLevel;
    setFrame(dynamic_cast<eng::Sprite*>(m_pRootNode->getChildByName("sprBG")),
             vip != 0 ? "lobby_daily_task_bg_VIP.png" : "lobby_daily_task_bg_common.png");
    // With iValue2 at 2 and iValue4 at 5 the text reads 2/5.
    if (m_pIndexText)
        m_pIndexText->setString(std::to_string(task.iValue2) + "/" + std::to_string(task.iValue4));
    if (m_pDescLabel)
        m_pDescLabel->setString(task.strDesc);
    ShowPages();
    setFrame(m_pFrameSprite, vip >= 1 ? "lobby_daily_task_bk2.png" : "lobby_daily_task_bk1.png");
    ShowProgress();
    ShowRewards();
    ShowButtons();
    // The timer drives OnTimer, which compares the page view's current page with m_iCurPage and
    // moves the lit dot when they differ.
    SetTimer(kDotTimer, 0.1f, -1);
}

void LobbyDailyTaskItem::ShowPages()
{
    if (m_pPointsNode)
        m_pPointsNode->removeAllChildren();
    // The dots were just removed from their parent, so the raw pointers kept to them must go as
    // well.
    m_vcPointSprites.clear();
    m_vcPageGames.clear();
    if (m_pGamePages)
        m_pGamePages->removeAllPages();
    m_iCurPage = 0;
    // A game without a history icon gets no page. Dots and the game to enter are therefore counted
    // over m_vcPageGames, not over the task's own list of ids.
    for (int gameId : m_stTaskInfo.vcGameIDs)
        if (hasFrame(printed("lobby_game_icon_history_%d.jpg", gameId)))
            AddPage(gameId);
    ShowDots();
}

void LobbyDailyTaskItem::AddPage(int gameId)
{
    // The id is recorded even without a page view; m_iCurPage then stays 0 and OnClickGo enters
    // the first of these games.
    m_vcPageGames.push_back(gameId);
    if (!m_pGamePages)
        return;
    eng::ui::Layout* page = eng::ui::Layout::create();
    page->setContentSize(eng::Size(kPageWidth, kPageHeight));
    eng::Sprite* stencil = pictureOf(kPageMask);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setContentSize(eng::Size(kPageWidth, kPageHeight));
    const eng::Vec2 centre(kPageWidth / 2, kPageHeight / 2);
    if (stencil) {
        stencil->setPosition(centre);
        stencil->setScale(0.6f);
    }
    if (eng::Sprite* icon = pictureOf(printed("lobby_game_icon_history_%d.jpg", gameId))) {
        icon->setName("gameIcon");
        icon->setPosition(centre);
        icon->setScale(0.6f);
        clip->addChild(icon);
    }
    page->addChild(clip);
    m_pGamePages->addPage(page);
}

void LobbyDailyTaskItem::ShowDots()
{
    // The row is centred for the games that have a task picture.
    const auto n = static_cast<float>(
        std::count_if(m_stTaskInfo.vcGameIDs.begin(), m_stTaskInfo.vcGameIDs.end(),
                      [](int gameId) { return hasFrame(printed("lobby_daily_task_%d.png", gameId)); }));
    const int pages = static_cast<int>(m_vcPageGames.size());
    for (int p = 0; p < pages; ++p) {
        eng::Sprite* dot = pictureOf(kLitDot);
        if (!dot)
            continue;
        // Dots stand 20 apart and n moves the row left by half its width. With n = 3 and three
        // pages they land at -20, 0 and 20; with two of each, at -10 and 10.
        dot->setPosition(10.0f - 10.0f * n + 20.0f * p, 2);
        if (m_pPointsNode)
            m_pPointsNode->addChild(dot);
        m_vcPointSprites.push_back(dot);
    }
    const std::string unlit = IsVip() ? "lobby_daily_task_point2.png" : "lobby_daily_task_point3.png";
    // All dots are created lit, and this pass dims all but the current one. ShowPages has just
    // reset m_iCurPage to 0, so the first dot stays lit.
    for (std::size_t p = 0; p < m_vcPointSprites.size(); ++p)
        setFrame(m_vcPointSprites[p], static_cast<int>(p) == m_iCurPage ? kLitDot : unlit);
}

// Rebuilds the bar from nothing because its pictures depend on whether the task is a VIP one. The
// old bar is found by pointer and the old badge by its name "SprVip", so a badge added under
// another name would pile up with each redraw.
void LobbyDailyTaskItem::ShowProgress()
{
    if (m_pProgressBar)
        m_pProgressBar->removeFromParent();
    m_pProgressBar = nullptr;
    if (eng::Node* badge = m_pRootNode->getChildByName("SprVip"))
        badge->removeFromParent();
    const bool vip = IsVip();
    VexaProgressBar* bar = VexaProgressBar::create();
    bar->setName("progressBar");
    bar->SetProgressBG(vip ? "lobby_daily_task_bar_bg2.png" : "lobby_daily_task_bar_bg1.png",
                       eng::Rect(30, 0, 1, 22), eng::Size(200, 22));
    bar->SetProgressRes(vip ? "lobby_daily_task_bar2.png" : "lobby_daily_task_bar1.png", eng::Rect(10, 0, 1, 20));
    if (vip) {
        // Levels above 5 share the level 5 badge: level 7 uses lobby_daily_vip_sale5.png.
        const int level = std::min(m_stTaskInfo.iVipLevel, 5);
        if (eng::Sprite* badge = pictureOf(printed("lobby_daily_vip_sale%d.png", level))) {
            badge->setName("SprVip");
            badge->setPosition(30, 382);
            badge->setScale(0.85f);
            m_pRootNode->addChild(badge);
        }
    }
    bar->CreateLabelSys(22, eng::Color4B::WHITE);
    bar->SetLabelPosition(eng::Vec2(100, 0));
    bar->setPosition(25, 175);
    bar->SetBaseWidth(200, 24);
    bar->SetProgress(percentOf(m_stTaskInfo.iProgress, m_stTaskInfo.iTarget));
    // The text shows the uncapped progress, so it can read above the target while the bar stands
    // at 100.
    bar->SetLabelString(money(m_stTaskInfo.iProgress) + "/" + money(m_stTaskInfo.iTarget));
    m_pRootNode->addChild(bar);
    m_pProgressBar = bar;
}

void LobbyDailyTaskItem::ShowRewards()
{
    if (!m_pRewardNode)
        return;
    m_pRewardNode->removeAllChildren();
    const int count = static_cast<int>(m_stTaskInfo.vcRewards.size());
    for (int i = 0; i < count; ++i)
        AddReward(m_stTaskInfo.vcRewards[i], i, count);
}

void LobbyDailyTaskItem::AddReward(const QZPropInfo& reward, int index, int count)
{
    const bool vip = IsVip();
    eng::Scale9Sprite* back = plate(vip ? "lobby_daily_task_icon_bg2.png" : "lobby_daily_task_icon_bg1.png",
                                    eng::Rect(16, 16, 1, 1), eng::Size(62, 62));
    back->setName("reward");
    // Plates are 75 apart and the row is shifted to sit about the middle of the reward node. One
    // reward lands at 0, two at -37 and 38, three at -74, 1 and 76.
    back->setPosition(37.0f + 75.0f * index - 37.0f * count, 4);
    m_pRewardNode->addChild(back);
    const eng::Vec2 centre(31, 31);
    eng::Node* icon = nullptr;
    // Id 2 is the voucher and id 1 coins, the same ids TakeReward uses when crediting; other ids
    // get their picture from BaseFunc.
    if (reward.m_iPropId == 2) {
        if ((icon = pictureOf(kVoucherFrame)))
            icon->setScale(0.34f);
    } else if (reward.m_iPropId == 1) {
        if ((icon = pictureOf(kCoinPicture))) {
            icon->setScale(0.22f);
            icon->setPosition(centre + eng::Vec2(3, 0));
        }
    } else if ((icon = BaseFunc::GetPropItemByID(reward.m_iPropId))) {
        icon->setScale(0.25f);
    }
    if (icon) {
        // Coins were already placed 3 to the right of the centre, and centring them here would
        // undo that.
        if (reward.m_iPropId != 1)
            icon->setPosition(centre);
        icon->setName("rewardIcon");
        back->addChild(icon);
    }
    eng::Scale9Sprite* number = plate(vip ? "lobby_daily_task_icon_num2.png" : "lobby_daily_task_icon_num1.png",
                                      eng::Rect(17, 0, 1, 18), eng::Size(62, 18));
    number->setPosition(31, 8);
    back->addChild(number);
    eng::Label* amount = eng::Label::createWithSystemFont(money(reward.m_lPropNum), "arial", 18);
    amount->setName("rewardAmount");
    amount->setPosition(31, 8);
    back->addChild(amount);
}

// An untaken task shows either the claim button or the go button, depending on whether progress
// has reached the target. A taken one hides both, and the received mark appears only for the value
// 1.
void LobbyDailyTaskItem::ShowButtons()
{
    const bool open = m_stTaskInfo.iRewardTaken == 0;
    const bool done = m_stTaskInfo.iProgress >= m_stTaskInfo.iTarget;
    show(m_pReceiveButton, open && done);
    show(m_pGoButton, open && !done);
    show(m_pReceivedSprite, m_stTaskInfo.iRewardTaken == 1);
}

void LobbyDailyTaskItem::OnTimer(int id)
{
    BaseView::OnTimer(id);
    if (id != kDotTimer || !m_pGamePages)
        return;
    const int page = static_cast<int>(m_pGamePages->getCurrentPageIndex());
    // Most ticks find the same page, and leaving here spares resetting the dot frames each time.
    if (page == m_iCurPage)
        return;
    m_iCurPage = page;
    const std::string unlit = IsVip() ? "lobby_daily_task_point2.png" : "lobby_daily_task_point3.png";
    for (std::size_t p = 0; p < m_vcPointSprites.size(); ++p)
        setFrame(m_vcPointSprites[p], static_cast<int>(p) == m_iCurPage ? kLitDot : unlit);
}

// ---------------------------------------------------------------- buttons

void LobbyDailyTaskItem::OnClickBtnReceive(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("OnClickBtnReceive");
    // The block is lifted when the reply arrives in CallBackAsyncHttpRes. The VIP message path
    // sends no request and so has to lift it itself.
    BaseFunc::getInstance()->BlockUI(5);
    // Inside a game the claim is handed to the game's callback with the task id, and neither the
    // VIP check nor the web request below is reached.
    if (m_pParentLayer && m_pParentLayer->m_bInGame) {
        if (m_pParentLayer->m_pGameCallBack)
            m_pParentLayer->m_pGameCallBack->CallbackGetDailyTaskReward(m_stTaskInfo.iTaskID);
        return;
    }
    // The player's level must be at least the task's: a level 1 player is refused a level 2 task
    // and gets the message instead.
    if (user()->m_iVipLevel >= m_stTaskInfo.iVipLevel) {
        HttpMgr::getInstance()->SendGetDailyTaskReward(m_stTaskInfo.iTaskID, this);
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    // The level is copied because the card may show another task by the time the player answers.
    // The RefPtr held by the callback keeps the card alive until then.
    const int level = m_stTaskInfo.iVipLevel;
    eng::RefPtr<LobbyDailyTaskItem> self(this);
    const char* text = QZGameBaseText::GetText(kVipNeededText);
    QZMessageBox::getInstance()->showMessage(
        1, text ? text : "", m_pParentLayer, [self, level](eng::Ref*) { self->OfferVipGift(level); },
        QZMessageBox::Callback(), "TIP", "Cancel", "Confirm", 10086, QZMessageBox::Callback(), "Custom Service");
}

void LobbyDailyTaskItem::OfferVipGift(int level)
{
    for (const VipGiftOffer& offer : kVipGiftOffers) {
        if (offer.level != level)
            continue;
        // The message is answered later, so the window may no longer be running by now. A gift
        // already bought is not offered again.
        if (user()->HasBuyProduct(static_cast<RECHARGE_ITEM_FLAG>(offer.purchaseFlag)) || !m_pParentLayer ||
            !m_pParentLayer->isRunning())
            return;
        HttpMgr::getInstance()->SendBehaviourLog("gift_pop", 5, 999, 12, offer.product, "", "", "", "", "", true);
        if (GameLobbyServices::Get().openVipGift)
            GameLobbyServices::Get().openVipGift(m_pParentLayer, level);
        return;
    }
}

void LobbyDailyTaskItem::OnClickGo(eng::Ref*)
{
    if (m_pParentLayer && m_pParentLayer->m_bInGame) {
        BaseLogic::getInstance()->ShowToast("You are already in game");
        return;
    }
    AudioMgr::getInstance()->playButton(0);
    // A task whose games all lack an icon has no pages, and index 0 would then be out of range.
    if (m_iCurPage < 0 || m_iCurPage >= static_cast<int>(m_vcPageGames.size())) {
        FormatLog("OnClickGo: no game page");
        return;
    }
    LobbyLogic::getInstance()->EnterGame(m_vcPageGames[m_iCurPage], 0, 0, 0, false, false, true);
}

// ---------------------------------------------------------------- the claim's reply

void LobbyDailyTaskItem::CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode)
{
    BaseView::CallBackAsyncHttpRes(data, length, url, messageId, errorCode);
    // Runs before any of the returns below, so a failed request or an unexpected message also
    // gives the player the controls back.
    BaseFunc::getInstance()->unBlockUI();
    if (messageId != kRewardMsg || errorCode != 0)
        return;
    HttpReplyReader reply(data, length);
    // The result takes the first four bytes; a shorter reply is dropped without a change to the
    // card or the user's data.
    if (!reply.has(0, 4))
        return;
    const int result = reply.i32(0);
    // On a non-zero result the bytes from offset 4 are logged as text, and nothing is credited.
    if (result != 0) {
        FormatLog("LobbyDailyTaskItem Error[" + std::to_string(result) + "]  [" + reply.tailText(4) + "]");
        return;
    }
    TakeReward(data, length);
}

void LobbyDailyTaskItem::TakeReward(const char* data, int length)
{
    HttpReplyReader reply(data, length);
    UserInfoModel* model = user();
    const std::vector<QZPropInfo> rewards =
        BaseFunc::ConvertRewardStringToVec(reply.textAt(4, kRewardsTextWidth), ";", "#");
    // Checked over the whole list before the first credit, so a bad amount rejects the entire
    // reply rather than leaving part of it credited. The pop-up and the task update are skipped as
    // well.
    if (std::any_of(rewards.begin(), rewards.end(), [](const QZPropInfo& reward) { return reward.m_lPropNum < 0; })) {
        FormatLog("claim reply with an amount below zero dropped");
        return;
    }
    for (const QZPropInfo& reward : rewards) {
        if (reward.m_iPropId == 2)
            model->m_iVoucher = SaturatingAddTo(model->m_iVoucher, reward.m_lPropNum);

        else if (reward.m_iPropId == 1)
            model->m_lCoins = SaturatingAdd<int64_t>(model->m_lCoins, reward.m_lPropNum);
        else
            model->AddProp(reward.m_iPropId, clampedInt(reward.m_lPropNum));
    }
    LobbyServices::RewardPopUp popUp;
    popUp.kind = 3;
    popUp.items = rewards;
    popUp.zOrder = kRewardZOrder;
    LobbyServices::ShowReward(m_pParentLayer, popUp);
    VexaDailyTaskInfo next;
    // The record is read only when the reply is long enough to hold all of it. Otherwise next
    // keeps its default values, and the iTaskID test below decides whether there is a task to
    // show.
    if (reply.has(kNextTaskOffset, HttpMgr::kDailyTaskSize))
        next = HttpMgr::ReadDailyTask(reply, kNextTaskOffset);
    if (next.iTaskID > 0) {
        TakeNextTask(next);
    } else {
        // The model's list and the card hold separate copies of the task, so both are marked as
        // taken. SetInfo then redraws the card with the received mark.
        for (VexaDailyTaskInfo& task : model->m_vcDailyTasks)
            if (task.iTaskID == m_stTaskInfo.iTaskID)
                task.iRewardTaken = 1;
        m_stTaskInfo.iRewardTaken = 1;
        SetInfo(m_stTaskInfo);
    }
    // Sent after the balances and the task list have changed, so that listeners reading the model
    // find the new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    LobbyDailyTaskLayer::PostTaskRedPoint();
}

// Puts the next task into the model's list in place of the one with the same iValue3, or failing
// that, of the task just collected. If neither is found the list stays as it is, but the card
// still shows the new task.
void LobbyDailyTaskItem::TakeNextTask(const VexaDailyTaskInfo& next)
{
    std::vector<VexaDailyTaskInfo>& tasks = user()->m_vcDailyTasks;
    auto same = std::find_if(tasks.begin(), tasks.end(),
                             [&](const VexaDailyTaskInfo& task) { return task.iValue3 == next.iValue3; });
    if (same == tasks.end())
        same = std::find_if(tasks.begin(), tasks.end(),
                            [this](const VexaDailyTaskInfo& task) { return task.iTaskID == m_stTaskInfo.iTaskID; });
    if (same != tasks.end())
        *same = next;
    // This must come last: SetInfo overwrites m_stTaskInfo, whose iTaskID the fallback search
    // above still needs to find the collected task.
    SetInfo(next);
}
