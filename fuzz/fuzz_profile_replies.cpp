// The replies of the profile and account windows, each delivered to its window while the window
// waits for it. The first byte picks the window and the reply; the rest is the reply's body.
// Beside the sanitizers: a refused or short reply changes no coins, vouchers, nickname or
// status; a binding credits at most its reward; a purchase takes nothing of its own and keeps
// the balances of an accepted reply.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyBuyPropLayer.h"
#include "lobby/profile/LobbyDecorateLayer.h"
#include "lobby/profile/LobbyPersonAvatar.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "lobby/profile/LobbyPersonNameWin.h"
#include "lobby/profile/LobbyPersonStateWin.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "lobby/profile/LobbyPropRules.h"
#include "scene/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr long long kCoins = 100000;
constexpr int kVouchers = 500;
constexpr const char* kNickName = "Raven";
constexpr const char* kStatus = "Out fishing";

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_profile_replies: %s\n", what);
    std::abort();
}

UserInfoModel* user() { return UserInfoModel::getInstance(); }

void step(float seconds)
{
    for (float t = 0; t < seconds; t += kFrame)
        eng::Director::getInstance()->mainLoop(kFrame);
}

// Takes the window off the scene; a window that closed itself is gone already.
void leave(eng::Node* window)
{
    if (window->getParent())
        window->removeFromParent();
    window->release();
}

// Puts a new window on the scene, held until `leave`, and steps its first frame.
template <typename Window>
Window* open(GameScene* scene, Window* window)
{
    window->retain();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(kFrame);
    return window;
}

void mustWait(const BaseView* window)
{
    if (!window->IsRequestPending())
        fail("the window sent no request");
}

// The result of a reply; -1 without one.
int32_t resultOf(const std::vector<char>& reply)
{
    int32_t result = -1;
    if (reply.size() >= 4)
        std::memcpy(&result, reply.data(), 4);
    return result;
}

// The player as every input starts: balances, nickname and status known.
void playerState(bool facebookBound)
{
    UserInfoModel* player = user();
    player->m_iUserID = 4711;
    player->m_lCoins = kCoins;
    player->m_iVoucher = kVouchers;
    std::snprintf(player->m_szNickName, sizeof player->m_szNickName, "%s", kNickName);
    std::snprintf(player->m_szStatus, sizeof player->m_szStatus, "%s", kStatus);
    player->m_iHeadIndex = 102;
    std::snprintf(player->m_szHeadUrl, sizeof player->m_szHeadUrl, "fb_null");
    std::snprintf(player->m_szOwnPhotoUrl, sizeof player->m_szOwnPhotoUrl, "%s",
                  facebookBound ? "https://pictures.example/own.jpg" : "");
    player->SetFlagBind(1, facebookBound);
}

// What one reply may change of the player: with `mayChange` false (a refused or short reply)
// nothing; coins rise by at most `credit` and never fall; the nickname and the status change
// only when the reply may set them.
class Player {
public:
    Player(bool mayChange, long long credit, bool setsNick, bool setsStatus)
        : m_coins(user()->m_lCoins), m_vouchers(user()->m_iVoucher), m_nick(user()->m_szNickName),
          m_status(user()->m_szStatus), m_credit(mayChange ? credit : 0), m_setsNick(mayChange && setsNick),
          m_setsStatus(mayChange && setsStatus)
    {
    }
    void check() const
    {
        const long long coins = user()->m_lCoins;
        if (coins < m_coins || coins - m_coins > m_credit)
            fail("coins changed beyond the reply's reward");
        if (user()->m_iVoucher != m_vouchers)
            fail("vouchers changed");
        if (!m_setsNick && m_nick != user()->m_szNickName)
            fail("the nickname changed");
        if (!m_setsStatus && m_status != user()->m_szStatus)
            fail("the status changed");
    }

private:
    long long m_coins;
    int m_vouchers;
    std::string m_nick, m_status;
    long long m_credit;
    bool m_setsNick, m_setsStatus;
};

// A 36 reply credits its reward only when accepted whole.
Player bindingPlayer(const std::vector<char>& reply)
{
    const LobbyBindAccount::Reply read = LobbyBindAccount::ReadReply(reply.data(), static_cast<int>(reply.size()));
    const bool accepted = read.complete && read.code == 0;
    return Player(accepted, read.reward > 0 ? read.reward : 0, true, false);
}

// ---- the avatar window: the save (24), the Facebook binding (36) and the new picture (56) ----

void avatarSave(GameScene* scene, std::vector<char>& reply)
{
    playerState(true);
    const Player player(false, 0, false, false);
    LobbyPersonAvatar* window = open(scene, LobbyPersonAvatar::create());
    window->onClickFixShowIcon(window->GetIconButtons().at(5), LobbyPersonAvatar::BuiltInIds().at(5));
    window->onBtnClickConfirm(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyPersonAvatar::kProfileMsg);
    step(1);
    player.check();
    if (resultOf(reply) != 0 && user()->m_iHeadIndex != 102)
        fail("a refused save changed the head");
    leave(window);
}

void avatarFacebook(GameScene* scene, std::vector<char>& reply, bool bound)
{
    playerState(bound);
    const int msgType = bound ? LobbyPersonAvatar::kPictureMsg : LobbyBindAccount::kMsg;
    const std::string headBefore = user()->m_szHeadUrl;
    const Player player = bound ? Player(false, 0, false, false) : bindingPlayer(reply);
    LobbyPersonAvatar* window = open(scene, LobbyPersonAvatar::create());
    window->onClickBind(nullptr);
    window->CallBackFaceBookAuthRt(1, "fb-4711", "token-4711");
    mustWait(window);
    fuzz::deliverReply(window, reply, msgType);
    // A second result after the reply is no login of the window.
    window->CallBackFaceBookAuthRt(1, "fb-4711", "token-4711");
    if (window->IsRequestPending())
        fail("a repeated Facebook result sent again");
    step(1);
    player.check();
    if (resultOf(reply) != 0 && headBefore != user()->m_szHeadUrl)
        fail("a refused reply changed the head address");
    leave(window);
}

// ---- the account window's Facebook binding (36) ----

void accountFacebook(GameScene* scene, std::vector<char>& reply)
{
    playerState(false);
    const Player player = bindingPlayer(reply);
    auto* made = new LobbyAccMgr();
    made->autorelease();
    LobbyAccMgr* window = open(scene, made);
    window->onClickBindFB(nullptr);
    window->CallBackFaceBookAuthRt(1, "fb-4711", "token-4711");
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyBindAccount::kMsg);
    step(1);
    player.check();
    leave(window);
}

// ---- the phone window: the one-time code (25) and the binding (36) ----

LobbyPhoneLayer* openPhone(GameScene* scene)
{
    auto* made = new LobbyPhoneLayer();
    made->autorelease();
    made->m_iPhoneMode = LobbyPhoneLayer::kModeBind;
    LobbyPhoneLayer* window = open(scene, made);
    if (!window->m_pEditPhone || !window->m_pEditOTP)
        fail("the phone window has no boxes");
    window->m_pEditPhone->setText("08123456789");
    return window;
}

void phoneCode(GameScene* scene, std::vector<char>& reply)
{
    playerState(false);
    const Player player(false, 0, false, false);
    LobbyPhoneLayer* window = openPhone(scene);
    window->onClickSend(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyPhoneLayer::kCodeMsg);
    step(2);
    player.check();
    leave(window);
}

void phoneBind(GameScene* scene, std::vector<char>& reply)
{
    playerState(false);
    const Player player = bindingPlayer(reply);
    LobbyPhoneLayer* window = openPhone(scene);
    window->editBoxTextChanged(window->m_pEditOTP, "4321");
    window->onBtnConfirmClick(nullptr);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyBindAccount::kMsg);
    step(1);
    player.check();
    leave(window);
}

// ---- the gender confirmation (24), nickname (71) and status (83) ----

void genderSave(GameScene* scene, std::vector<char>& reply)
{
    playerState(false);
    const Player player(false, 0, false, false);
    LobbyPersonFixConfirm* window = open(scene, LobbyPersonFixConfirm::create());
    ConfirmData data;
    data.iHeadIndex = 102;
    data.iSex = 1;
    window->showConfirm(&data);
    window->onBtnClickConfirm(nullptr);
    // The record goes out on a later frame.
    for (int frame = 0; frame < 30 && !window->IsRequestPending(); ++frame)
        eng::Director::getInstance()->mainLoop(kFrame);
    mustWait(window);
    fuzz::deliverReply(window, reply, LobbyPersonFixConfirm::kProfileMsg);
    step(1);
    player.check();
    leave(window);
}

void textSave(GameScene* scene, std::vector<char>& reply, bool nickName)
{
    playerState(false);
    user()->m_iVipLevel = 2;
    const bool accepted = resultOf(reply) == 0;
    const Player player(accepted, 0, nickName, !nickName);
    LobbyPersonEditWin* window = nickName ? static_cast<LobbyPersonEditWin*>(LobbyPersonNameWin::create())
                                          : static_cast<LobbyPersonEditWin*>(LobbyPersonStateWin::create());
    open(scene, window);
    if (!window->GetEditBox())
        fail("the edit window has no box");
    window->GetEditBox()->setText(nickName ? "Night Heron" : "Back at the table soon");
    window->onBtnSureClick(nullptr);
    fuzz::deliverReply(window, reply, nickName ? LobbyPersonNameWin::kNameMsg : LobbyPersonStateWin::kStatusMsg);
    step(1);
    player.check();
    leave(window);
}

// ---- decorations: the purchase (85) and the use of a decoration (86) ----

VexaPropInfo& own(int id, int expiry, int buyType, const char* prices, int count = 1)
{
    VexaPropInfo prop;
    prop.iPropID = id;
    prop.iCount = count;
    prop.iBuyType = buyType;
    prop.iExpireTime = expiry;
    prop.strPriceInfo = prices;
    prop.stConf = GameConfModel::getInstance()->GetPropInfoByID(id);
    prop.stConf.prop_id = id;
    user()->m_vcProps.push_back(prop);
    return user()->m_vcProps.back();
}

LobbyDecorateLayer* openTab(GameScene* scene)
{
    LobbyDecorateLayer* tab = open(scene, LobbyDecorateLayer::create());
    return tab;
}

// The accepted reply's balances, as the window reads them; false when it reads none.
bool replyBalances(const std::vector<char>& reply, int64_t& coins, int64_t& vouchers)
{
    if (resultOf(reply) != 0 || reply.size() < static_cast<std::size_t>(LobbyBuyPropLayer::kBuyReplySize))
        return false;
    const std::string coinText(reply.data() + 16, strnlen(reply.data() + 16, 20));
    const std::string voucherText(reply.data() + 36, strnlen(reply.data() + 36, 20));
    return LobbyPropRules::ParseCount(coinText, std::numeric_limits<int64_t>::max(), coins) &&
           LobbyPropRules::ParseCount(voucherText, std::numeric_limits<int32_t>::max(), vouchers);
}

void buyProp(GameScene* scene, std::vector<char>& reply, int option)
{
    playerState(false);
    GameConfModel::getInstance()->ReadPropConf();
    own(302, 0, 1, "1#5000#86400|2#30#604800|1#90000#2592000");
    LobbyDecorateLayer* tab = openTab(scene);
    tab->OnClickPropItem(nullptr, 302);
    tab->OnClickBtnBuy(nullptr);
    LobbyBuyPropLayer* window = nullptr;
    for (eng::Node* child : tab->getChildren())
        if (auto* found = dynamic_cast<LobbyBuyPropLayer*>(child))
            window = found;
    if (!window)
        fail("the buy window did not open");
    window->OnClickBtnDay(nullptr, option);
    int64_t coins = 0, vouchers = 0;
    const bool accepted = replyBalances(reply, coins, vouchers);
    const Player player(false, 0, false, false);
    window->onBtnClickConfirm(nullptr);
    // Sending takes nothing: the server's reply says what is left.
    player.check();
    fuzz::deliverReply(window, reply, LobbyBuyPropLayer::kBuyMsg);
    step(1);
    if (accepted && (user()->m_lCoins != coins || user()->m_iVoucher != vouchers))
        fail("an accepted purchase left other balances than its reply's");
    if (!accepted)
        player.check();
    leave(tab);
}

void useProp(GameScene* scene, std::vector<char>& reply, int propId)
{
    playerState(false);
    GameConfModel::getInstance()->ReadPropConf();
    own(302, -1, 0, "");
    own(502, -1, 0, "");
    own(601, 0, 0, "", 2);
    user()->AddEquippedProp(502);
    const Player player(false, 0, false, false);
    LobbyDecorateLayer* tab = openTab(scene);
    tab->ChangePage(propId == 302 ? 0 : propId == 502 ? 1 : 2);
    tab->OnClickPropItem(nullptr, propId);
    tab->OnClickBtnUse(nullptr);
    fuzz::deliverReply(tab, reply, LobbyDecorateLayer::kUseMsg);
    step(1);
    player.check();
    leave(tab);
}

const fuzz::LobbyFeeder kFeeders[] = {
    avatarSave,
    [](GameScene* scene, std::vector<char>& reply) { avatarFacebook(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { avatarFacebook(scene, reply, true); },
    accountFacebook,
    phoneCode,
    phoneBind,
    genderSave,
    [](GameScene* scene, std::vector<char>& reply) { textSave(scene, reply, true); },
    [](GameScene* scene, std::vector<char>& reply) { textSave(scene, reply, false); },
    [](GameScene* scene, std::vector<char>& reply) { buyProp(scene, reply, 0); },
    [](GameScene* scene, std::vector<char>& reply) { buyProp(scene, reply, 1); },
    [](GameScene* scene, std::vector<char>& reply) { useProp(scene, reply, 302); },
    [](GameScene* scene, std::vector<char>& reply) { useProp(scene, reply, 502); },
    [](GameScene* scene, std::vector<char>& reply) { useProp(scene, reply, 601); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::feedLobbyReply(data, size, kFeeders);
}
