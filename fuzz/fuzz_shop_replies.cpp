// The replies that the shop and the bankrupt gift read themselves, each delivered while its
// window waits for it: the first byte picks the bought products (web message 57), the weekly-pass
// reward (64, a card owned) or the bankrupt gift's offer state (49); the rest is the reply as the
// web client hands it over. The window's timers then run.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/shop/LobbyBankruptGiftLayer.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "net/NetWebServices.h"

namespace {

void ownWeekCard()
{
    BuyProductInfo card;
    card.iItemID = LobbyShopLayer::kWeekCardA;
    card.iDaysLeft = 3;
    UserInfoModel::getInstance()->m_vcBuyProducts.assign(1, card);
}

void runFrames()
{
    for (int frame = 0; frame < 4; ++frame)
        eng::Director::getInstance()->mainLoop(0.6f);
}

void shopReply(GameScene* scene, std::vector<char>& reply, bool collect)
{
    GameConfModel* conf = GameConfModel::getInstance();
    conf->ReadShopConf();
    conf->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, true);
    ownWeekCard();
    auto* shop = new LobbyShopLayer();
    shop->m_iCurTab = 1;
    scene->addChild(shop, LobbyShopLayer::kZOrder);
    if (collect)
        shop->OnClickCollectWeekCard(nullptr, 0);
    fuzz::deliverReply(shop, reply, collect ? LobbyShopLayer::kCollectMsg : LobbyShopLayer::kBoughtMsg);
    if (collect && BaseFunc::getInstance()->IsBlocking())
        std::abort();
    const std::size_t room = reply.size() >= 8 ? (reply.size() - 8) / LobbyShopLayer::kBoughtRecordSize : 0;
    if (!collect && UserInfoModel::getInstance()->m_vcBuyProducts.size() > std::max<std::size_t>(room, 1))
        std::abort();
    runFrames();
    shop->removeFromParent();
    shop->release();
}

// The offer state is not current, so the gift asks for it on opening.
void bankruptGiftReply(GameScene* scene, std::vector<char>& reply)
{
    GameConfModel::getInstance()->ReadShopConf();
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iBankruptGiftExpireTime = 1800000000 + 600;
    user->m_iBankruptGiftNextTime = 1800000000 - 1;
    user->m_iInfullFlag = 3;
    eng::RefPtr<LobbyBankruptGiftLayer> gift(LobbyBankruptGiftLayer::create(2));
    scene->addChild(gift.get(), 300);
    eng::Director::getInstance()->mainLoop(1.0f / 30);
    fuzz::deliverReply(gift.get(), reply, LobbyBankruptGiftLayer::kOfferMsg);
    // A reply without the whole offer state changes none of it.
    if (reply.size() < 20 && (user->m_iBankruptGiftExpireTime != 1800000000 + 600 ||
                              user->m_iBankruptGiftNextTime != 1800000000 - 1 || user->m_iInfullFlag != 3))
        std::abort();
    runFrames();
    if (gift->getParent())
        gift->removeFromParent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    NetWebServices::Get().getNetStatusID = [] { return 2; };
    GameScene* scene = fuzz::startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();
    BaseFunc::getInstance()->m_iServerTime = 1800000000;
    BaseFunc::getInstance()->m_lServerTimeRecv = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());

    std::vector<char> reply(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        shopReply(scene, reply, false);
        break;
    case 1:
        shopReply(scene, reply, true);
        break;
    default:
        bankruptGiftReply(scene, reply);
        break;
    }
    fuzz::endLobbyInput(scene, sceneChildren);
    return 0;
}
