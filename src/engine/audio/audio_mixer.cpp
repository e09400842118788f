/*
 * Builds a tree of volume groups and its snapshots from JSON and works out each group's volume
 * over time. FromJson checks the description as it builds and gives up at the first fault, so a
 * caller gets a complete mixer or none. Afterwards each group has a start, a target and a blend
 * time, stored at its index in parallel lists; transitions and direct settings write these, and
 * volumes are computed from them when asked. Time moves only through Update, so a blend stands
 * still between updates.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>

namespace Engine {
namespace {

/// A volume from data: a number from 0 up; a gain above 1 is allowed, as a boost.
bool ReadVolume(const nlohmann::json& value, float& volume)
{
    // The type is tested first because get would throw on anything but a number. On failure
    // `volume` keeps its old value.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 16) {
        return false;
    }
    volume = value.get<float>();
    return true;
}

} // namespace

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& description, std::string& error)
{
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    const auto fail = [&error](std::string text) {
        error = std::move(text);
        return nullptr;
    };
    if (!description.is_object() || !description.contains("groups") || !description["groups"].is_array()) {
        return fail("\"groups\" must be a list");
    }
    // Volumes by group index, used below as the base of each snapshot and as the starting state
    // when there are none.
    std::vector<float> declared;
    for (std::size_t i = 0; i < description["groups"].size(); ++i) {
        const nlohmann::json& item = description["groups"][i];
        const std::string place = fmt::format("groups[{}]", i);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty()) {
            return fail(place + ": a group needs a \"name\"");
        }
        auto group = std::make_unique<AudioMixerGroup>();
        group->m_name = item["name"].get<std::string>();
        // The new group is not in the list yet, so this meets only earlier ones. Names must be
        // unique in the whole tree, not just under one parent, because lookups go by name alone.
        if (mixer->FindGroup(group->m_name)) {
            return fail(fmt::format("{}: a second group named \"{}\"", place, group->m_name));
        }
        group->m_path = group->m_name;
        if (item.contains("parent")) {
            // Only groups already added can be found, so a group cannot be its own ancestor and
            // the walk up the parents in EffectiveVolume always ends.
            const AudioMixerGroup* parent =
                item["parent"].is_string() ? mixer->FindGroup(item["parent"].get<std::string>()) : nullptr;
            if (!parent) {
                return fail(place + ".parent: no group of that name comes before this one");
            }
            // The pointer stays good as the list grows, since the groups are held by unique_ptr
            // and do not move themselves.
            group->m_parent = parent;
            group->m_path = parent->m_path + "/" + group->m_name;
        }
        float volume = 1;
        if (item.contains("volume") && !ReadVolume(item["volume"], volume)) {
            return fail(place + ".volume: a number from 0 to 16");
        }
        declared.push_back(volume);
        // Taken before the push, so it equals the group's place both in m_groups and in
        // `declared`.
        group->m_index = static_cast<int>(mixer->m_groups.size());
        // A plain pointer that does not keep the mixer alive; a group may be used only while its
        // mixer exists.
        group->m_mixer = mixer.get();
        mixer->m_groups.push_back(std::move(group));
    }
    // The list may be left out, which gives a mixer without snapshots.
    const nlohmann::json snapshots = description.value("snapshots", nlohmann::json::array());
    if (!snapshots.is_array()) {
        return fail("\"snapshots\" must be a list");
    }
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const nlohmann::json& item = snapshots[i];
        const std::string place = fmt::format("snapshots[{}]", i);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            return fail(place + ": a snapshot needs a \"name\"");
        }
        auto snapshot = std::make_unique<AudioMixerSnapshot>();
        snapshot->m_name = item["name"].get<std::string>();
        if (mixer->FindSnapshot(snapshot->m_name)) {
            return fail(fmt::format("{}: a second snapshot named \"{}\"", place, snapshot->m_name));
        }
        // Starts from the declared volumes and overwrites the named groups. With Master at 1 and
        // Music at 0.8, a snapshot that sets Music to 0 holds [1, 0].
        snapshot->m_volumes = declared;
        const nlohmann::json volumes = item.value("volumes", nlohmann::json::object());
        if (!volumes.is_object()) {
            return fail(place + ".volumes: an object of group names to volumes");
        }
        for (const auto& [name, value] : volumes.items()) {
            const AudioMixerGroup* group = mixer->FindGroup(name);
            if (!group) {
                return fail(fmt::format("{}.volumes.{}: no such group", place, name));
            }
            if (!ReadVolume(value, snapshot->m_volumes[static_cast<std::size_t>(group->m_index)])) {
                return fail(fmt::format("{}.volumes.{}: a number from 0 to 16", place, name));
            }
        }
        mixer->m_snapshots.push_back(std::move(snapshot));
    }
    const std::vector<float>& start = mixer->m_snapshots.empty() ? declared : mixer->m_snapshots.front()->m_volumes;
    // Each of the four lists gets one entry per group, as later code indexes them without a check.
    // A blend length of 0 marks a group as settled at its target.
    mixer->m_from = start;
    mixer->m_to = start;
    mixer->m_blendStart.assign(start.size(), 0);
    mixer->m_blendLength.assign(start.size(), 0);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> loaded;
    // Held through reading and building, so two threads asking for one path get the same mixer.
    const std::scoped_lock lock(mutex);
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    const auto text = Resources::ReadText(path, {".json"});
    if (!text) {
        Log::Error(fmt::format("no mixer named \"{}\" is packaged", path));
        return nullptr;
    }
    // With exceptions turned off, malformed text gives a discarded value and the preset "not JSON"
    // is reported; otherwise FromJson puts its own fault in `error`.
    const nlohmann::json description = nlohmann::json::parse(*text, nullptr, false);
    std::string error = "not JSON";
    auto mixer = description.is_discarded() ? nullptr : FromJson(description, error);
    if (!mixer) {
        Log::Error(fmt::format("the mixer {}: {}", path, error));
        return nullptr;
    }
    // Only successes are stored, so a failed path is tried again next time. The table owns its
    // mixers, which keeps their groups and snapshots valid after callers let go.
    loaded.emplace(std::string(path), mixer);
    return mixer;
}

std::vector<const AudioMixerGroup*> AudioMixer::Groups() const
{
    return FindMatchingGroups("");
}

std::vector<const AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view path) const
{
    std::vector<const AudioMixerGroup*> groups;
    for (const auto& group : m_groups) {
        const std::string& own = group->m_path;
        // Equality was tested before, so a path that starts with `path` is longer and the index is
        // in range. The slash keeps "Master/Music" from matching "Master/MusicBox".
        if (path.empty() || own == path || (own.starts_with(path) && own[path.size()] == '/')) {
            groups.push_back(group.get());
        }
    }
    return groups;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : m_groups) {
        if (group->m_name == name) {
            return group.get();
        }
    }
    return nullptr;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const auto& snapshot : m_snapshots) {
        if (snapshot->m_name == name) {
            return snapshot.get();
        }
    }
    return nullptr;
}

// The snapshot must come from this mixer, because its volumes are matched to groups by index
// alone.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, double seconds)
{
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        // Must come before the other writes, since VolumeAt reads the target and blend times they
        // replace. A blend from 0 to 1 cut off halfway thus goes on from 0.5 without a jump.
        m_from[i] = VolumeAt(static_cast<int>(i), m_now);
        m_to[i] = snapshot.m_volumes[i];
        m_blendStart[i] = m_now;
        m_blendLength[i] = std::max(0.0, seconds);
    }
}

void AudioMixer::SetVolume(const AudioMixerGroup& group, float volume)
{
    const auto i = static_cast<std::size_t>(group.m_index);
    // Negative volumes become 0, while the limit of 16 that data must keep is not applied here.
    // The group must belong to this mixer.
    m_from[i] = m_to[i] = std::max(0.0f, volume);
    m_blendLength[i] = 0;
}

float AudioMixer::Volume(const AudioMixerGroup& group) const
{
    return VolumeAt(group.m_index, m_now);
}

float AudioMixer::EffectiveVolume(const AudioMixerGroup& group) const
{
    float volume = 1;
    // Starts with the group itself and ends above the topmost parent: Music at 0.8 under Master at
    // 0.5 gives 0.4.
    for (const AudioMixerGroup* step = &group; step; step = step->m_parent) {
        volume *= Volume(*step);
    }
    return volume;
}

void AudioMixer::Update(double now)
{
    // An earlier time is ignored, so a running blend never goes backwards.
    m_now = std::max(m_now, now);
}

float AudioMixer::VolumeAt(int index, double now) const
{
    const auto i = static_cast<std::size_t>(index);
    // Handles settled groups and also keeps the division below from dividing by zero.
    if (m_blendLength[i] <= 0) {
        return m_to[i];
    }
    // Clamped, so the volume holds at the target once the time is up. From 0.8 to 0 over 2 seconds
    // starting at 10, a time of 10.5 gives progress 0.25 and a volume of 0.6.
    const double progress = std::clamp((now - m_blendStart[i]) / m_blendLength[i], 0.0, 1.0);
    return static_cast<float>(m_from[i] + (m_to[i] - m_from[i]) * progress);
}

} // namespace Engine
