#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

/// One bus of a mixer. Its volume multiplies those of its parents, so that turning Master down turns down all.
class AudioMixerGroup final {
public:
    const std::string& Name() const { return m_name; }
    /// The names from the top down, joined by "/": "Master/Music".
    const std::string& Path() const { return m_path; }
    const AudioMixerGroup* Parent() const { return m_parent; }
    /// The place in the mixer's list, which keeps the order the groups were declared in.
    int Index() const { return m_index; }
    AudioMixer& Mixer() const { return *m_mixer; }

private:
    friend class AudioMixer;

    std::string m_name;
    std::string m_path;
    const AudioMixerGroup* m_parent = nullptr;
    int m_index = 0;
    AudioMixer* m_mixer = nullptr;
};

/// A named set of group volumes that the mixer can move to.
class AudioMixerSnapshot final {
public:
    const std::string& Name() const { return m_name; }
    /// Linear gain by group index.
    const std::vector<float>& Volumes() const { return m_volumes; }

private:
    friend class AudioMixer;

    std::string m_name;
    std::vector<float> m_volumes;
};

/// A tree of groups with snapshots, described in data:
///
///     {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0.8}],
///      "snapshots": [{"name": "All", "volumes": {"Music": 0.8}}, {"name": "None", "volumes": {"Music": 0}}]}
///
/// A group's parent comes before it. A snapshot leaves the groups it does not name at their declared volume. The
/// mixer starts in its first snapshot. Time is the audio clock's, in seconds, brought by Update.
class AudioMixer final : public std::enable_shared_from_this<AudioMixer> {
public:
    /// None, with the place and the fault in `error`, when the description is wrong.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description, std::string& error);
    /// The mixer of a packaged JSON resource, loaded once and shared.
    static std::shared_ptr<AudioMixer> Load(std::string_view path);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::vector<const AudioMixerGroup*> Groups() const;
    /// Groups whose path is `path` or lies below it, in declared order; every group for "".
    std::vector<const AudioMixerGroup*> FindMatchingGroups(std::string_view path) const;
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    /// Blends every group's volume from where it is now to the snapshot's over `seconds`; 0 or less moves at once.
    void TransitionTo(const AudioMixerSnapshot& snapshot, double seconds);
    /// Sets one group's volume at once, ending any blend of that group.
    void SetVolume(const AudioMixerGroup& group, float volume);
    /// The group's own volume at the last Update.
    float Volume(const AudioMixerGroup& group) const;
    /// The group's volume times its parents'.
    float EffectiveVolume(const AudioMixerGroup& group) const;

    void Update(double now);

private:
    AudioMixer() = default;

    float VolumeAt(int index, double now) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<float> m_from;
    std::vector<float> m_to;
    std::vector<double> m_blendStart;
    std::vector<double> m_blendLength;
    double m_now = 0;
};

} // namespace Engine
