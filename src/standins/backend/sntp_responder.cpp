/*
 * Serves the time over loopback UDP from its own thread. The constructor binds the socket and
 * starts the thread; Run takes one datagram at a time, asks the back end for a fault to play, and
 * answers with the time of m_clock. The destructor ends the loop before it closes the socket.
 */
#include "standins/backend/sntp_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace Standins::Backend {

namespace {

constexpr size_t PACKET_SIZE = 48;
constexpr uint64_t SECONDS_1900_TO_1970 = 2208988800ULL;

void PutWord(std::array<unsigned char, PACKET_SIZE>& packet, size_t at, uint32_t value)
{
    packet[at] = static_cast<unsigned char>(value >> 24);
    packet[at + 1] = static_cast<unsigned char>(value >> 16);
    packet[at + 2] = static_cast<unsigned char>(value >> 8);
    packet[at + 3] = static_cast<unsigned char>(value);
}

// Writes whole seconds since 1900, then the rest as a fraction of 2^32. For epochMs 1500 the two
// words are 2208988801 and 500 * 2^32 / 1000 = 2147483648, half a second.
void PutTime(std::array<unsigned char, PACKET_SIZE>& packet, size_t at, int64_t epochMs)
{
    PutWord(packet, at, uint32_t(uint64_t(epochMs / 1000) + SECONDS_1900_TO_1970));
    PutWord(packet, at + 4, uint32_t((uint64_t(epochMs % 1000) << 32) / 1000));
}

} // namespace

SntpResponder::SntpResponder(LocalBackend& backend, Clock clock, uint16_t port)
    : m_backend(backend), m_clock(std::move(clock))
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        throw std::runtime_error("the time server cannot use UDP port " + std::to_string(port) + ": " +
                                 std::strerror(errno));
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&SntpResponder::Run, this);
}

SntpResponder::~SntpResponder()
{
    m_running = false;
    // Run may still be using the descriptor, so it is closed after the thread has ended.
    m_thread.join();
    ::close(m_socket);
}

void SntpResponder::Run()
{
    while (m_running) {
        pollfd waiting{m_socket, POLLIN, 0};
        // The 50 ms limit lets the loop look at m_running again when no packet comes.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        std::array<unsigned char, 512> request{};
        sockaddr_in sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t received = ::recvfrom(m_socket, request.data(), request.size(), 0,
                                            reinterpret_cast<sockaddr*>(&sender), &senderLength);
        // The low three bits are the mode: 0x23 gives 3, a client, while a server's 0x24 gives 4
        // and is dropped. A failed read (-1) ends here too.
        if (received < ssize_t(PACKET_SIZE) || (request[0] & 7) != 3) {
            continue; // not a client request
        }
        // Asked after the check above, so a stray packet never gets as far as a fault.
        const std::optional<BackendFault> fault = m_backend.TakeFault("sntp");
        if (fault && fault->silent) {
            continue;
        }
        if (fault && fault->delayMs > 0 && !m_backend.WaitOnClock(fault->delayMs)) {
            return;
        }
        std::array<unsigned char, PACKET_SIZE> reply{};
        reply[0] = 0x24; // no leap warning, version 4, server
        reply[1] = 1;    // stratum: a primary reference
        reply[3] = 0xEC; // precision, about a microsecond
        std::memcpy(reply.data() + 12, "LOCL", 4);
        // Read after any delay, so the reply carries the time at which it leaves.
        const int64_t now = m_clock();
        PutTime(reply, 16, now);
        std::memcpy(reply.data() + 24, request.data() + 40, 8); // originate = the client's transmit time
        PutTime(reply, 32, now);
        PutTime(reply, 40, now);
        const size_t length = fault && fault->garbage ? 12 : PACKET_SIZE;
        ::sendto(m_socket, reply.data(), length, 0, reinterpret_cast<sockaddr*>(&sender), senderLength);
    }
}

} // namespace Standins::Backend
