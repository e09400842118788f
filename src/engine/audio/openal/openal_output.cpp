// The sound device through OpenAL Soft: a source to a voice, a buffer to a clip.

#include "engine/audio/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <map>
#include <vector>

namespace Engine {
namespace {

/// OpenAL Soft mixes 256 sources by default; the game never needs this many at once.
constexpr std::size_t MAX_VOICES = 64;

// Maps voice numbers to OpenAL sources by index. Sources are created on demand and reused after
// Stop, while sample data is uploaded once per clip id and kept as long as somebody holds the
// clip. The object owns the device and context it is given.
class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

    ~OpenAlOutput() override
    {
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (const ALuint source : m_sources) {
            alSourceStop(source);
        }
        if (!m_sources.empty()) {
            alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
        }
        for (const auto& [id, buffer] : m_buffers) {
            alDeleteBuffers(1, &buffer.name);
        }
        // The context must not be current when it is destroyed, and it has to go before its device
        // is closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    int Start(const std::shared_ptr<const AudioClip>& clip, double offset, float gain, float pitch, bool loop) override
    {
        const ALuint buffer = BufferOf(clip);
        // The voice is only chosen here, not reserved, so returning early below leaves it free for
        // the next call.
        const int voice = FreeVoice();
        if (buffer == 0 || voice < 0) {
            return -1;
        }
        const ALuint source = m_sources[static_cast<std::size_t>(voice)];
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Sounds are heard as they are: at the listener, never placed in space.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        Change(voice, gain, pitch, loop);
        // Set before playing, so the sound begins at the offset rather than jumping there.
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
        alSourcePlay(source);
        m_busy[static_cast<std::size_t>(voice)] = true;
        return voice;
    }

    void Change(int voice, float gain, float pitch, bool loop) override
    {
        const ALuint source = m_sources[static_cast<std::size_t>(voice)];
        alSourcef(source, AL_GAIN, gain);
        alSourcef(source, AL_PITCH, pitch);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void Seek(int voice, double offset) override
    {
        alSourcef(m_sources[static_cast<std::size_t>(voice)], AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    }

    void Pause(int voice) override { alSourcePause(m_sources[static_cast<std::size_t>(voice)]); }

    // Playing a paused source continues from where it was paused.
    void Resume(int voice) override { alSourcePlay(m_sources[static_cast<std::size_t>(voice)]); }

    void Stop(int voice) override
    {
        const ALuint source = m_sources[static_cast<std::size_t>(voice)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0); // lets the clip's buffer go
        // Only now can FreeVoice give this number out again.
        m_busy[static_cast<std::size_t>(voice)] = false;
    }

private:
    struct Buffer {
        ALuint name = 0;
        // Weak, so that the cache does not keep a clip in memory; its expiry tells ForgetUnused to
        // delete the buffer.
        std::weak_ptr<const AudioClip> clip;
    };

    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip)
    {
        // Clearing expired entries first means that a buffer found below belongs to a clip still
        // in use.
        ForgetUnused();
        if (const auto found = m_buffers.find(clip->Id()); found != m_buffers.end()) {
            return found->second.name;
        }
        ALuint name = 0;
        // Discards any earlier error, so the check below reports only on these calls.
        alGetError();
        alGenBuffers(1, &name);
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(name, format, clip->Samples().data(),
                     static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)), clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            // 0 is never the name of a real buffer, so Start takes it as failure; nothing is
            // cached, and the next start tries the upload again.
            return 0;
        }
        m_buffers.emplace(clip->Id(), Buffer{name, clip});
        return name;
    }

    /// Buffers of clips that nobody holds any more; none is attached, since a playing voice holds its clip.
    void ForgetUnused()
    {
        for (auto it = m_buffers.begin(); it != m_buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.name);
                // Erasing gives the next entry, so the iterator advances only in the other branch.
                it = m_buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    int FreeVoice()
    {
        // The lowest idle number is reused before a new source is made, so there are never more
        // sources than were needed at once.
        for (std::size_t i = 0; i < m_sources.size(); ++i) {
            if (!m_busy[i]) {
                return static_cast<int>(i);
            }
        }
        if (m_sources.size() >= MAX_VOICES) {
            return -1;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return -1;
        }
        // Both vectors grow together and never shrink, which keeps the numbers already given out
        // valid.
        m_sources.push_back(source);
        m_busy.push_back(false);
        return static_cast<int>(m_sources.size() - 1);
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::vector<ALuint> m_sources;
    // Cleared by Stop alone: a source that reaches its end by itself stays reserved until the
    // audio system stops the voice.
    std::vector<bool> m_busy;
    std::map<std::uint64_t, Buffer> m_buffers;
};

} // namespace

std::unique_ptr<AudioOutput> OpenDefaultAudioOutput()
{
    // Probing for a device on a machine with no sound card fills standard error with the sound libraries' own
    // complaints; the caller says it in one line instead.
    std::fflush(stderr);
    // Keeps a second descriptor for standard error, so that it can be put back after the device is
    // opened.
    const int saved = ::dup(STDERR_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when both descriptors are there; without the saved one, standard error could
    // not be restored.
    if (saved >= 0 && quiet >= 0) {
        ::dup2(quiet, STDERR_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && quiet >= 0) {
        ::dup2(saved, STDERR_FILENO);
    }
    if (quiet >= 0) {
        ::close(quiet);
    }
    if (saved >= 0) {
        ::close(saved);
    }
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Two failures meet here: no context at all, or one that cannot be made current and must be
    // destroyed before the device closes.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // From here on the output object closes the device and destroys the context.
    return std::make_unique<OpenAlOutput>(device, context);
}

} // namespace Engine
