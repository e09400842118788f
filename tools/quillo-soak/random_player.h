#pragma once

#include "drive_process.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Soak {

/// A player who knows nothing of the game: taps what can be pressed and anywhere else, scribbles, swipes, presses
/// Back, and lives on a phone that loses focus and network and whose ads and store fail now and then. After each
/// action it checks what a player would notice: the game still answers, some way on is always offered, and the
/// wallet holds exactly what was earned less what was spent.
class RandomPlayer final {
public:
    RandomPlayer(DriveProcess& drive, std::uint32_t seed, bool phoneTrouble = true);

    /// Plays until `seconds` more simulated seconds have passed; gives the first problem seen.
    std::optional<std::string> Play(double seconds);
    /// One random action, then the checks.
    std::optional<std::string> Act();
    /// Puts the phone right: focus, network, ads and store as they should be.
    std::optional<std::string> Settle();
    /// Asks the wallet and checks it; gives the balance in `balance` when the bank is open.
    std::optional<std::string> CheckBank(std::optional<std::int64_t>* balance = nullptr);

    double Elapsed() const { return m_elapsed; }
    int Actions() const { return m_actions; }

private:
    std::optional<std::string> Do(const std::string& command);
    std::optional<std::string> Step(double seconds);
    std::optional<std::string> TapSomethingPressable();
    std::optional<std::string> Stroke(int points, bool straight);
    int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    double Between(double low, double high) { return low + (high - low) * (m_random() / double(m_random.max())); }

    DriveProcess& m_drive;
    std::mt19937 m_random;
    bool m_phoneTrouble;
    double m_elapsed = 0;
    double m_lastWayOn = 0;
    int m_actions = 0;
    bool m_focused = true;
    bool m_online = true;
    bool m_adsFailing = false;
    bool m_storeFailing = false;
    std::string m_lastScreen;
};

} // namespace Soak
