#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"

namespace ZRGameplayDeprecated {

/// The earlier form of a scene piece, kept for old scenes: only where it ends and the direction it leaves in, local
/// to the piece. The helper-line offset and the gizmo switch are for the editor's markers.
class Chunk final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Chunk>& schema)
    {
        schema.Field("m_endPoint", &Chunk::m_endPoint)
            .Field("m_endPointForward", &Chunk::m_endPointForward)
            .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
            .Field("m_drawGizmos", &Chunk::m_drawGizmos);
    }

    /// Both turned with the piece.
    Engine::Vec3 EndPoint() const;
    Engine::Vec3 EndPointForward() const;
    void SetEndPoint(Engine::Vec3 endPoint) { m_endPoint = endPoint; }
    /// Removes the piece.
    void HandleCleanChunks();

private:
    Engine::Vec3 m_endPoint{0};
    Engine::Vec3 m_endPointForward{0, 0, 1};
    Engine::Vec3 m_helperLinesOffset{0};
    bool m_drawGizmos = true;
};

/// The earlier stage builder, kept empty for old scenes that still hold it.
class ScenarioManager final : public ZRCore::Utils::MonoSingleton<ScenarioManager> {
private:
    void Init() override {}
};

} // namespace ZRGameplayDeprecated
