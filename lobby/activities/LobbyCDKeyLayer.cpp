/*
 * Runs the redeem-code window from the typed text to the credited rewards. The confirm press trims
 * the text with CodeOfText, packs it into a zero-filled request record and sends it while the
 * screen is blocked. CallBackAsyncHttpRes receives the answer and splits it: a transport error
 * gives a toast, a result of 1 or more goes to ShowRefusal, and the rest goes to TakeRewards. An
 * answer starts with a 32-bit result, followed by the refusal text or by a pair count at byte 4
 * and kind/amount pairs from byte 8. m_strSentCode carries the code from the press to the success
 * log.
 */
#include "lobby/activities/LobbyCDKeyLayer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/GameSceneBase.h"

namespace {
constexpr int kCategory = 8;
constexpr int kBlockSeconds = 60;
constexpr int kTimeoutSeconds = 5;
constexpr int kRewardZOrder = 300;
constexpr int kCoinKind = 1;
constexpr int kVoucherKind = 2;

eng::ui::Button* buttonOf(eng::Node* panel, const char* name)
{
    // The cast gives null for a child of another type as well, so callers test the result before
    // wiring it.
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByName(name)) : nullptr;
}

void behaviourLog(const char* event, int value, const char* fourthText = "")
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kCategory, 999, value, 0, "", "", "", fourthText, "");
}

// The log value of a refusal; -1: the refusal sends no log.
int refusalOutcome(int result)
{
    switch (result) {
    case 228:
        return 2;
    case 229:
        return 4;
    case 230:
        return 3;
    default:
        return -1;
    }
}

// Bytes of the UTF-8 character that starts with `lead`; 0 for a byte that starts none.
std::size_t characterBytes(unsigned char lead)
{
    // The high bits of the lead byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes. A
    // continuation byte such as 0x82 matches no mask and yields 0.
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

LobbyCDKeyLayer::LobbyCDKeyLayer() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
}

void LobbyCDKeyLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

std::string LobbyCDKeyLayer::CodeOfText(const std::string& typed)
{
    // 31 bytes, so that the zero-filled record still holds a zero after the longest code.
    const std::size_t room = kCodeBytes - 1;
    std::size_t end = 0;
    while (end < typed.size()) {
        const std::size_t bytes = characterBytes(static_cast<unsigned char>(typed[end]));
        // A length of 0 has to stop the loop, since end would not move. With 30 ASCII bytes
        // followed by a three-byte character, 33 exceeds 31 and the code ends at 30, not inside
        // the character.
        if (bytes == 0 || end + bytes > typed.size() || end + bytes > room)
            break;
        end += bytes;
    }
    return typed.substr(0, end);
}

void LobbyCDKeyLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    behaviourLog("cdkey_pop", 1);
    eng::Node* center = m_pRootNode ? m_pRootNode->getChildByName("imgCenter") : nullptr;
    if (auto* close = buttonOf(center ? center->getChildByName("imgBG") : nullptr, "btnClose")) {
        close->SetScaleBtnNode(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    if (auto* confirm = buttonOf(center, "btnConfirm")) {
        confirm->SetScaleBtnNode(true);
        confirm->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    }
    m_pTipText = center ? dynamic_cast<eng::ui::Text*>(center->getChildByName("txtTip")) : nullptr;
    CreateCodeField(center);
}

void LobbyCDKeyLayer::CreateCodeField(eng::Node* center)
{
    eng::Node* background = center ? center->getChildByName("SprTextBG") : nullptr;
    // A second entry keeps the field that exists instead of stacking another one on it.
    if (!background || m_pCodeField)
        return;
    m_pCodeField = eng::ui::TextField::create("Kindly input CDKey here", "Arial", 32);
    m_pCodeField->setName("codeField");
    m_pCodeField->setTouchEnabled(true);
    m_pCodeField->setTouchAreaEnabled(true);
    m_pCodeField->setTouchSize(eng::Size(478, 58));
    m_pCodeField->setContentSize(eng::Size(478, 58));
    const eng::Size size = background->getContentSize();
    m_pCodeField->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    m_pCodeField->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
    m_pCodeField->setPlaceHolderColor(eng::Color3B(174, 169, 210));
    m_pCodeField->setTextColor(eng::Color4B(148, 73, 189, 255));
    m_pCodeField->setMaxLengthEnabled(true);
    // This limit is separate from the byte limit in CodeOfText: of twenty three-byte characters
    // only ten, 30 bytes, go into the request.
    m_pCodeField->setMaxLength(kMaxCodeCharacters);
    background->addChild(m_pCodeField);
}

void LobbyCDKeyLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyCDKeyLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    behaviourLog("cdkey_pop", 0);
    CloseLayer(true);
}

void LobbyCDKeyLayer::onBtnConfirmClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string code = CodeOfText(m_pCodeField ? m_pCodeField->getString() : std::string());
    // Also reached when the text begins with a byte that starts no UTF-8 character, because
    // CodeOfText then returns nothing.
    if (code.empty()) {
        BaseLogic::getInstance()->ShowToast("CDKey CANNOT be blank!");
        behaviourLog("cdkey_exchange", 1);
        return;
    }
    std::vector<char> record(kRequestSize, 0);
    // The field runs from byte 148 to the record's end at 180. At most 31 bytes are copied, so the
    // last byte stays zero.
    std::memcpy(record.data() + kCodeOffset, code.data(), code.size());
    // Kept in a member because the field can be edited before the answer arrives, and the success
    // log needs the code that was sent.
    m_strSentCode = code;
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    StartRequestTimer(kTimeoutSeconds);
    HttpMgr::getInstance()->SendAsyncRequest(kRedeemMsg, record.data(), kRequestSize, this, true);
    FormatLog("onBtnConfirmClick");
}

void LobbyCDKeyLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // Lifted before any check, so none of the early returns below leaves the screen blocked.
    BaseFunc::getInstance()->unBlockUI();
    if (msgType != kRedeemMsg)
        return;
    if (code != 0) { // the web client's failure codes are above zero
        BaseLogic::getInstance()->ShowToast("Network error, please try again.");
        return;
    }
    // A negative length becomes 0; cast directly, it would turn into a huge size.
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 4)) {
        FormatLog("short reply of the redeem code");
        return;
    }
    const int result = reader.i32(0);
    if (result >= 1) {
        ShowRefusal(result, reader.text(4, reader.size() - 4));
        return;
    }
    TakeRewards(reply, length);
}

void LobbyCDKeyLayer::ShowRefusal(int result, const std::string& text)
{
    if (m_pTipText) {
        m_pTipText->setVisible(true);
        m_pTipText->setString(text);
    }
    const int outcome = refusalOutcome(result);
    if (outcome >= 0)
        behaviourLog("cdkey_exchange", outcome);
}

void LobbyCDKeyLayer::TakeRewards(const char* reply, int length)
{
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    const int count = reader.has(4, 4) ? reader.i32(4) : 0;
    // Pairs past the end of the reply are not there.
    const int present = static_cast<int>((reader.size() - std::min<std::size_t>(reader.size(), 8)) / 8);
    // The count is not taken at its word: a 30-byte reply has room for (30 - 8) / 8 = 2 pairs, so
    // a count of 5 becomes 2. A negative count ends in the branch below.
    const int pairs = std::min(count, present);
    if (pairs <= 0) {
        RemoveAtOnce();
        return;
    }
    // All amounts are checked before the first one is credited, so a bad pair cannot leave the
    // user with half of the rewards.
    for (int i = 0; i < pairs; ++i) {
        if (reader.i32(12 + 8 * static_cast<std::size_t>(i)) < 0) {
            FormatLog("redeem reply with an amount below zero dropped");
            return;
        }
    }
    behaviourLog("cdkey_exchange", 0, m_strSentCode.c_str());
    UserInfoModel* user = UserInfoModel::getInstance();
    long long coins = 0;
    std::vector<QZPropInfo> items;
    for (int i = 0; i < pairs; ++i) {
        const int kind = reader.i32(8 + 8 * static_cast<std::size_t>(i));
        const int amount = reader.i32(12 + 8 * static_cast<std::size_t>(i));
        // Coins are summed over all pairs and become one item at the front of the list; other
        // kinds keep an item per pair.
        if (kind == kCoinKind) {
            coins = SaturatingAdd<long long>(coins, amount);
            continue;
        }
        QZPropInfo item;
        item.m_iPropId = kind;
        item.m_lPropNum = amount;
        items.push_back(item);
        // Vouchers also raise the user's own counter, added in 64 bits and clamped because that
        // counter holds only 32.
        if (kind == kVoucherKind)
            user->m_iVoucher = static_cast<int32_t>(
                std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, SaturatingAdd<long long>(user->m_iVoucher, amount))));
    }
    LobbyServices::RewardPopUp reward;
    reward.kind = 0;
    reward.zOrder = kRewardZOrder;
    if (coins >= 1) {
        QZPropInfo coinItem;
        coinItem.m_iPropId = kCoinKind;
        coinItem.m_lPropNum = coins;
        items.insert(items.begin(), coinItem);
        user->m_lCoins = SaturatingAdd<long long>(user->m_lCoins, coins);
        // Captures the sum by value and not this window, which is removed below while the pop-up
        // may still be open.
        reward.closed = [coins] {
            LobbyLogic::getInstance()->showExplodeCoinEffect(coins, false, 0, eng::Vec2(), eng::Vec2());
        };
    }
    reward.items = items;
    reward.option = 1; // the pop-up's own coin picture when there is no item
    LobbyServices::ShowReward(GameSceneBase::m_pGameScene, reward);
    // Sent after both balances are updated, so listeners read the new values.
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    RemoveAtOnce();
}

void LobbyCDKeyLayer::RemoveAtOnce()
{
    // The reply's caller holds no reference: the window lives to the end of the frame.
    retain();
    autorelease();
    removeFromParent();
}
