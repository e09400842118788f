/*
 * Keeps a static list of players and sorts it at most once a frame, however many scores change.
 * Registration and point changes only set a flag on the Ranking instance; the late update then
 * sorts and raises the event.
 */
#include "gameplay/score/ranking.h"

#include "engine/scene/field_readers.h"

#include <algorithm>

namespace ZRGameplay {

std::vector<RankedPlayer*>& Ranking::List()
{
    // The list is created on first use and never destroyed, so players can still deregister during
    // program shutdown.
    static auto& list = *new std::vector<RankedPlayer*>;
    return list;
}

void Ranking::RegisterElement(RankedPlayer* player)
{
    if (std::find(List().begin(), List().end(), player) == List().end()) {
        List().push_back(player);
    }
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* player)
{
    // Erasing keeps the others in order, so no new sort is requested.
    std::erase(List(), player);
}

void Ranking::ScoreChanged()
{
    if (Ranking* ranking = Instance()) {
        ranking->m_scoreChanged = true;
    }
}

bool Ranking::Before(const RankedPlayer& x, const RankedPlayer& y)
{
    if (x.Points() != y.Points()) {
        return x.Points() > y.Points();
    }
    // On equal points the local player comes first; otherwise names run in descending order, "Zoe"
    // before "Adam". An element never precedes itself, as std::sort requires.
    if (&x == &y || x.IsLocalPlayer() != y.IsLocalPlayer()) {
        return x.IsLocalPlayer() && &x != &y;
    }
    return x.Name() > y.Name();
}

void Ranking::OnLateUpdate()
{
    if (!m_scoreChanged) {
        return;
    }
    // Clearing the flag before the event lets a listener that changes points request another sort.
    m_scoreChanged = false;
    std::sort(List().begin(), List().end(),
              [](const RankedPlayer* x, const RankedPlayer* y) { return Before(*x, *y); });
    RankingChanged.Raise();
}

void RankedPlayer::OnCreate()
{
    Ranking::RegisterElement(this);
}

void RankedPlayer::Init(std::string name, bool isLocalPlayer)
{
    m_name = std::move(name);
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points)
{
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int points)
{
    m_points = points;
    Ranking::ScoreChanged();
}

} // namespace ZRGameplay

namespace ZRGameplay {

void RankedPlayer::Describe(Engine::Schema<RankedPlayer>& schema)
{
    schema.Field("m_points", &RankedPlayer::m_points)
        .Field("m_name", &RankedPlayer::m_name)
        .Field("m_isLocalPlayer", &RankedPlayer::m_isLocalPlayer);
}

} // namespace ZRGameplay
