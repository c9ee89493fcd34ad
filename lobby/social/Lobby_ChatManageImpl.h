#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/TKMutexLock.h"
#include "lobby/social/ChatContactLists.h"
#include "lobby/social/ChatTextFilter.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "net/TcpClientSock.h"

// What the main thread hands the worker: the server to try, the redirect entries waiting and the
// authentication, built from the models beforehand (the worker reads no model).
struct Lobby_ChatManage::ConnectRequest {
    ClientServerInfo server{};
    std::vector<ClientServerInfo> redirects;
    unsigned char authen[kAuthenReqSize] = {};
};

// What a connect sequence leaves: the pair it connected, or the failure.
struct Lobby_ChatManage::ConnectResult {
    bool connected = false;
    bool usedRedirect = false;
    ClientServerInfo server{};
    std::string address;
    int port = 0;
    std::unique_ptr<TcpClientSock> mainSocket;
    std::unique_ptr<TcpClientSock> secondSocket;
};

struct Lobby_ChatManage::Impl {
    // Set under m_ConnectMainSocketLock before the request flag.
    ConnectRequest request;
    // The hand-off of the worker's result, taken on the main thread; the flag is written under
    // the lock and read without it by the per-frame checks.
    TKMutexLock handOffLock;
    std::atomic<bool> hasResult{false};
    ConnectResult result;
    // The word filter (the block words of the contact lists after its own list) and the
    // contact lists.
    ChatTextFilter filter;
    ChatContactLists contacts;

    Impl() { filter.SetBlockWords(&contacts.GetBlockWords()); }
};
