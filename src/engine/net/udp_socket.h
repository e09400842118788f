#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An IPv4 address and port, the address in host byte order.
struct UdpEndpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    /// Looks a host name or a dotted address up; none when it cannot be found.
    static std::optional<UdpEndpoint> Resolve(const std::string& host, std::uint16_t port,
                                              std::string* error = nullptr);

    std::string ToString() const;
    friend bool operator==(const UdpEndpoint&, const UdpEndpoint&) = default;
};

struct Datagram {
    std::vector<std::uint8_t> bytes;
    UdpEndpoint sender;
};

/// A UDP socket: bind, send to an endpoint, receive with a time-out and learn who sent. Used by one thread at a
/// time; closing it twice is harmless.
class UdpSocket final {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    /// Binds to the address (dotted, "0.0.0.0" for any) and port (0 for any free one). False, with Error(), on
    /// failure.
    bool Open(const std::string& address = "0.0.0.0", std::uint16_t port = 0);
    bool IsOpen() const { return m_socket >= 0; }
    void Close();

    /// The address and port the socket is bound to.
    UdpEndpoint LocalEndpoint() const;
    bool SendTo(std::span<const std::uint8_t> bytes, const UdpEndpoint& destination);
    /// One datagram, or none when nothing came within the time-out (Error() then empty) or receiving failed.
    std::optional<Datagram> Receive(std::chrono::milliseconds timeout);

    /// What the last failed call reported.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(std::string_view what);

    int m_socket = -1;
    std::string m_error;
};

} // namespace Engine
