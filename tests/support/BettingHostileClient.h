#pragma once

// The hostile round's client parts for a betting game's view: its logic holds both sockets, the
// queue of main-socket messages and the message lock. The game adds `state`, `reconnect` and
// `ready`.
#include <sys/ioctl.h>

#include <functional>

#include "GameTestServer.h"
#include "Host.h"
#include "net/TcpClientSock.h"

namespace eng::test {

template <typename View>
HostileClient bettingHostileClientOf(Host& host, std::function<View*()> view)
{
    const auto logic = [view] {
        View* v = view();
        return v ? v->GetLogic() : nullptr;
    };
    HostileClient client;
    client.pumpUntil = [&host](const std::function<bool()>& done) { return host.pumpUntil(done); };
    client.socketBytes = [logic] {
        TcpClientSock* socket = logic() ? logic()->GetMainSocket() : nullptr;
        if (!socket || !socket->IsSocketConnectOK())
            return -1;
        int waiting = 0;
        return ioctl(socket->GetSocket(), FIONREAD, &waiting) == 0 ? waiting : -1;
    };
    client.keptBytes = [logic] {
        TcpClientSock* socket = logic() ? logic()->GetMainSocket() : nullptr;
        return socket ? socket->GetKeptReadLength() : 0;
    };
    client.queued = [logic] { return logic() ? logic()->GetQueuedMsgCount() : std::size_t(0); };
    client.lock = [logic] { return logic() ? logic()->m_iLockMainMsgCount : 0; };
    client.reconnecting = [view, logic] {
        return view() && logic() && view()->GetNetworkLost() == 1 && !logic()->IsMainSocketConnect();
    };
    return client;
}

} // namespace eng::test
