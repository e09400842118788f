#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
class Text;
class UiImage;
} // namespace Engine

namespace ZRGameplay {

class RankedPlayer;

/// One row of a leaderboard: a player's place, name and points.
class RankingCell final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RankingCell>& schema);
    /// "{0}" in `format` becomes the points; the rest stands as written.
    static std::string FormatPoints(const std::string& format, int points);

    /// `position` counts from 0.
    void Init(const RankedPlayer& player, int position);

private:
    void OnCreate() override;

    Engine::Ref<Engine::Text> m_nameText;
    Engine::Ref<Engine::Text> m_pointsText;
    Engine::Ref<Engine::Text> m_positionText;
    Engine::Ref<Engine::UiImage> m_background;
    Engine::Ref<Engine::UiImage> m_icon;
    /// A localisation key; a format that is no key is used as it stands.
    std::string m_pointsFormat = "{0}pts";
    float m_fontSizeChangePerPosition = 0;
    /// The name's smallest size when it shrinks to fit.
    float m_nameMinSize = 12;
    bool m_colorLocalPlayerDifferent = false;
    /// The background's; the names' start the same and may be set apart, so that a name never sits unread on its
    /// own colour.
    Engine::Color m_localPlayerColor{0.5F, 0.5F, 0.5F, 1};
    Engine::Color m_otherPlayerColor = Engine::BLACK;
    Engine::Color m_localPlayerNameColor{0.5F, 0.5F, 0.5F, 1};
    Engine::Color m_otherPlayerNameColor = Engine::BLACK;
    bool m_colorWinningPositions = true;
    Engine::Color m_firstColor{1, 235.0F / 255, 4.0F / 255, 1};
    Engine::Color m_secondColor{0.5F, 0.5F, 0.5F, 1};
    Engine::Color m_thirdColor{1, 0, 1, 1};
    Engine::Color m_normalColor{0, 0, 0, 1};
    float m_nameFontSize = -1; ///< as authored, before any position shrank it
};

/// A leaderboard made once at scene start: a copy of the cell model per ranked player, in ranking order.
class RankingWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RankingWidget>& schema);

private:
    void OnStart() override;

    std::shared_ptr<const Engine::Template> m_cellModel;
    Engine::Ref<Engine::GameObject> m_layout;
};

/// A live leaderboard of fixed cells, with an extra cell that shows the local player when they rank below them.
class RealTimeRankingWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RealTimeRankingWidget>& schema);

    void Refresh();

private:
    void OnCreate() override;

    std::vector<Engine::Ref<RankingCell>> m_elements;
    Engine::Ref<RankingCell> m_extraElement;
};

} // namespace ZRGameplay
