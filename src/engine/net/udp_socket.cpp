/*
 * Sends and receives IPv4 datagrams over one POSIX socket. Endpoints hold address and port in host
 * byte order, and the two conversion helpers swap them at the system calls. Open has to succeed
 * before anything can be sent or received; a descriptor of -1 marks a closed socket. Failures of
 * the socket's own calls come back as false or an empty result, with the reason in m_error.
 */
#include "engine/net/udp_socket.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {
namespace {

// A UDP length field has 16 bits, so no payload reaches this size and none is cut short on
// receipt.
constexpr std::size_t LARGEST_DATAGRAM = 65536;

sockaddr_in ToAddress(const UdpEndpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

UdpEndpoint FromAddress(const sockaddr_in& address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

} // namespace

std::optional<UdpEndpoint> UdpEndpoint::Resolve(const std::string& host, std::uint16_t port, std::string* error)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // No service is passed, so the port in the answer means nothing and is replaced below. Of
    // several addresses the first is used.
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0 || !found) {
        if (error) {
            *error = fmt::format("cannot resolve {}: {}", host, gai_strerror(status));
        }
        return std::nullopt;
    }
    UdpEndpoint endpoint = FromAddress(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
    endpoint.port = port;
    freeaddrinfo(found);
    return endpoint;
}

std::string UdpEndpoint::ToString() const
{
    return fmt::format("{}.{}.{}.{}:{}", address >> 24, address >> 16 & 255, address >> 8 & 255, address & 255, port);
}

UdpSocket::~UdpSocket()
{
    Close();
}

// Leaving -1 behind keeps the moved-from socket's destructor from closing the descriptor that now
// belongs here.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept : m_socket(std::exchange(other.m_socket, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept
{
    if (this != &other) {
        Close();
        m_socket = std::exchange(other.m_socket, -1);
    }
    return *this;
}

bool UdpSocket::Open(const std::string& address, std::uint16_t port)
{
    // An open socket is given up first, so after a failed Open the object is closed, not still on
    // its old port.
    Close();
    m_error.clear();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        m_error = "not an IPv4 address: " + address;
        return false;
    }
    // Close-on-exec keeps programs started by this process from inheriting the socket and holding
    // its port.
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        return Fail("socket");
    }
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Fail reads errno, so it has to run before Close, whose system call may overwrite it.
        Fail("bind");
        Close();
        return false;
    }
    return true;
}

void UdpSocket::Close()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

// Asks the system for the bound address, which is how to learn the port it picked after an Open
// with port 0. A closed socket gives a default endpoint.
UdpEndpoint UdpSocket::LocalEndpoint() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_socket < 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return {};
    }
    return FromAddress(local);
}

bool UdpSocket::SendTo(std::span<const std::uint8_t> bytes, const UdpEndpoint& destination)
{
    if (m_socket < 0) {
        m_error = "the socket is closed";
        return false;
    }
    const sockaddr_in address = ToAddress(destination);
    const ssize_t sent =
        ::sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent < 0 || static_cast<std::size_t>(sent) != bytes.size()) {
        return Fail("sendto");
    }
    return true;
}

std::optional<Datagram> UdpSocket::Receive(std::chrono::milliseconds timeout)
{
    // Clearing the error first lets the caller tell empty results apart: no message means that
    // nothing came in time or a signal cut the wait short, and a message means failure.
    m_error.clear();
    if (m_socket < 0) {
        m_error = "the socket is closed";
        return std::nullopt;
    }
    pollfd waiting{m_socket, POLLIN, 0};
    // A timeout of 0 only checks for a waiting datagram, and -1 waits without limit.
    const int ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return std::nullopt;
    }
    if (ready < 0) {
        Fail("poll");
        return std::nullopt;
    }
    Datagram datagram;
    datagram.bytes.resize(LARGEST_DATAGRAM);
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t received = ::recvfrom(m_socket, datagram.bytes.data(), datagram.bytes.size(), 0,
                                        reinterpret_cast<sockaddr*>(&sender), &length);
    if (received < 0) {
        Fail("recvfrom");
        return std::nullopt;
    }
    // Zero bytes received is a valid empty datagram, so it is returned with its sender and not
    // treated as an end or an error.
    datagram.bytes.resize(static_cast<std::size_t>(received));
    datagram.sender = FromAddress(sender);
    return datagram;
}

// Returns false so that a caller can record the error and leave in one statement; no other system
// call may come between the failed one and this.
bool UdpSocket::Fail(std::string_view what)
{
    m_error = fmt::format("{}: {}", what, std::strerror(errno));
    return false;
}

} // namespace Engine
