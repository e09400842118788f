/*
 * Gives numbers to genders, heights, colours and accessory looks, with namespaces letting the
 * female and male lists reuse type names for different entries. Entries without a number count up
 * from the one before, so inserting one shifts all that follow in its enumeration. Colours start
 * at RANDOMISE = -1 and accessories at -2, which leaves -1 for NONE; in both, the first real look
 * is 0.
 */
#pragma once

namespace Game {

namespace ConfigEnums {

/// The culprit's gender in level data, and a rig's own.
enum class Gender { MALE = 0, FEMALE = 1 };

/// The height sticker chosen on the sketch.
enum class Height { RANDOM = -1, SMALL = 0, MEDIUM = 1, TALL = 2 };

} // namespace ConfigEnums

// The enumerations below mirror the first entries of the value tables of the descriptions. Nothing reads them; they
// stay for code that wants a look by number.
namespace ColorsEnum {

// The value plus 1 is the index in HairColorValues: RANDOMISE gives 0, HAIR_BLACK gives 1.
enum class HairColors { RANDOMISE = -1, HAIR_BLACK, HAIR_BLONDE, HAIR_BROWN, HAIR_BROWN_DARK, HAIR_RED, HAIR_GREY };
enum class TopClothingColors {
    RANDOMISE = -1,
    BLACK,
    BLUE,
    BROWN,
    BROWN_DARK,
    GREEN,
    GREY,
    ORANGE,
    PINK,
    PURPLE,
    RED,
    TEAL,
    BLUE_STRIPES,
    GREEN_STRIPES,
    RED_STRIPES
};
// The same colours as for tops but in another order: TEAL is 0 here and 10 there, so a number must
// not be carried from one to the other.
enum class BottomClothingColors {
    RANDOMISE = -1,
    TEAL,
    BLACK,
    BLUE,
    BLUE_STRIPES,
    BROWN,
    BROWN_DARK,
    GREEN,
    GREEN_STRIPES,
    GREY,
    ORANGE,
    PINK,
    PURPLE,
    RED,
    RED_STRIPES
};
enum class SkinColors { RANDOMISE = -1, SKIN_01, SKIN_02, SKIN_03 };

} // namespace ColorsEnum

namespace FemaleAccesoriesEnum {

// For accessories the value plus 2 is the table index: SHIRT_FEMALE is 0 and stands at index 2 of
// the female ClothesTopValues.
enum class ClothesTop { RANDOMISE = -2, NONE, SHIRT_FEMALE, TSHIRT_FEMALE, SWEATER_FEMALE, COAT_FEMALE };
enum class ClothesBottom { RANDOMISE = -2, NONE, TROUSERS_FEMALE, SKIRT_FEMALE, SHORTS_FEMALE };
enum class NeckAccesories { RANDOMISE = -2, NONE, BOWTIE, SCARF, GLASSES_POCKET };
enum class Noses { RANDOMISE = -2, NONE, NOSE_LONG, NOSE_PRISM, NOSE_ROUND };
enum class Eyebrows { RANDOMISE = -2, NONE, EYEBROWS_MED, EYEBROWS_THICK, EYEBROWS_THICK_MONO, EYEBROWS_THIN };
enum class Glasses { RANDOMISE = -2, NONE, GLASSESCLASSIC, GLASSES_ROUND, LENSCLASSIC };
// The order differs from the male list: SHORT_WEDGE is 2 here and 1 there.
enum class HairStyles {
    RANDOMISE = -2,
    NONE,
    LONG_BOB,
    LONG_BOGLONGER,
    SHORT_WEDGE,
    LONG_NATURAL,
    SHORT_HOCKEY,
    SHORT_MIDDLEPART
};
enum class Hats { RANDOMISE = -2, NONE, BOWLERHAT, CAP, COWBOYHAT, MASK, SLOUCHHAT };
enum class PonyTails { RANDOMISE = -2, NONE, PIGTAILS, PONYTAIL_HIGH, PONYTAIL_LOW };
// TIRED is 13, index 15 in FacesValues; the table's later faces have no number here.
enum class Faces {
    RANDOMISE = -2,
    NONE,
    PLAIN,
    MISSINGTEETH,
    BRUISED,
    BUCKTEETH,
    CRAZY,
    DRACULA,
    FRECKLES,
    GRIN,
    HAPPY,
    MESSY,
    ROSY,
    SCAR01,
    SCAR02,
    TIRED
};

} // namespace FemaleAccesoriesEnum

namespace MaleAccesoriesEnum {

enum class ClothesTop { RANDOMISE = -2, NONE, SHIRT_MALE, SWEATER_MALE, TSHIRT_MALE, SUITTIE, COAT_MALE };
// SHORTS_MALE is 0, while in the female list 0 means trousers.
enum class ClothesBottom { RANDOMISE = -2, NONE, SHORTS_MALE, TROUSERS_MALE };
enum class NeckAccesories { RANDOMISE = -2, NONE, BOWTIE, SCARF, GLASSES_POCKET };
enum class Noses { RANDOMISE = -2, NONE, NOSE_LONG, NOSE_PRISM, NOSE_ROUND };
enum class Eyebrows { RANDOMISE = -2, NONE, EYEBROWS_MED, EYEBROWS_THICK, EYEBROWS_THICK_MONO, EYEBROWS_THIN };
enum class Glasses { RANDOMISE = -2, NONE, GLASSESCLASSIC, GLASSES_ROUND, LENSCLASSIC };
enum class HairStyles {
    RANDOMISE = -2,
    NONE,
    BEANIE,
    SHORT_WEDGE,
    SHORT_MIDDLEPART,
    SHORT_TINTIN,
    SHORT_HOCKEY,
    SPECIAL_ZOMMEL,
    LONG_NATURAL
};
enum class Hats { RANDOMISE = -2, NONE, BOWLERHAT, CAP, COWBOYHAT, MASK, SLOUCHHAT };
// Covers its whole table: POLICE_MOUSTACHE is 5, the last index, 7, in BeardsValues.
enum class Beards {
    RANDOMISE = -2,
    NONE,
    BEARD_BIG,
    BEARD_MOUSTACHE,
    BEARD_THIN,
    BEARD_THIN_ALT,
    MOUSTACHE,
    POLICE_MOUSTACHE
};
enum class Faces {
    RANDOMISE = -2,
    NONE,
    PLAIN,
    MISSINGTEETH,
    BRUISED,
    BUCKTEETH,
    CRAZY,
    DRACULA,
    FRECKLES,
    GRIN,
    HAPPY,
    MESSY,
    ROSY,
    SCAR01,
    SCAR02,
    TIRED
};

} // namespace MaleAccesoriesEnum

} // namespace Game
