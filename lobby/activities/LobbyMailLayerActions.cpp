// The mailbox's requests: refresh (web message 39), collect (web message 40) and deletion.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/ListView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZPropInfo.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/activities/LobbyMailLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"

namespace {
constexpr int kCategory = 4;
constexpr int kMailRedPoint = 1103;
constexpr int kBlockSeconds = 10;
constexpr int kTimeoutSeconds = 5;
constexpr int kRefreshTrigger = 2;
constexpr int kRewardZOrder = 300;
constexpr int kIdOffset = 148;
// Fits the largest long long, 9223372036854775807, which is 19 digits plus the terminator.
constexpr int kIdWidth = 20;

int deviceNow() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

void behaviourLog(const char* event, int value, const char* firstText = "")
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kCategory, 999, value, 0, firstText, "", "", "", "");
}

// The log takes an int, so just the low 32 bits of the id are kept: 4294967301 becomes 5. Ids that
// differ only in higher bits look the same there.
int lowBits(long long id) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(id))); }


// Tells the server how far the mails held here reach. Starting from the model's stored latest id
// means an empty list still sends that value, and a larger id in the list overrides it.
long long largestMailId()
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    long long largest = user->m_lLatestMailID;
    for (const LobbyMailInfo& mail : user->m_vcMails)
        largest = std::max(largest, LobbyMail::IdOf(mail));
    return largest;
}

// The entries of a collect reply that are there whole: the count at 4 cut to the reply.
std::size_t presentEntries(TKByteReader& reader)
{
    // Entries are 8 bytes each and start at offset 8. A 28-byte reply holds (28 - 8) / 8 = 2 whole
    // ones, so a count of 5 is cut to 2. The size test comes first because the unsigned
    // subtraction would wrap below 8.
    const std::size_t present = reader.size() >= 8 ? (reader.size() - 8) / 8 : 0;
    const int32_t count = reader.has(4, 4) ? reader.i32(4) : 0;
    return count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), present) : 0;
}

// Scans the amounts before anything is credited, so one negative entry drops the whole reply and
// not just its own share.
bool hasNegativeAmount(TKByteReader& reader)
{
    const std::size_t count = presentEntries(reader);
    for (std::size_t i = 0; i < count; ++i)
        if (reader.i32(12 + 8 * i) < 0)
            return true;
    return false;
}

bool isShownProp(int id)
{
    const int type = GameConfModel::getInstance()->GetPropInfoByID(id).prop_type;
    return type == 1 || type == 2 || type == 3;
}
} // namespace

void LobbyMailLayer::OnClickRefresh(eng::Ref*)
{
    const int now = deviceNow();
    if (now - s_iLastRefreshTime < kRefreshCoolDown) {
        // A request at second 100 and a tap at 112 give 100 + 30 - 112, so the toast names 18
        // seconds.
        BaseLogic::getInstance()->ShowToast("Please refresh after " +
                                            std::to_string(s_iLastRefreshTime + kRefreshCoolDown - now) + "s.");
        return;
    }
    behaviourLog("mail_refresh", 0);
    // Stamped when the request goes out and not when it succeeds, so a failed refresh uses up the
    // cool-down as well.
    s_iLastRefreshTime = now;
    SetTimer(kRefreshTimer, static_cast<float>(kRefreshCoolDown), 1);
    AudioMgr::getInstance()->playButton(0);
    SetRefreshEnabled(false);
    // Zero-filled, so the bytes that are not written below go out as zeros.
    std::vector<char> record(kRefreshSize, 0);
    std::snprintf(record.data() + kIdOffset, kIdWidth, "%lld", largestMailId());
    const int32_t trigger = kRefreshTrigger;
    // The number follows the id text directly, at offset 148 + 20 = 168, and fills the last four
    // bytes of the record.
    std::memcpy(record.data() + kIdOffset + kIdWidth, &trigger, sizeof trigger);
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    StartRequestTimer(kTimeoutSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kRefreshMsg, record.data(), kRefreshSize, this, true);
}

void LobbyMailLayer::OnClickCollect(eng::Ref* sender)
{
    // A call without a sender runs the same collect but plays no button sound.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    if (!m_pSelectedItem)
        return;
    const LobbyMailInfo& mail = m_pSelectedItem->m_stMailInfo;
    // Judged by the server time, and it also turns down a mail whose expiry is 0. The content is
    // redrawn to match the toast, and no request is sent.
    if (LobbyMail::IsPastCollecting(mail, serverNow())) {
        BaseLogic::getInstance()->ShowToast("The current mail has expired");
        RefreshContent(mail);
        return;
    }
    std::vector<char> record(kCollectSize, 0);
    std::snprintf(record.data() + kIdOffset, kIdWidth, "%s", mail.szMailID);
    // Remembered before sending, because the player may select another mail before the reply
    // arrives.
    m_llCollectingId = LobbyMail::IdOf(mail);
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    StartRequestTimer(kTimeoutSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kCollectMsg, record.data(), kCollectSize, this, true);
}

void LobbyMailLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    if (msgType == kRefreshMsg)
        HandleRefreshReply(reply, length, code);
    else if (msgType == kCollectMsg)
        HandleCollectReply(reply, length, code);
}

void LobbyMailLayer::HandleRefreshReply(char* reply, int length, int code)
{
    BaseFunc::getInstance()->unBlockUI();
    // A negative length is read as 0, so the size checks below fail and the reply is ignored.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (code != 0 || !reader.has(0, 4) || reader.i32(0) != 0)
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    // The list is rebuilt, and the selection reset to the top mail, just when the model returns 1.
    // The red dot is posted either way.
    if (user->HandleMailMessage(reply, length) == 1)
        RefreshUI();
    HttpMgr::PostRedPoint(kMailRedPoint, user->IfShowMailRedPoint());
}

// Handles three outcomes. The already-collected code marks the mail and credits nothing; a result
// of 0 with at least one entry marks and credits; any other answer leaves the mail as it was, so
// it can be tried again.
void LobbyMailLayer::HandleCollectReply(const char* reply, int length, int code)
{
    BaseFunc::getInstance()->unBlockUI();
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (code != 0 || !reader.has(0, 4))
        return;
    const int result = reader.i32(0);
    if (result == kCollectedCode) {
        MarkSelectedCollected();
        PostMailRedPoint(true);
        return;
    }
    if (result != 0 || !reader.has(4, 4) || reader.i32(4) < 1)
        return;
    if (hasNegativeAmount(reader)) {
        FormatLog("collect reply with an amount below zero dropped");
        return;
    }
    MarkSelectedCollected();
    CreditCollected(reply, length);
    PostMailRedPoint(true);
}

void LobbyMailLayer::MarkSelectedCollected()
{
    // The model is updated by id whatever is selected now. The row, the button and the collected
    // mark change only if the same mail is still selected, since otherwise the right side shows
    // another one.
    UserInfoModel::getInstance()->SetUserMailState(m_llCollectingId, 1);
    if (!m_pSelectedItem || LobbyMail::IdOf(m_pSelectedItem->m_stMailInfo) != m_llCollectingId)
        return;
    m_pSelectedItem->m_stMailInfo.iState = 1;
    m_pSelectedItem->ShowRedPoint(false);
    if (m_pBtnCollect)
        m_pBtnCollect->setVisible(false);
    if (m_pSprCollected) {
        m_pSprCollected->setVisible(true);
        m_pSprCollected->setTexture("images/lobby_mail/inbox_collected.png");
    }
}

// Adds the reply's entries to the user model and opens the reward pop-up. The caller has already
// checked that the length covers the result and the count and that no amount is negative.
void LobbyMailLayer::CreditCollected(const char* reply, int length)
{
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    const std::size_t count = presentEntries(reader);
    UserInfoModel* user = UserInfoModel::getInstance();
    long long coins = 0;
    std::vector<QZPropInfo> items;
    for (std::size_t i = 0; i < count; ++i) {
        const int type = reader.i32(8 + 8 * i);
        const int amount = reader.i32(12 + 8 * i);
        // Type 1 is coins and is summed instead of listed. Entries (1, 500), (2, 3) and (1, 200)
        // give 700 coins and one item of id 2 with amount 3.
        if (type == 1) {
            coins = SaturatingAdd<long long>(coins, amount);
            continue;
        }
        QZPropInfo item;
        item.m_iPropId = type;
        item.m_lPropNum = amount;
        items.push_back(item);
        // The voucher count has 32 bits, so the sum is made in 64 bits and limited before the
        // cast: 2147483600 plus 100 ends at 2147483647 instead of turning negative.
        if (type == 2)
            user->m_iVoucher = static_cast<int32_t>(
                std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, SaturatingAdd<long long>(user->m_iVoucher, amount))));
        else
            user->AddProp(type, amount);
    }
    LobbyServices::RewardPopUp reward;
    if (coins >= 1) {
        QZPropInfo coinItem;
        coinItem.m_iPropId = 1;
        coinItem.m_lPropNum = coins;
        // Coins go to the front as one combined item, whatever their place in the reply. A sum of
        // 0 adds neither the item nor the closing effect.
        items.insert(items.begin(), coinItem);
        // The sum is captured by value because the callback outlives this call.
        reward.closed = [coins] {
            LobbyLogic::getInstance()->showExplodeCoinEffect(coins, false, 1, eng::Vec2(), eng::Vec2());
        };
    }
    user->m_lCoins = SaturatingAdd<long long>(user->m_lCoins, coins);
    char sum[24];
    std::snprintf(sum, sizeof sum, "%lld", coins);
    behaviourLog("mail_collect", lowBits(m_llCollectingId), sum);
    // Kind 4 is for a single item whose configured type is 1, 2 or 3; several items, or a type
    // outside these, use kind 0. The size is tested first so that an empty list is never indexed.
    reward.kind = items.size() == 1 && isShownProp(items[0].m_iPropId) ? 4 : 0;
    reward.items = items;
    reward.zOrder = kRewardZOrder;
    LobbyServices::ShowReward(GameSceneBase::m_pLobbyView, reward);
    // Sent last, when coins, vouchers and props all have their new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

void LobbyMailLayer::PostMailRedPoint(bool hideOnly)
{
    const bool show = UserInfoModel::getInstance()->IfShowMailRedPoint();
    // After a collect, a dot that other mails still need is left alone, and a post goes out once
    // none needs it.
    if (!show || !hideOnly)
        HttpMgr::PostRedPoint(kMailRedPoint, show);
}

// State 1 can always go, and an otherwise unread mail never can. A read one goes when its first
// attachment text has at most one character or its expiry has passed, which includes an expiry of
// 0. The row's copy is judged, where selecting sets the read mark.
bool LobbyMailLayer::IsDeletable(const LobbyMailItem* item, int now) const
{
    const LobbyMailInfo& mail = item->m_stMailInfo;
    if (mail.iState == 1)
        return true;
    if (!mail.bRead)
        return false;
    return strnlen(mail.szAttach[0], sizeof(mail.szAttach[0])) < 2 || LobbyMail::ExpiryPassed(mail, now);
}

void LobbyMailLayer::OnClickDelete(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    bool deleted = false;
    if (m_pListMail) {
        const int now = serverNow();
        // The index moves on only past a row that stays. Removing row 1 brings the old row 2 to
        // position 1, so the same index is looked at again and the size is read anew on each pass.
        for (long i = 0; i < static_cast<long>(m_pListMail->getItems().size());) {
            auto* item = dynamic_cast<LobbyMailItem*>(m_pListMail->getItem(i));
            if (!item || !IsDeletable(item, now)) {
                ++i;
                continue;
            }
            // Selection and model are dealt with before removeItem, because removing the row can
            // destroy it together with the id that is read from it.
            if (item == m_pSelectedItem)
                m_pSelectedItem = nullptr;
            UserInfoModel::getInstance()->DeleteUserMailInfo(LobbyMail::IdOf(item->m_stMailInfo));
            m_pListMail->removeItem(i);
            deleted = true;
        }
    }
    if (deleted) {
        const auto& items = m_pListMail->getItems();
        // Closes the gaps in the stored indexes: of rows 0 to 3 with 1 deleted, the old 2 and 3
        // become 1 and 2.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (auto* item = dynamic_cast<LobbyMailItem*>(items.at(i)))
                item->m_iIndex = static_cast<int>(i);
        // A selection that survived the deletion is kept; if it was deleted, the new top row takes
        // its place.
        if (!items.empty() && !m_pSelectedItem)
            CallbackClickItem(dynamic_cast<LobbyMailItem*>(m_pListMail->getItem(0)));
        if (!items.empty())
            m_pListMail->jumpToTop();
        else
            ShowNodeEmpty(true);
    } else {
        BaseLogic::getInstance()->ShowToast("There are currently no mails that can be deleted.");
    }
    // Logged for each tap, whether or not a mail was deleted.
    behaviourLog("mail_delete_all", 0);
}
