#pragma once

// What a player can see of a dressed person, and what a witness's words claim about it. The cases are checked
// against these rules, so the art must keep them: a piece listed as hiding another covers it in every pose.

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Testing::Cases {

/// A dressed person: every slot's applied value by its field name, and "Gender" ("MALE" or "FEMALE").
using Look = std::map<std::string, std::string>;

inline std::string Value(const Look& look, const std::string& slot)
{
    const auto at = look.find(slot);
    return at != look.end() ? at->second : "NONE";
}

inline bool Among(const std::string& value, const std::set<std::string>& values)
{
    return values.contains(value);
}

/// Whether a slot's look can be seen, given the other pieces the person wears.
inline bool IsVisible(const Look& look, const std::string& slot)
{
    const std::string hat = Value(look, "Hat");
    const std::string glasses = Value(look, "Glases");
    const std::string beard = Value(look, "Beard");
    // A knitted robber's mask covers the whole head but for the eyes' slit; a helmet and a shower cap cover the hair.
    const bool headCovered = hat == "MASK";
    const bool hairCovered = headCovered || hat == "BIKERHELMET" || hat == "SHOWERCAP";
    // Big hair cannot sit under a hat with a crown: it would poke through, so such a pair never shows its hair.
    const std::set<std::string> crowned{"BOWLERHAT", "CAP", "COWBOYHAT", "SLOUCHHAT", "WITCHESHAT"};
    const std::set<std::string> bigHair{"AFRO", "MOHAWK", "BEANIE", "SPECIAL_ZOMMEL"};
    if (slot == "HairStyle") {
        const std::string hair = Value(look, "HairStyle");
        return !hairCovered && !(Among(hair, bigHair) && Among(hat, crowned));
    }
    if (slot == "Ponytails") {
        return !hairCovered;
    }
    if (slot == "HairColor") {
        // Hair colour shows on hair that is there and not a woolly beanie, on ponytails or on a beard.
        const std::string hair = Value(look, "HairStyle");
        const bool onHair = IsVisible(look, "HairStyle") && hair != "NONE" && hair != "BEANIE";
        const bool onTails = IsVisible(look, "Ponytails") && Value(look, "Ponytails") != "NONE";
        const bool onBeard = IsVisible(look, "Beard") && beard != "NONE";
        return onHair || onTails || onBeard;
    }
    if (slot == "Eyebrow") {
        // The nose-and-glasses disguise brings its own bushy eyebrows; a helmet's rim sits on the brow.
        return !headCovered && hat != "BIKERHELMET" && glasses != "FAKENOSEGLASSES";
    }
    if (slot == "Nose") {
        return !headCovered && glasses != "FAKENOSEGLASSES";
    }
    if (slot == "Glases") {
        return !headCovered;
    }
    if (slot == "Beard") {
        const std::set<std::string> moustaches{"MOUSTACHE", "POLICE_MOUSTACHE", "BEARD_MOUSTACHE"};
        return !headCovered && !(glasses == "FAKENOSEGLASSES" && Among(beard, moustaches));
    }
    if (slot == "Face") {
        const std::string face = Value(look, "Face");
        const std::set<std::string> mouth{"MISSINGTEETH", "BUCKTEETH", "GRIN", "DRACULA"};
        const std::set<std::string> eyes{"ASLEEP", "TIRED", "CRAZY", "DRUNK"};
        return !headCovered && !(beard == "BEARD_BIG" && Among(face, mouth)) &&
               !(Among(glasses, {"LENSCLASSIC", "3DGLASSES"}) && Among(face, eyes));
    }
    if (slot == "NeckAccesory") {
        return !(beard == "BEARD_BIG" && Value(look, "NeckAccesory") == "BOWTIE");
    }
    if (slot == "TopClothesColor") {
        // Jackets come in their own colours; the top's colour shows on shirts, t-shirts, sweaters, coats and suits.
        const std::string top = Value(look, "ClothingTop");
        return top.starts_with("SHIRT_") || top.starts_with("TSHIRT_") || top.starts_with("SWEATER_") ||
               top.starts_with("COAT_") || top == "SUITTIE";
    }
    return true;
}

/// Looks that the word for another could also describe: "red" fits a red-striped top, "brown" a dark brown one.
inline const std::map<std::string, std::set<std::string>>& LooseWords()
{
    static const std::map<std::string, std::set<std::string>> loose{
        {"RED", {"RED_STRIPES"}},
        {"GREEN", {"GREEN_STRIPES", "TEAL"}},
        {"BLUE", {"BLUE_STRIPES", "TEAL"}},
        {"TEAL", {"BLUE", "GREEN"}},
        {"BROWN", {"BROWN_DARK"}},
        {"BROWN_DARK", {"BROWN"}},
        {"BLACK", {"BROWN_DARK"}},
        {"HAIR_BROWN", {"HAIR_BROWN_DARK"}},
        {"HAIR_BROWN_DARK", {"HAIR_BROWN", "HAIR_BLACK"}},
        {"HAIR_BLACK", {"HAIR_BROWN_DARK"}},
        {"SHIRT_MALE", {"TSHIRT_MALE"}},
        {"SHIRT_FEMALE", {"TSHIRT_FEMALE"}},
        {"COAT_MALE", {"VIP_JACKET_MALE"}},
        {"COAT_FEMALE", {"VIP_JACKET_FEMALE"}},
        {"GLASSESCLASSIC", {"GLASSES_ROUND", "LENSCLASSIC"}},
        {"GLASSES_ROUND", {"GLASSESCLASSIC"}},
        {"SLOUCHHAT", {"COWBOYHAT", "BOWLERHAT"}},
        {"COWBOYHAT", {"SLOUCHHAT"}},
        {"MOUSTACHE", {"POLICE_MOUSTACHE", "BEARD_MOUSTACHE"}},
        {"POLICE_MOUSTACHE", {"MOUSTACHE"}},
        {"BEARD_THIN", {"BEARD_THIN_ALT"}},
        {"BEARD_THIN_ALT", {"BEARD_THIN"}},
        {"BEARD_BIG", {"BEARD_MOUSTACHE"}},
        {"BEARD_MOUSTACHE", {"BEARD_BIG"}},
        {"EYEBROWS_MED", {"EYEBROWS_THIN", "EYEBROWS_THICK"}},
        {"EYEBROWS_THIN", {"EYEBROWS_MED"}},
        {"EYEBROWS_THICK", {"EYEBROWS_THICK_MONO"}},
        {"NOSE_ROUND", {"CLOWNNOSE"}},
        {"NOSE_LONG", {"NOSE_PRISM"}},
        {"NOSE_PRISM", {"NOSE_LONG"}},
        {"HAPPY", {"GRIN"}},
        {"GRIN", {"HAPPY"}},
        {"SCAR01", {"SCAR02"}},
        {"SCAR02", {"SCAR01"}},
        {"TIRED", {"ASLEEP", "DRUNK"}},
        {"ASLEEP", {"TIRED"}},
        {"ROSY", {"COLD", "DRUNK"}},
        {"COLD", {"ROSY"}},
        {"BUCKTEETH", {"MISSINGTEETH"}},
        {"MISSINGTEETH", {"BUCKTEETH"}},
        {"SHORT_WEDGE", {"SHORT_MIDDLEPART", "SHORT_HOCKEY", "SHORT_TINTIN"}},
        {"SHORT_MIDDLEPART", {"SHORT_WEDGE", "SHORT_HOCKEY", "SHORT_TINTIN"}},
        {"SHORT_HOCKEY", {"SHORT_WEDGE", "SHORT_MIDDLEPART", "SHORT_TINTIN"}},
        {"SHORT_TINTIN", {"SHORT_WEDGE", "SHORT_MIDDLEPART", "SHORT_HOCKEY"}},
        {"LONG_BOB", {"LONG_BOGLONGER"}},
        {"LONG_BOGLONGER", {"LONG_BOB", "LONG_NATURAL"}},
        {"LONG_NATURAL", {"LONG_BOGLONGER"}},
        {"VFX-CRYING", {"VFX-RAINDROPS"}},
        {"VFX-RAINDROPS", {"VFX-CRYING"}},
    };
    return loose;
}

/// One condition of a claim: {"slot": S, "in": [...]}, {"slot": S, "notIn": [...]} or {"any": [conditions]}.
struct Verdict {
    bool holds = true;
    /// The person fails or passes only by a look that the words could also be read to describe.
    bool unclear = false;
};

inline std::set<std::string> Strings(const nlohmann::json& list)
{
    return list.get<std::set<std::string>>();
}

inline Verdict Judge(const nlohmann::json& condition, const Look& look)
{
    if (condition.contains("any")) {
        Verdict verdict{false, false};
        for (const auto& option : condition["any"]) {
            verdict.holds = verdict.holds || Judge(option, look).holds;
        }
        return verdict;
    }
    const std::string value = Value(look, condition.at("slot").get<std::string>());
    const bool negated = condition.contains("notIn");
    const std::set<std::string> named = Strings(negated ? condition["notIn"] : condition.at("in"));
    Verdict verdict{Among(value, named) != negated, false};
    for (const auto& word : named) {
        const auto loose = LooseWords().find(word);
        verdict.unclear =
            verdict.unclear || (loose != LooseWords().end() && !Among(value, named) && Among(value, loose->second));
    }
    return verdict;
}

/// The slots a condition names.
inline void NamedSlots(const nlohmann::json& condition, std::set<std::string>& into)
{
    if (condition.contains("any")) {
        for (const auto& option : condition["any"]) {
            NamedSlots(option, into);
        }
    } else {
        into.insert(condition.at("slot").get<std::string>());
    }
}

/// A statement's claim, every condition of it at once. It is unclear when one condition is unclear and the others
/// hold, so that the loose reading alone decides.
inline Verdict JudgeStatement(const nlohmann::json& claim, const Look& look)
{
    std::vector<Verdict> verdicts;
    for (const auto& condition : claim) {
        verdicts.push_back(Judge(condition, look));
    }
    Verdict result;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        result.holds = result.holds && verdicts[i].holds;
        bool othersHold = true;
        for (std::size_t j = 0; j < verdicts.size(); ++j) {
            othersHold = othersHold && (j == i || verdicts[j].holds);
        }
        result.unclear = result.unclear || (verdicts[i].unclear && othersHold);
    }
    return result;
}

} // namespace Testing::Cases
