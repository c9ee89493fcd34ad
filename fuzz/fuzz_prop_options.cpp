// The decorations' texts: the first byte picks the price options of a decoration (even) or the
// prop configuration file (odd); the rest is the text. Price options go into the decorations
// tab (the price tag) and the buy-decoration window, which then tries the purchase; the prop
// configuration is read, each configured prop is given to the player and the tab lists every
// page. Beside the sanitizers: at most three options with non-negative numbers, one option
// list per shown button, and every page listed in the decoration order.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/profile/LobbyBuyPropLayer.h"
#include "lobby/profile/LobbyDecorateLayer.h"
#include "lobby/profile/LobbyPropRules.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "net/TKWebClient.h"
#include "scene/GameScene.h"

namespace {

// The price text of a decoration record holds at most 127 characters.
constexpr std::size_t kPriceTextSize = 127;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_prop_options: %s\n", what);
    std::abort();
}

void checkOptions(const std::vector<PropPriceOption>& options)
{
    if (options.size() > LobbyPropRules::kMaxOptions)
        fail("more than three price options");
    for (const PropPriceOption& option : options)
        if (option.iCurrency < 0 || option.iPrice < 0 || option.iSeconds < 0)
            fail("a price option with a negative number");
}

LobbyDecorateLayer* openTab(GameScene* scene)
{
    LobbyDecorateLayer* tab = LobbyDecorateLayer::create();
    scene->addChild(tab);
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    return tab;
}

// The listed order of the tab's page is the decoration order.
void checkPage(LobbyDecorateLayer* tab, int page)
{
    tab->ChangePage(page);
    const std::time_t now = eng::Clock::getInstance().nowTimeT();
    std::vector<VexaPropInfo> listed;
    for (eng::Node* item : tab->GetPropItems())
        listed.push_back(UserInfoModel::getInstance()->GetPropInfoByID(item->getTag()));
    for (std::size_t i = 1; i < listed.size(); ++i)
        if (LobbyDecorateLayer::SortDecoratePropInfo(listed[i], listed[i - 1], now))
            fail("a page out of the decoration order");
}

void givePrices(GameScene* scene, const std::string& text)
{
    const std::string prices = text.substr(0, std::min(text.size(), kPriceTextSize));
    const std::vector<PropPriceOption> options = LobbyPropRules::ParsePriceOptions(prices);
    checkOptions(options);
    VexaPropInfo prop;
    prop.iPropID = 302;
    prop.iBuyType = 1;
    prop.iExpireTime = 0;
    prop.strPriceInfo = prices;
    prop.stConf.prop_id = 302;
    prop.stConf.prop_type = VEXA_PROP_AVATAR_FRAME;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcProps.push_back(prop);
    user->m_lCoins = 1LL << 40;
    user->m_iVoucher = 1 << 20;
    LobbyDecorateLayer* tab = openTab(scene);
    tab->OnClickBtnBuy(nullptr);
    LobbyBuyPropLayer* window = nullptr;
    for (eng::Node* child : tab->getChildren())
        if (auto* found = dynamic_cast<LobbyBuyPropLayer*>(child))
            window = found;
    if (!window)
        fail("the buy window did not open");
    if (window->GetPrices().size() != options.size() || window->GetSeconds().size() != options.size() ||
        window->GetCurrencies().size() != options.size())
        fail("the window's option lists differ from the options");
    for (int k = 0; k < LobbyBuyPropLayer::kDayButtons; ++k) {
        eng::Node* button = window->getRootNode()->getChildByName("imgCenter")->getChildByName("btn" + std::to_string(k));
        if (button && button->isVisible() != (static_cast<std::size_t>(k) < options.size()))
            fail("an option button shown without its option, or hidden with one");
    }
    window->OnClickBtnDay(nullptr, static_cast<int>(prices.size() % 3));
    window->onBtnClickConfirm(nullptr);
    eng::Director::getInstance()->mainLoop(0.1f);
    tab->removeFromParent();
}

void readConfiguration(GameScene* scene, const uint8_t* data, size_t size)
{
    fuzz::writeInput(GameConfModel::PropConfName(), data, size);
    GameConfModel* conf = GameConfModel::getInstance();
    conf->ReadPropConf();
    UserInfoModel* user = UserInfoModel::getInstance();
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    int index = 0;
    for (int type = VEXA_PROP_AVATAR_FRAME; type <= VEXA_PROP_CARD; ++type) {
        for (const VexaPropConf& configured : conf->GetPropsByType(type)) {
            VexaPropInfo prop;
            prop.iPropID = configured.prop_id;
            prop.iCount = index % 3;
            prop.iBuyType = index % 3;
            prop.iExpireTime = index % 4 == 0 ? -1 : now + (index % 4 - 2) * 3600;
            prop.strPriceInfo = "1#5000#86400|2#30#604800";
            prop.stConf = configured;
            user->m_vcProps.push_back(prop);
            if (index % 5 == 1)
                user->AddEquippedProp(prop.iPropID);
            if (type == VEXA_PROP_CARD && index % 2 == 0)
                user->AddNewPropCard(prop.iPropID);
            ++index;
        }
    }
    user->m_iVipLevel = index % 6;
    LobbyDecorateLayer* tab = openTab(scene);
    for (int page = 0; page < 3; ++page)
        checkPage(tab, page);
    tab->removeFromParent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    GameScene* scene = fuzz::startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();

    if (data[0] % 2 == 0)
        givePrices(scene, fuzz::text(data + 1, size - 1));
    else
        readConfiguration(scene, data + 1, size - 1);

    fuzz::endLobbyInput(scene, sceneChildren);
    return 0;
}
