// The replies that the web API client reads itself: the first byte picks the message, the rest
// is the reply as the web client hands it over.
#include <vector>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "fuzz/support/FuzzSupport.h"
#include "net/NetWebServices.h"
#include "platform/SimulatedDevice.h"

namespace {

const int kMessages[] = {10, 18, 23, 35, 38, 39, 40, 52, 53, 54, 55, 57, 65,
                         67, 68, 69, 70, 72, 84, 86, 87, 88, 96, 98, 99, 102, 103};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    // The requests that replies lead to are refused for want of network, so nothing is sent.
    platform::SimulatedDevice::getInstance()->setNetworkName("NO NETWORK");
    NetWebServices::Get().getNetStatusID = [] { return 0; };
    const int msgType = kMessages[data[0] % (sizeof(kMessages) / sizeof(kMessages[0]))];
    std::vector<char> reply(data + 1, data + size);
    UserInfoModel::getInstance()->m_iUserID = 7;
    HttpMgr* mgr = HttpMgr::getInstance();
    std::vector<char> url(HttpMgr::s_szHttpUrl, HttpMgr::s_szHttpUrl + sizeof(HttpMgr::s_szHttpUrl));
    mgr->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(), static_cast<int>(reply.size()), url.data(),
                              msgType, 0);
    HttpMgr::destroyInstance();
    UserInfoModel::destroyInstance();
    DataModel::destroyInstance();
    fuzz::endInput();
    return 0;
}
