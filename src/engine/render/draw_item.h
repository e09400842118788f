#pragma once

#include "engine/math/vector.h"

namespace Engine {

class Mesh;
class Material;
class PropertyBlock;

/// A soft dark blob on the ground under a draw item: centred below its origin, on the plane through it.
struct ContactShadow {
    /// In world units; 0 draws none.
    float radius = 0;
    float opacity = 0.35f;
};

/// One mesh to draw this frame. The pointers must stay valid until the frame is drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Overrides the material's properties for this draw only; may be null.
    const PropertyBlock* properties = nullptr;
    Mat4 world{1};
    /// 0..31, against each camera's mask.
    int layer = 0;
    /// Lower draws first among opaque and among transparent items alike.
    int sortOrder = 0;
    /// Drawn after every opaque item, far to near.
    bool transparent = false;
    /// A walled set: a camera standing within its bounds sees nothing that lies wholly outside them, so that is
    /// not drawn.
    bool encloses = false;
    ContactShadow shadow;
};

} // namespace Engine
