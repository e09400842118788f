#pragma once

#include "desktop/driver.h"
#include "engine/input/input.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace Bench {

/// One input and the frames to run after it; coordinates from the top left, as the driver's.
struct Move {
    std::optional<Engine::PointerAction> action;
    Engine::Vec2 at{0};
    int frames = 1;
};

/// Plays the game through as a keen player does, case after case: picks an officer, draws each statement, walks the
/// row to the culprit and arrests them, collects, keeps the parolee and declines offers. It knows who the culprit is,
/// as a player who has read the statements would. When nothing it knows shows for a while it presses what it can.
class KeenPlayer {
public:
    explicit KeenPlayer(std::uint32_t seed) : m_random(seed) {}

    /// The moves for what `items` show; empty when there is nothing to do but wait.
    std::vector<Move> Plan(const std::vector<Desktop::LookItem>& items, int casesStarted);

private:
    /// What the screen shows, as the steps of a plan ask about it.
    struct Shown {
        const std::vector<Desktop::LookItem>& items;
        /// The pressable item whose path ends so, if any.
        const Desktop::LookItem* Find(std::string_view suffix) const;
        /// Whether any item's path holds `part`.
        bool Shows(std::string_view part) const;
    };

    /// Presses the first of the buttons that move a case on or close an offer; false when none shows.
    bool PressKnownButton(const Shown& shown, std::vector<Move>& moves);
    /// Draws the statement on show and moves to the next; false when every statement is heard or none shows.
    bool HearStatement(const Shown& shown, std::vector<Move>& moves);
    /// Walks the row to the culprit, brings them forward and arrests them; false when no row waits for a verdict.
    bool WalkTheRow(const Shown& shown, std::vector<Move>& moves);
    /// After a while of nothing known, presses something that can be pressed.
    void PressAnything(const Shown& shown, std::vector<Move>& moves);

    bool HeardEveryStatement() const;
    /// Back at the start of a case: the statements to hear, the row to walk from its first suspect.
    void Rewind();
    /// A stroke going round the sketch canvas, a point a frame, for `frames` frames.
    void Sketch(std::vector<Move>& moves, int frames);

    std::mt19937 m_random;
    int m_case = -1;
    int m_railIndex = 0;
    bool m_rowSettled = false;
    int m_statements = 0;   // heard so far: after the last, the row
    bool m_forward = false; // the culprit was brought forward
    int m_idleTicks = 0;
    int m_upgradedIn = -1;
};

} // namespace Bench
