/*
 * Makes handles read as empty once their object is destroyed.
 */
#include "engine/scene/object.h"

namespace Engine {

Object::~Object()
{
    // Derived destructors have already run by now.
    EndLife();
}

} // namespace Engine
