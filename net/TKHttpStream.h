#pragma once

#include <functional>
#include <memory>
#include <string>

// One connected socket of the raw HTTP client, plain or wrapped in TLS (Mbed TLS, peer
// certificate verified against the CA file for the given server name; a numeric IPv4 or IPv6
// name must be one of the certificate's IP addresses).
class TKHttpStream {
public:
    // Waits that a stop may end are cut into slices of this length to look at it.
    static constexpr int kStopLookMs = 10;
    // The bundle used when the process-wide setting (eng::setDefaultSslCaFile) is empty.
    static constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

    TKHttpStream();
    ~TKHttpStream();
    TKHttpStream(const TKHttpStream&) = delete;
    TKHttpStream& operator=(const TKHttpStream&) = delete;

    // Takes over a connected blocking socket.
    void Attach(int fd);
    // Closes the socket and drops the TLS session.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    bool IsTls() const { return m_tls != nullptr; }
    int Fd() const { return m_fd; }

    // Handshake on the attached socket; verifies the peer for `serverName` and sends it as SNI
    // (not for a numeric name). False with a reason in `error` (then the stream is closed);
    // `stopped`, when given, is asked while the server's bytes are awaited: true ends the
    // handshake with the reason "stopped".
    bool StartTls(const std::string& serverName, std::string& error, const std::function<bool()>& stopped = {});

    // Writes up to `length` bytes: the count written, 0 or less on failure.
    int Send(const char* data, int length);
    // Reads up to `length` bytes: the count, 0 when the peer closed, below 0 on failure.
    int Recv(char* data, int length);
    // Reads what is there without waiting: the count, 0 when the peer closed, -2 when nothing
    // is waiting, -1 on failure.
    int TryRecv(char* data, int length);
    // 1 when bytes can be read now, 0 after `micros` without any, -1 on failure.
    int WaitReadable(int micros);

    // CA bundle of the next handshake.
    static std::string GetCaFile();

private:
    struct Tls;
    int m_fd = -1;
    std::unique_ptr<Tls> m_tls;
};
