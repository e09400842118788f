/*
 * Turns a piece's local end point and exit direction by its current rotation, without adding its
 * position, and destroys the piece on request.
 */
#include "gameplay/streaming/chunk.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace ZRGameplayDeprecated {

Engine::Vec3 Chunk::EndPoint() const
{
    return GetTransform().GetRotation() * m_endPoint;
}

Engine::Vec3 Chunk::EndPointForward() const
{
    return GetTransform().GetRotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks()
{
    Engine::GameObject::Destroy(&GetGameObject());
}

} // namespace ZRGameplayDeprecated
