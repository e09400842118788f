#pragma once

#include "engine/scene/game_object.h"

#include <map>
#include <string>
#include <vector>

namespace ContactSheet {

/// What a figure wears: slot parent below the rig → the value shown there.
using Look = std::map<std::string, std::string>;

struct Colours {
    std::string top = "BLUE";
    std::string bottom = "GREY";
    std::string hair = "HAIR_BROWN";
    std::string skin = "SKIN_01";
};

/// The slot parents below the rig. Plain pointers, not constants: g++ 12 folds constants into the string sums made
/// of them and then warns, wrongly, of writing out of bounds.
inline const char* TOP = "Spine/Chest/ClothesTop";
inline const char* BOTTOM = "Spine/Hips/ClothesBottom";
inline const char* HAIR = "Spine/Chest/Head/Hair";
inline const char* BROWS = "Spine/Chest/Head/Eyebrows";
inline const char* FACES = "Spine/Chest/Head/Faces";

/// Shows the child named `value` of the slot parent and hides its others.
void Show(Engine::GameObject& rig, const std::string& parent, const std::string& value);
/// Shows the faces of one expression and hides the others.
void ShowExpression(Engine::GameObject& rig, const std::string& expression);
/// A new rig in a plain base look with `look` over it, coloured as the character colours it, in the expression.
Engine::GameObject* Dress(bool female, const Look& look, const Colours& colours,
                          const std::string& expression = "Default");
/// The looks a rig has under a slot parent, in their order.
std::vector<std::string> ChildNames(bool female, const std::string& parent);

} // namespace ContactSheet
