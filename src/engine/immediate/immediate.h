#pragma once

#include "engine/math/vector.h"

#include <functional>

namespace Engine {

class Material;
class Mesh;
class PropertyBlock;

/// Meshes drawn for one frame only, without an object, and hooks run before a frame is drawn: what a component
/// issues from its before-render hook is drawn in that frame. Main thread only.
namespace Immediate {

/// Queues one draw for the frame being drawn. The mesh, material and block must live until the frame is drawn.
void DrawMesh(const Mesh& mesh, const Material& material, const PropertyBlock* properties, const Mat4& world, int layer,
              int sortOrder = 0, bool transparent = false);

/// Runs before every drawn frame is rendered, in the order added.
int AddBeforeRender(std::function<void()> hook);
void RemoveBeforeRender(int id);

/// Hands the queue to the scene's drawing; once, and again after drawing is installed anew.
void Install();

} // namespace Immediate
} // namespace Engine
