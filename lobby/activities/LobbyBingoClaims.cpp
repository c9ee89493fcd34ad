// Claims of the bingo window: the request, its reply, the finished lines and the reward pop-ups.
#include <algorithm>
#include <climits>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/BingoRecord.h"
#include "lobby/activities/LobbyBingoLayer.h"
#include "lobby/activities/LobbyBingoRewardItem.h"
#include "lobby/activities/LobbyBingoTaskItem.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
// Layout of a claim reply: result at byte 0, id at 4, applied flag at 8, entry count at 12 and a
// 32-byte id list at 16, which makes a head of 48. Each 24-byte entry after it holds a 4-byte kind
// and a 20-byte amount text.
constexpr std::size_t kReplyHead = 48;
constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kIdsSize = 32;
// This result code is treated as a finished claim, not as an error that closes the window.
constexpr int kAlreadyClaimed = 279;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// The pointer leads into the model's own vector, so use it at once and do not keep it across a
// change of the grid. Null when no cell has the id.
const UserBingoTaskInfo* gridRecord(int32_t id)
{
    for (const UserBingoTaskInfo& cell : user()->m_vcBingoGrid)
        if (cell.iTaskID == id)
            return &cell;
    return nullptr;
}

const UserBingoTaskInfo* lineRecord(int32_t id)
{
    for (const UserBingoTaskInfo& line : user()->m_vcBingoLines)
        if (line.iTaskID == id)
            return &line;
    return nullptr;
}

// The decimal ids of a "," list; anything else is passed over.
std::vector<int32_t> idsOf(const std::string& text)
{
    std::vector<int32_t> ids;
    for (const std::string& part : BaseFunc::stringSplit(text, ",")) {
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        // A part such as "12x" stops the parse before its end and is dropped. The empty test is
        // needed because an empty part would otherwise pass as 0, and the range test keeps the
        // narrowing cast exact.
        if (!part.empty() && end && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX)
            ids.push_back(static_cast<int32_t>(value));
    }
    return ids;
}

// Adds in 64 bits and then clamps, so a balance of 2147483000 plus 1000 ends at 2147483647 instead
// of wrapping to a negative number.
int32_t addVouchers(int32_t balance, long long amount)
{
    const long long sum = SaturatingAdd<long long>(balance, amount);
    if (sum > INT32_MAX)
        return INT32_MAX;
    return sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

// Moves the big reward one step on for a claim that is done. The progress is kept as text, so "4"
// is parsed, raised and written back as "5"; an empty text counts as 0 and becomes "1".
void addBigProgress()
{
    UserBingoTaskInfo& big = user()->m_stBingoFinal;
    const std::string next = std::to_string(SaturatingAdd<long long>(bingo::Number(big.szProgress), 1));
    user()->UpdateBingoTaskProgress(big.iTaskID, next.c_str());
}
} // namespace

// ---------------------------------------------------------------- requests

void LobbyBingoLayer::GetBingoAward(const UserBingoTaskInfo& info)
{
    FormatLog("GetBingoAward " + std::to_string(info.iTaskID));
    StartRequestTimer(5);
    m_iLastClaimId = info.iTaskID;
    std::vector<char> record(kClaimSize, 0);
    std::memcpy(record.data() + 148, &info.iTaskID, 4);
    // A request that could not be sent must not enter the queue: ReadClaimReply accepts cell
    // replies by that queue, and the pending count decides when the line animation starts.
    if (HttpMgr::getInstance()->SendAsyncRequest(kClaimMsg, record.data(), kClaimSize, this, true, 0) != 0)
        return;
    m_vcClaimQueue.push_back(info.iTaskID);
    ++m_iPendingClaims;
}

void LobbyBingoLayer::onBtnBigRewardClick(eng::Ref*)
{
    FormatLog("onBtnBigRewardClick");
    // Only one big claim may be in flight, because its reply is recognised by this single flag
    // together with the id.
    if (m_bBigClaimPending || !user()->m_bBingoFinalClaimable)
        return;
    StartRequestTimer(5);
    std::vector<char> record(kClaimSize, 0);
    const int32_t id = user()->m_stBingoFinal.iTaskID;
    const int32_t big = 1;
    std::memcpy(record.data() + 148, &id, 4);
    // The 1 at byte 152 sets the big claim apart; a cell claim sends the same record with those
    // bytes left at zero.
    std::memcpy(record.data() + 152, &big, 4);
    if (HttpMgr::getInstance()->SendAsyncRequest(kClaimMsg, record.data(), kClaimSize, this, true, 0) != 0)
        return;
    m_bBigClaimPending = true;
    UpdateBigRewardBtn();
}

bool LobbyBingoLayer::IsCellClaim(int32_t id) const
{
    return std::find(m_vcClaimQueue.begin(), m_vcClaimQueue.end(), id) != m_vcClaimQueue.end();
}

// ---------------------------------------------------------------- replies

void LobbyBingoLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode)
{
    if (msgType != kClaimMsg) {
        BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transportCode);
        return;
    }
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    // This case returns before the base handler is reached, so it stops the request timer and
    // clears the pending mark itself.
    if (transportCode == 0 && reader.has(0, 4) && reader.i32(0) == kAlreadyClaimed) {
        ClaimReply answered;
        if (!ReadClaimReply(reply, length, answered))
            return;
        KillTimer(kRequestTimerId);
        m_bRequestPending = false;
        HandleAlreadyClaimed(answered);
        return;
    }
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, transportCode);
    if (transportCode != 0) {
        BaseLogic::getInstance()->ShowToast("Network error code[" + std::to_string(transportCode) + "]");
        CloseLayer(true);
        return;
    }
    // A reply too short to hold a result, or one with any other non-zero result, closes the
    // window. A reply that ReadClaimReply rejects further down is merely dropped and the window
    // stays open.
    if (!reader.has(0, 4) || reader.i32(0) != 0) {
        CloseLayer(true);
        return;
    }
    ClaimReply claimed;
    if (ReadClaimReply(reply, length, claimed))
        HandleClaimed(claimed);
}

// Checks the reply against its length and the claims in flight; false (logged) drops it whole.
bool LobbyBingoLayer::ReadClaimReply(const char* reply, int length, ClaimReply& out)
{
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 8)) {
        FormatLog("claim reply of " + std::to_string(length) + " bytes dropped");
        return false;
    }
    out.result = reader.i32(0);
    out.id = reader.i32(4);
    // Both the flag and the id must match, so a reply with the big id and no big claim in flight
    // has to be found in the cell queue like any other.
    const bool big = m_bBigClaimPending && out.id == user()->m_stBingoFinal.iTaskID;
    if (!big && !IsCellClaim(out.id)) {
        FormatLog("claim reply for " + std::to_string(out.id) +
                                                      " matches no claim, dropped");
        return false;
    }
    // An already-done reply needs just its result and id, so 8 bytes are enough for it.
    if (out.result == kAlreadyClaimed)
        return true;
    out.applied = reader.has(8, 4) ? reader.i32(8) : 0;
    if (out.applied != 1)
        return true;
    // Besides guarding the head fields, this keeps the unsigned subtraction below from wrapping on
    // a short reply.
    if (!reader.has(0, kReplyHead)) {
        FormatLog("claim reply of " + std::to_string(length) +
                                                      " bytes without its head dropped");
        return false;
    }
    const int32_t count = reader.i32(12);
    // Whole entries that the bytes can hold: a reply of 110 bytes has (110 - 48) / 24 = 2, so an
    // announced count of 3 is cut to 2 and logged. A negative count reads as 0.
    const std::size_t fit = (reader.size() - kReplyHead) / kEntrySize;
    const std::size_t n = count < 0 ? 0 : std::min(static_cast<std::size_t>(count), fit);
    if (n != static_cast<std::size_t>(std::max(count, 0)))
        FormatLog("claim reply: " + std::to_string(count) + " entries, " +
                                                      std::to_string(n) + " read");
    out.ids = idsOf(reader.text(16, kIdsSize));
    for (std::size_t i = 0; i < n; ++i) {
        // The second entry (i = 1) starts at 48 + 24 = 72, with its kind at 72 and its amount text
        // at 76. Kind 1 adds to the coins, every other kind to the vouchers.
        const std::size_t at = kReplyHead + i * kEntrySize;
        const long long amount = bingo::Number(reader.text(at + 4, 20));
        long long& sum = reader.i32(at) == 1 ? out.coins : out.vouchers;
        sum = SaturatingAdd(sum, amount);
    }
    out.entries = static_cast<int>(n);
    return true;
}

// Brings the model and the board in line with a claim that was settled earlier. Nothing is
// credited, since ReadClaimReply leaves the sums of such a reply unread.
void LobbyBingoLayer::HandleAlreadyClaimed(const ClaimReply& reply)
{
    FormatLog("claim " + std::to_string(reply.id) + " already done");
    if (m_bBigClaimPending && reply.id == user()->m_stBingoFinal.iTaskID) {
        m_bBigClaimPending = false;
        user()->UpdateBingoTaskById(reply.id, 1);
        addBigProgress();
        user()->m_bBingoFinalClaimable = false;
        DelayUpdateUi();
        return;
    }
    // The record is updated before UpdateTaskInfo runs, because the line check in there reads the
    // state of the grid records.
    user()->UpdateBingoTaskById(reply.id, 1);
    addBigProgress();
    UpdateTaskInfo(reply.id, true);
    if (m_pHandAni)
        CheckTaskHandTips();
}

void LobbyBingoLayer::HandleClaimed(const ClaimReply& reply)
{
    // Worked out once at the start, since the pending flag it depends on is cleared before the
    // later branches ask again.
    const bool big = m_bBigClaimPending && reply.id == user()->m_stBingoFinal.iTaskID;
    if (reply.applied != 1) {
        FormatLog("claim " + std::to_string(reply.id) + " took no effect");
        if (big) {
            m_bBigClaimPending = false;
            UpdateBigRewardBtn();
        } else {
            // The claim still has to leave the queue and the pending count, or the animation of
            // other finished lines would wait for it; false keeps this cell out of the line check.
            UpdateTaskInfo(reply.id, false);
        }
        return;
    }
    user()->UpdateBingoTaskById(reply.id, 1);
    addBigProgress();
    if (big) {
        m_bBigClaimPending = false;
        user()->m_bBingoFinalClaimable = false;
    } else {
        UpdateTaskInfo(reply.id, true);
    }
    // The balances are raised before any pop-up is shown, so the refresh events and texts that
    // follow already carry the new amounts.
    CreditRewards(reply);
    // MarkCompleted runs only when the reply held at least one reward entry. When it finds the big
    // reward among the ids, the guide check below is left out.
    const bool bigInList = reply.entries > 0 && MarkCompleted(reply.ids);
    if (big) {
        ShowBigReward();
        return;
    }
    if (!bigInList && m_pHandAni)
        CheckTaskHandTips();
}

void LobbyBingoLayer::CreditRewards(const ClaimReply& reply)
{
    user()->m_lCoins = SaturatingAdd<long long>(user()->m_lCoins, reply.coins);
    user()->m_iVoucher = addVouchers(user()->m_iVoucher, reply.vouchers);
}

// Marks the completed lines (their slots wait for the pop-up); true when the big reward is among them.
bool LobbyBingoLayer::MarkCompleted(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids) {
        user()->UpdateBingoTaskById(id, 1);
        if (const UserBingoTaskInfo* line = lineRecord(id)) {
            // Lines sit at board indexes 9 to 16, which become slots 0 to 7: index 12 gives slot
            // 3. A line outside that range is still marked in the model but gets no slot, hence no
            // part in the pop-up.
            if (bingo::IsLineIndex(line->iValue1)) {
                m_vcRewardSlots.push_back(line->iValue1 - bingo::kFirstLine);
                HttpMgr::getInstance()->SendBehaviourLog("bingo_award", 26, 999, id, 0, "", "", "", "", "");
            } else {
                FormatLog("line " + std::to_string(id) + " at board index " + std::to_string(line->iValue1) +
                          " dropped");
            }
        }
        if (id == user()->m_stBingoFinal.iTaskID) {
            user()->m_bBingoFinalClaimable = false;
            BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
            user()->m_stBingoFinal.iState = 1;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- finished lines

void LobbyBingoLayer::UpdateTaskInfo(int32_t claimId, bool claimed)
{
    if (m_pBigRewardBtn)
        m_pBigRewardBtn->setVisible(user()->m_stBingoFinal.iState != 1);
    // Takes out one queue entry for the id; a claim that is not queued skips the line check but
    // still reaches the pending count.
    auto it = std::find(m_vcClaimQueue.begin(), m_vcClaimQueue.end(), claimId);
    if (it != m_vcClaimQueue.end()) {
        m_vcClaimQueue.erase(it);
        if (claimed)
            CheckTaskFinsh(claimId);
    }
    // Finished lines are collected until the last open claim is answered, so they play together.
    // With three claims open the first two replies lower the count to 1, and the third starts the
    // animation before it reaches 0.
    if (m_iPendingClaims == 1)
        PlayWMovie();
    if (m_iPendingClaims > 0)
        --m_iPendingClaims;
}

// The cell supplies only the task id; the state comes from the model's record, which is the one
// that claims update. A missing cell or record counts as not claimed.
bool LobbyBingoLayer::IsClaimedAt(int index) const
{
    const LobbyBingoTaskItem* cell = GetTaskItem(index);
    const UserBingoTaskInfo* record = cell ? gridRecord(cell->GetTaskInfo().iTaskID) : nullptr;
    return record && record->iState == 1;
}

void LobbyBingoLayer::CheckTaskFinsh(int32_t taskId)
{
    int c = -1;
    for (int i = 0; i < bingo::kCells; ++i)
        if (GetTaskItem(i) && GetTaskItem(i)->GetTaskInfo().iTaskID == taskId)
            c = i;
    // The task is not on the board, so there is no row or column to test.
    if (c < 0)
        return;
    const int r = c / 3;
    const int k = c % 3;
    // The row and column of the cell plus both diagonals. Cell 5 has r = 1 and k = 2, giving row
    // 3, 4, 5 and column 2, 5, 8; it lies on neither diagonal, so the test for the cell itself
    // rules those out.
    const int lines[4][3] = {{r * 3, r * 3 + 1, r * 3 + 2}, {k, k + 3, k + 6}, {0, 4, 8}, {2, 4, 6}};
    std::set<int32_t> cells;
    for (int l = 0; l < 4; ++l) {
        const int* line = lines[l];
        const bool through = line[0] == c || line[1] == c || line[2] == c;
        // The set merges lines that share a cell: when claiming cell 4 completes the middle row
        // and column, it holds 1, 3, 4, 5, 7 and each cell plays once.
        if (through && IsClaimedAt(line[0]) && IsClaimedAt(line[1]) && IsClaimedAt(line[2]))
            cells.insert(line, line + 3);
    }
    if (!cells.empty())
        m_mapFinishCells[taskId] = cells;
}

void LobbyBingoLayer::PlayWMovie()
{
    for (const auto& entry : m_mapFinishCells) {
        int counter = 0;
        int previousRow = 0;
        for (int32_t index : entry.second) {
            LobbyBingoTaskItem* cell = GetTaskItem(index);
            // The set runs in ascending order, so the counter rises at each new row. Column 2, 5,
            // 8 gets 0, 1/3 and 2/3, while the middle row gets 1/3 for all its cells.
            if (index / 3 != previousRow)
                ++counter;
            previousRow = index / 3;
            if (!cell)
                continue;
            // Each cell reports back, but the first call that can show the pop-up empties the
            // slots and the later ones return at once.
            cell->m_selectCallback = [this] { PlayGetRewardAni(); };
            cell->PlaySelectMovie(static_cast<float>(counter) / 3.0f, true);
        }
        AudioMgr::getInstance()->playEffect("sounds/lobby_bingo_reward.mp3");
    }
    // Cleared so that the next batch of claims does not replay these lines.
    m_mapFinishCells.clear();
}

void LobbyBingoLayer::PlayGetRewardAni()
{
    if (m_vcRewardSlots.empty())
        return;
    // Retried one second after the last try while a pop-up of this window is on the screen.
    if (m_bRewardShowing) {
        SetTimer(kRewardTimer, 1, 1);
        return;
    }
    for (LobbyBingoRewardItem* cell : m_vcLineItems)
        if (cell)
            if (const UserBingoTaskInfo* line = lineRecord(cell->GetTaskInfo().iTaskID))
                cell->UpdateRewardUi(*line);
    long long coins = 0;
    long long vouchers = 0;
    for (int32_t slot : m_vcRewardSlots)
        if (const LobbyBingoRewardItem* cell = GetLineItem(slot))
            (cell->GetPropID() == 1 ? coins : vouchers) += cell->GetPropNum();
    // Emptied once the totals are taken, so slots that arrive while the pop-up is open belong to
    // the next one.
    m_vcRewardSlots.clear();
    LobbyServices::RewardPopUp reward;
    reward.kind = 0;
    if (vouchers > 0)
        reward.items.push_back(QZPropInfo{2, vouchers});
    if (coins > 0)
        reward.items.push_back(QZPropInfo{1, coins});
    reward.zOrder = 300;
    reward.autoCloseSeconds = 3;
    // When new slots are waiting at the close, the refresh is left to the pop-up that will show
    // them.
    reward.closed = [this] {
        m_bRewardShowing = false;
        if (m_vcRewardSlots.empty())
            DelayUpdateUi();
    };
    m_bRewardShowing = true;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    LobbyServices::ShowReward(this, reward);
}

void LobbyBingoLayer::DelayUpdateUi()
{
    if (m_pCoinText)
        m_pCoinText->setString(BaseFunc::GetMoneyString(user()->m_lCoins, 0));
    if (m_pLotteryText)
        m_pLotteryText->setString(BaseFunc::GetMoneyString(user()->m_iVoucher, 0));
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    UpdateBigRewardBtn();
    CheckRewardIsGet();
}

void LobbyBingoLayer::CheckRewardIsGet()
{
    if (!m_pBigRewardMask)
        return;
    const UserBingoTaskInfo& big = user()->m_stBingoFinal;
    const long long target = bingo::Number(big.szTargetCount);
    // A missing or non-numeric target reads as 0 and hides the mask, as otherwise any progress
    // would count as reached.
    if (target <= 0 || bingo::Number(big.szProgress) < target) {
        m_pBigRewardMask->setVisible(false);
        return;
    }
    // The method runs on every refresh, so the old animation goes first and at most one is kept.
    m_pBigRewardMask->removeChildByName("bigRewardAni");
    if (auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_bingo_shizi.skel",
                                                                     "lobby/bingo/eff_spine_a_bingo_shizi.atlas")) {
        spine->setName("bigRewardAni");
        spine->setAnimation(0, "bingo", false);
        m_pBigRewardMask->addChild(spine, 30);
    }
    m_pBigRewardMask->setVisible(true);
    AudioMgr::getInstance()->playEffect("sounds/lobby_bingo_big_reward.mp3");
}

// The big reward's pop-up on the scene; its close refreshes this window while it is open.
void LobbyBingoLayer::ShowBigReward()
{
    const long long amount = user()->m_lBingoFinalAmount;
    // The pop-up hangs on the scene and can outlive this window, so the callbacks hold a reference
    // instead of a bare pointer. The isRunning test then skips the refresh once the window has
    // left the stage.
    eng::RefPtr<LobbyBingoLayer> self(this);
    LobbyServices::RewardPopUp reward;
    reward.kind = 0;
    reward.zOrder = 300;
    if (user()->m_iBingoFinalKind == 2) {
        reward.items.push_back(QZPropInfo{2, amount});
        reward.closed = [self] {
            if (self->isRunning())
                self->DelayUpdateUi();
        };
    } else {
        // Any kind but 2 is paid as coins, and the coin effect at the close plays even if the
        // window is gone by then.
        reward.coins = amount;
        reward.option = 3;
        reward.closed = [self, amount] {
            LobbyLogic::getInstance()->showExplodeCoinEffect(amount, true, 0, eng::Vec2(), eng::Vec2());
            if (self->isRunning())
                self->DelayUpdateUi();
        };
    }
    LobbyServices::ShowReward(GameSceneBase::m_pGameScene, reward);
}
