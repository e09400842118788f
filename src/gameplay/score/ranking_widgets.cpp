/*
 * Fills leaderboard rows from the ranked players, either once at scene start or again after each
 * ranking change. A RankingCell turns one player and a position counted from 0 into text, colours
 * and font size, and does without whichever of its UI references are empty. RankingWidget
 * instantiates a row per player in OnStart and leaves the rows alone afterwards.
 * RealTimeRankingWidget reuses a fixed set of cells, and Refresh decides which of them are active.
 * Both rely on the list order kept by Ranking, since a player's index there is the position shown.
 */
#include "gameplay/score/ranking_widgets.h"

#include "core/facade/localisation_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/score/ranking.h"
#include "services/localisation/text_manager.h"

#include <algorithm>

namespace ZRGameplay {
namespace {

using Localisation = ZRLocalisation::Localisation::LocalisationManager;

} // namespace

void RankingCell::Describe(Engine::Schema<RankingCell>& schema)
{
    // m_nameFontSize is left out because OnCreate measures it from the name text.
    schema.Field("m_nameText", &RankingCell::m_nameText)
        .Field("m_pointsText", &RankingCell::m_pointsText)
        .Field("m_positionText", &RankingCell::m_positionText)
        .Field("m_background", &RankingCell::m_background)
        .Field("m_icon", &RankingCell::m_icon)
        .Field("m_pointsFormat", &RankingCell::m_pointsFormat)
        .Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition)
        .Field("m_nameMinSize", &RankingCell::m_nameMinSize)
        .Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent)
        .Field("m_localPlayerColor", &RankingCell::m_localPlayerColor)
        .Field("m_otherPlayerColor", &RankingCell::m_otherPlayerColor)
        .Field("m_localPlayerNameColor", &RankingCell::m_localPlayerNameColor)
        .Field("m_otherPlayerNameColor", &RankingCell::m_otherPlayerNameColor)
        .Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions)
        .Field("m_firstColor", &RankingCell::m_firstColor)
        .Field("m_secondColor", &RankingCell::m_secondColor)
        .Field("m_thirdColor", &RankingCell::m_thirdColor)
        .Field("m_normalColor", &RankingCell::m_normalColor);
}

// Replaces every "{0}", not just the first: "{0}pts" with 1200 gives "1200pts", and a format
// without the marker comes back unchanged.
std::string RankingCell::FormatPoints(const std::string& format, int points)
{
    std::string text = format;
    const std::string value = std::to_string(points);
    // The search resumes behind the inserted number, so the loop moves forward with each
    // replacement.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

// Keeps the name's font size from before Init sets up best fit. Without a name text it stays at
// -1, and Init then leaves the sizing out.
void RankingCell::OnCreate()
{
    if (const Engine::Text* name = m_nameText.Get()) {
        m_nameFontSize = name->GetFontSize();
    }
}

// May run again and again on the same cell, as Refresh does, so it works from the player and the
// stored settings, not from what the cell showed before.
void RankingCell::Init(const RankedPlayer& player, int position)
{
    Engine::Text* name = m_nameText.Get();
    if (name != nullptr) {
        name->SetText(player.Name());
    }
    if (Engine::Text* points = m_pointsText.Get()) {
        std::string format = m_pointsFormat;
        ZRCore::LocalisationAccess* texts = ZRCore::Umbrella::Localisation();
        // Without a localisation service the raw m_pointsFormat is used as the format.
        if (texts != nullptr) {
            const std::string localised = texts->GetLocalisedString(m_pointsFormat);
            // The fallback text marks a failed lookup. Showing it would hide the points, so
            // m_pointsFormat itself then serves as the format.
            if (localised != Localisation::FALLBACK_TEXT) {
                format = localised;
            }
        }
        points->SetText(FormatPoints(format, player.Points()));
    }
    if (m_colorLocalPlayerDifferent) {
        const Engine::Color color = player.IsLocalPlayer() ? m_localPlayerColor : m_otherPlayerColor;
        if (Engine::UiImage* background = m_background.Get()) {
            background->SetColor(color);
        }
        if (name != nullptr) {
            name->SetColor(player.IsLocalPlayer() ? m_localPlayerNameColor : m_otherPlayerNameColor);
        }
    }
    if (Engine::Text* place = m_positionText.Get()) {
        // Positions count from 0 but places are shown from 1.
        place->SetText(std::to_string(position + 1));
    }
    if (name != nullptr && m_nameFontSize > 0) {
        // Starts from the stored size, so repeated calls don't shrink the name further. With a
        // size of 40 and a change of 4, position 2 gives 40 - 2 * 4 = 32. Position 10 would give 0
        // and is held at 1.
        const float largest =
            std::max(1.0F, m_nameFontSize - static_cast<float>(position) * m_fontSizeChangePerPosition);
        // The lower bound is capped by the upper one: a minimum of 12 with a largest size of 8
        // becomes 8, so the range is never inverted.
        name->SetBestFit(true, std::min(m_nameMinSize, largest), largest);
    }
    if (m_colorWinningPositions) {
        if (Engine::UiImage* icon = m_icon.Get()) {
            icon->SetColor(position == 0   ? m_firstColor
                           : position == 1 ? m_secondColor
                           : position == 2 ? m_thirdColor
                                           : m_normalColor);
        }
    }
}

void RankingWidget::Describe(Engine::Schema<RankingWidget>& schema)
{
    schema.Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout);
}

void RankingWidget::OnStart()
{
    Engine::GameObject* layout = m_layout.Get();
    if (m_cellModel == nullptr || layout == nullptr) {
        return;
    }
    // The index into this copy is the position passed to the cell, so its order must stay that of
    // the ranking.
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers(); // a copy: cells may rank players too
    for (std::size_t i = 0; i < players.size(); ++i) {
        Engine::GameObject* copy = m_cellModel->Instantiate(layout);
        if (RankingCell* cell = copy->GetComponent<RankingCell>()) {
            cell->Init(*players[i], static_cast<int>(i));
        }
    }
}

void RealTimeRankingWidget::Describe(Engine::Schema<RealTimeRankingWidget>& schema)
{
    schema.Field("m_elements", &RealTimeRankingWidget::m_elements)
        .Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
}

// The first Refresh is needed because the event reports later changes only; players already ranked
// would not show until then.
void RealTimeRankingWidget::OnCreate()
{
    Listen(Ranking::RankingChanged, &RealTimeRankingWidget::Refresh); // until destroyed
    Refresh();
}

// Cell i shows the player at index i, so the order of m_elements is the order of places on screen.
// An empty reference is passed over without moving later players up.
void RealTimeRankingWidget::Refresh()
{
    const std::vector<RankedPlayer*>& players = Ranking::RankedPlayers();
    bool localShown = false;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* cell = m_elements[i].Get();
        if (cell == nullptr) {
            continue;
        }
        const bool active = i < players.size();
        // With 5 cells and 3 players, cells 0 to 2 are active and cells 3 and 4 are hidden.
        cell->GetGameObject().SetActive(active);
        if (active) {
            cell->Init(*players[i], static_cast<int>(i));
            localShown = localShown || players[i]->IsLocalPlayer();
        }
    }
    RankingCell* extra = m_extraElement.Get();
    if (extra == nullptr) {
        return;
    }
    extra->GetGameObject().SetActive(!localShown);
    if (localShown) {
        return;
    }
    // Starts behind the fixed cells and keeps the true index: with 5 cells and the local player at
    // index 7, the extra cell shows place 8.
    for (std::size_t i = m_elements.size(); i < players.size(); ++i) {
        if (players[i]->IsLocalPlayer()) {
            extra->Init(*players[i], static_cast<int>(i));
            break;
        }
    }
}

} // namespace ZRGameplay
