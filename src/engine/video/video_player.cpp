/*
 * Plays a video into a texture: a job on the thread pool decodes a few pictures ahead, and the
 * main thread shows each one when its time has come. Prepare creates a Shared and starts the first
 * job; from then on OnUpdate collects results, moves the clock and asks for more pictures when the
 * queue has room. `busy` keeps it to one job at a time for a Shared. Stopping, failing or ending
 * without a loop cancels the Shared and lets go of it, while a running job keeps it alive through
 * its own reference.
 */
#include "engine/video/video_player.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/field_readers.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "engine/video/video_decoder.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

/// Pictures decoded ahead of the one shown: enough to ride out a slow frame, few enough to stay small.
constexpr std::size_t FRAMES_AHEAD = 4;

} // namespace

/// What the main thread and the decoding job share. The decoder itself is only touched by the one job in flight.
struct VideoPlayer::Shared {
    // Set before the first job starts and not changed afterwards, so the job reads it without the
    // lock.
    std::string path;
    std::unique_ptr<VideoDecoder> decoder;
    // Polled by the job between pictures, so a cancelled job ends after the picture it is working
    // on.
    std::atomic<bool> cancelled{false};

    // Guards the fields below. The decoder stays outside it, so that slow decoding does not hold
    // up the main thread.
    std::mutex mutex;
    VideoDecoder::Info info;
    bool opened = false;
    // Set by Decode and cleared by the job when it is done with the decoder, which hands the
    // decoder on to the next job.
    bool busy = false;
    bool ended = false;
    std::string error;
    std::deque<VideoDecoder::Frame> ready;
};

void VideoPlayer::Describe(Schema<VideoPlayer>& schema)
{
    schema.Field("m_url", &VideoPlayer::m_url)
        .Field("m_playOnAwake", &VideoPlayer::m_playOnAwake)
        .Field("m_isLooping", &VideoPlayer::m_isLooping)
        .Field("m_muted", &VideoPlayer::m_muted);
}

VideoPlayer::~VideoPlayer()
{
    if (m_shared) {
        // Only signals and does not wait: the job owns a reference and touches nothing of the
        // player.
        m_shared->cancelled = true;
    }
}

void VideoPlayer::OnCreate()
{
    if (m_playOnAwake && !m_url.empty()) {
        Play();
    }
}

void VideoPlayer::OnDestroy()
{
    Stop();
}

void VideoPlayer::SetUrl(std::string url)
{
    if (url.starts_with("file://")) {
        // Removes just the seven characters of the scheme, so a slash that begins the path stays.
        url.erase(0, 7);
    }
    // Setting the same url again leaves playback alone. A new one stops it but does not start the
    // new video.
    if (url != m_url) {
        Stop();
        m_url = std::move(url);
    }
}

// Zero before the job has opened the file, and again once playback has stopped.
std::int64_t VideoPlayer::GetFrameCount() const
{
    if (!m_shared) {
        return 0;
    }
    std::lock_guard lock(m_shared->mutex);
    return m_shared->info.frameCount;
}

Vec2i VideoPlayer::GetSize() const
{
    if (!m_shared) {
        return Vec2i{0};
    }
    std::lock_guard lock(m_shared->mutex);
    return m_shared->info.size;
}

double VideoPlayer::GetLength() const
{
    if (!m_shared) {
        return 0;
    }
    std::lock_guard lock(m_shared->mutex);
    return m_shared->info.duration;
}

void VideoPlayer::Prepare()
{
    // The other states already have a Shared at work; a failed player starts over with a new one.
    if (m_state != State::Idle && m_state != State::Failed) {
        return;
    }
    m_shared = std::make_shared<Shared>();
    m_shared->path = m_url;
    m_state = State::Preparing;
    m_time = 0;
    m_frame = -1;
    Decode(false);
}

void VideoPlayer::Play()
{
    if (m_state == State::Prepared || m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    // Also covers a call while still preparing: Prepare then returns at once, and the flag alone
    // makes TakeResults go on to Playing.
    m_playWhenPrepared = true;
    Prepare();
}

void VideoPlayer::Pause()
{
    if (m_state == State::Playing) {
        m_state = State::Paused;
    }
    // Cleared in any state, so that a pause during preparation ends in Prepared instead of
    // Playing.
    m_playWhenPrepared = false;
}

void VideoPlayer::Stop()
{
    if (m_shared) {
        m_shared->cancelled = true;
        m_shared.reset();
    }
    m_state = State::Idle;
    m_playWhenPrepared = false;
    m_time = 0;
    m_frame = -1;
}

void VideoPlayer::Decode(bool rewind)
{
    {
        std::lock_guard lock(m_shared->mutex);
        // A request made while a job runs is dropped, a rewind included. ReachedEnd therefore asks
        // for one only after ShowDue has seen `busy` false.
        if (m_shared->busy) {
            return;
        }
        m_shared->busy = true;
        if (rewind) {
            m_shared->ended = false;
            m_shared->ready.clear();
        }
    }
    ThreadPool::Shared().Run([shared = m_shared, rewind] { DecodeAhead(shared, rewind); });
}

void VideoPlayer::OnUpdate()
{
    if (!m_shared) {
        return;
    }
    TakeResults();
    if (m_state != State::Playing) {
        return;
    }
    m_time += Time::GetUnscaledDeltaTime();
    ShowDue();
}

void VideoPlayer::TakeResults()
{
    std::string error;
    bool empty = false;
    std::vector<std::uint8_t> first;
    {
        std::lock_guard lock(m_shared->mutex);
        error = m_shared->error;
        // Waits for the whole first job, not just the first picture, so playback starts with a
        // filled queue.
        if (m_state == State::Preparing && error.empty() && !m_shared->busy) {
            if (!m_shared->ready.empty()) {
                first = std::move(m_shared->ready.front().rgba);
                m_shared->ready.pop_front();
            } else {
                // An empty queue is a failure only if the decoder has reached the end.
                empty = m_shared->ended;
            }
        }
    }
    // Handled after the lock is released, because Fail drops the Shared that holds the mutex and
    // calls a listener.
    if (!error.empty()) {
        Fail(error);
        return;
    }
    if (empty) {
        Fail(m_url + ": the video holds no pictures");
        return;
    }
    if (!first.empty()) {
        Show(std::move(first), 0);
        m_state = m_playWhenPrepared ? State::Playing : State::Prepared;
        m_playWhenPrepared = false;
        // Refills the place of the picture just shown. It comes before the listener, which may
        // call Stop and so drop m_shared.
        Decode(false);
        if (PrepareCompleted) {
            PrepareCompleted();
        }
    }
}

void VideoPlayer::ShowDue()
{
    std::vector<std::uint8_t> due;
    std::int64_t index = -1;
    bool refill = false;
    bool finished = false;
    {
        std::lock_guard lock(m_shared->mutex);
        const double step = m_shared->info.frameRate > 0 ? 1.0 / m_shared->info.frameRate : 1.0 / 30;
        // Takes every picture that is due and keeps the last, so a slow frame skips pictures
        // instead of falling behind. At 25 a second and m_time = 0.13, picture 3 (0.12) is due and
        // picture 4 (0.16) is not.
        while (!m_shared->ready.empty() && static_cast<double>(m_shared->ready.front().index) * step <= m_time) {
            due = std::move(m_shared->ready.front().rgba);
            index = m_shared->ready.front().index;
            m_shared->ready.pop_front();
        }
        refill = !m_shared->busy && !m_shared->ended && m_shared->ready.size() < FRAMES_AHEAD;
        // The end: nothing more to come, and the last picture has had its time on screen.
        finished = m_shared->ended && !m_shared->busy && m_shared->ready.empty() &&
                   m_time >= static_cast<double>(m_frame + 1) * step;
    }
    if (index >= 0) {
        Show(std::move(due), index);
    }
    if (refill) {
        Decode(false);
    }
    // Comes last because ReachedEnd may drop m_shared.
    if (finished) {
        ReachedEnd();
    }
}

void VideoPlayer::Show(std::vector<std::uint8_t> rgba, std::int64_t index)
{
    const Vec2i size = GetSize();
    // The texture is kept while the size stays the same. Stop does not clear it, so the last
    // picture remains until another is shown.
    if (!m_texture || m_texture->Size() != size) {
        m_texture = std::make_shared<Texture>(size, rgba);
    } else {
        m_texture->Update(rgba);
    }
    m_frame = index;
}

void VideoPlayer::ReachedEnd()
{
    if (m_isLooping) {
        m_time = 0;
        m_frame = -1;
        // Clears the queue and `ended` before the job starts, so the next update does not take the
        // old end for a new one.
        Decode(true);
    } else {
        m_state = State::Prepared;
        m_shared->cancelled = true;
        m_shared.reset();
        m_state = State::Idle;
    }
    // Called for each loop as well as for a final end, after the state is settled, so a listener
    // may call Play.
    if (LoopPointReached) {
        LoopPointReached();
    }
}

void VideoPlayer::Fail(const std::string& error)
{
    Log::Warning("VideoPlayer: " + error);
    if (m_shared) {
        m_shared->cancelled = true;
        m_shared.reset();
    }
    m_state = State::Failed;
    m_playWhenPrepared = false;
    // By now the Shared is gone and the state is Failed, so a listener may set another url and
    // play it.
    if (ErrorReceived) {
        ErrorReceived(error);
    }
}

void VideoPlayer::DecodeAhead(const std::shared_ptr<Shared>& shared, bool rewind)
{
    auto finish = [&shared](std::string error) {
        std::lock_guard lock(shared->mutex);
        shared->error = std::move(error);
        shared->busy = false;
    };
    if (shared->cancelled) {
        finish({});
        return;
    }
    if (!shared->decoder) {
        std::string error;
        // Opening happens in the job, since reading a file's headers could stall the main thread.
        shared->decoder = VideoDecoder::Open(shared->path, error);
        if (!shared->decoder) {
            finish(error.empty() ? shared->path + ": cannot be opened" : error);
            return;
        }
        std::lock_guard lock(shared->mutex);
        shared->info = shared->decoder->GetInfo();
        shared->opened = true;
    }
    if (rewind && !shared->decoder->Rewind()) {
        finish(shared->path + ": " + shared->decoder->Error());
        return;
    }
    while (!shared->cancelled) {
        {
            std::lock_guard lock(shared->mutex);
            // The lock is let go while the picture is decoded. That is fine for the limit, as the
            // main thread only takes pictures out and this job alone adds them.
            if (shared->ready.size() >= FRAMES_AHEAD) {
                break;
            }
        }
        VideoDecoder::Frame frame;
        if (!shared->decoder->Next(frame)) {
            const std::string& error = shared->decoder->Error();
            std::lock_guard lock(shared->mutex);
            // An error ends the video as well, but TakeResults looks at the error first and
            // reports it as a failure.
            shared->ended = true;
            if (!error.empty()) {
                shared->error = shared->path + ": " + error;
            }
            break;
        }
        std::lock_guard lock(shared->mutex);
        shared->ready.push_back(std::move(frame));
    }
    std::lock_guard lock(shared->mutex);
    // The decoder must not be touched after this, because the main thread may start the next job
    // at once.
    shared->busy = false;
}

} // namespace Engine
