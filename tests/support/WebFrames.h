#pragma once

#include <chrono>
#include <functional>

#include "net/TKWebClient.h"
#include "support/Host.h"

namespace eng::test {

// No web request waiting, running or with its answer not yet handed to the main thread.
inline bool webIdle()
{
    if (!TKWebClient::hasInstance())
        return true;
    TKWebClient* client = TKWebClient::shareWebClient();
    return client->GetAsyncRequestCount() == 0 && client->GetAsyncResultCount() == 0 && !client->IsWorkerBusy();
}

// Frames of 1/60 s, the web replies of each let in first (waiting at most `wait` for them),
// until the condition holds.
inline bool playWebFrames(Host& host, const std::function<bool()>& done, int frames, std::chrono::milliseconds wait)
{
    for (int i = 0; i < frames; ++i) {
        if (done())
            return true;
        host.pumpUntil([] { return webIdle(); }, wait);
        host.step();
    }
    return done();
}

} // namespace eng::test
