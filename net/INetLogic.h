#pragma once

// Owner of a TcpClientSock: hears about received messages and closed connections.
class INetLogic {
public:
    // The socket with this index was closed: reason 0 = dropped by the socket itself
    // (error, end of stream, bad frame, overflow), else the reason given to DisconnectServer.
    virtual void CallbackDelSocketNode(int index, int reason)
    {
        (void)index;
        (void)reason;
    }

    // One received message without its frame head. Returning false closes the socket.
    virtual bool CallbackTCPReadData(int index, char* data, int length)
    {
        (void)index;
        (void)data;
        (void)length;
        return true;
    }

protected:
    ~INetLogic() = default;
};
