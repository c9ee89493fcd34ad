// The first step every window takes with a web reply: result code, error text, login again.
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "scene/BaseView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    std::vector<char> reply(data, data + size); // the reply as the web client hands it over
    BaseView* view = new BaseView();
    view->CallBackAsyncHttpRes(reply.data(), static_cast<int>(reply.size()), nullptr, 8, 0);
    view->release();
    fuzz::endInput();
    return 0;
}
