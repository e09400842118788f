#pragma once

#include "drive_process.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace Soak {

/// What a player went through: the cases closed and the screens and pop-ups seen on the way.
struct Tally {
    int won = 0;
    int lost = 0;
    std::set<std::string> screens;
    /// The longest stretch of simulated seconds without a verdict, and the screens last shown at its end.
    double longestWithoutVerdict = 0;
    std::string longestWhere;

    Tally& operator+=(const Tally& other);
};

/// A player who knows little of the game: taps what can be pressed and anywhere else, scribbles, swipes, presses
/// Back, and lives on a phone that loses focus and network and whose ads and store fail now and then. Half of the
/// time it does what the screen asks, as a new player would: draws on the notepad while it is up, walks the row and
/// taps a suspect, and presses the buttons that say something rather than anywhere. So it closes case after case and
/// sees the verdict, the jail, the office, the market and their pop-ups. After each action it checks what a player
/// would notice: the game still answers, some way on is always offered, and the wallet holds exactly what was earned
/// less what was spent.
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
    const Tally& Seen() const { return m_tally; }

private:
    struct Item {
        std::string path;
        bool labelled = false;
        double x = 0, y = 0, width = 0, height = 0;
    };
    /// What is on screen now, as `look` lists it.
    struct Screen {
        std::vector<Item> pressable;
        std::optional<Item> toolbar; ///< the notepad's colours, while it takes a sketch
        bool row = false;            ///< the row of suspects, before one is chosen
    };

    std::optional<std::string> Do(const std::string& command);
    std::optional<std::string> Step(double seconds);
    std::optional<std::string> Look(Screen& screen);
    std::optional<std::string> DoWhatTheScreenAsks();
    std::optional<std::string> TapSomethingPressable(const Screen& screen, bool labelledFirst);
    std::optional<std::string> Stroke(int points, bool straight);
    std::optional<std::string> Sketch(const Item& toolbar);
    std::optional<std::string> TapTheFront();
    std::optional<std::string> SwipeAlong(int suspects);
    std::optional<std::string> WalkTheRow();
    /// Tries every suspect of the row in turn; a problem when none can be chosen.
    std::optional<std::string> SweepTheRow();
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
    bool m_verdictShown = false;
    double m_lastVerdict = 0;
    std::string m_lastShown; ///< the screens and pop-ups of the last look that saw any
    Tally m_tally;
};

} // namespace Soak
