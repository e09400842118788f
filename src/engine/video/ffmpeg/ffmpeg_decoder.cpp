/*
 * Implements VideoDecoder on FFmpeg: opens a file, picks its best video stream and gives out the
 * pictures one at a time as RGBA. Next asks the codec for a picture and calls Feed for packets
 * while it wants more input; Convert then writes the picture into the caller's frame. At the end
 * of the file Feed sends a null packet, so that the codec gives up the pictures it still holds.
 * Failures while decoding go through Fail into m_error, which stops Next until Rewind succeeds.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace Engine {

namespace {

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// A video file read through FFmpeg: the first video stream, decoded in software and converted to RGBA.
class FfmpegDecoder final : public VideoDecoder {
public:
    // These FFmpeg functions accept null, so this also cleans up after an OpenFile that stopped
    // half way.
    ~FfmpegDecoder() override
    {
        sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    bool OpenFile(const std::filesystem::path& file, std::string& error)
    {
        int result = avformat_open_input(&m_format, file.string().c_str(), nullptr, nullptr);
        if (result < 0) {
            error = file.string() + ": " + ErrorText(result);
            return false;
        }
        result = avformat_find_stream_info(m_format, nullptr);
        if (result < 0) {
            error = file.string() + ": " + ErrorText(result);
            return false;
        }
        const AVCodec* codec = nullptr;
        // Finds the stream and a decoder for it in one go; a negative result can mean that either
        // is missing.
        m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (m_stream < 0 || codec == nullptr) {
            error = file.string() + ": no video stream that can be decoded";
            return false;
        }
        m_info.hasAudio = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        const AVStream* stream = m_format->streams[m_stream];
        m_codec = avcodec_alloc_context3(codec);
        if (m_codec == nullptr || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 ||
            avcodec_open2(m_codec, codec, nullptr) < 0) {
            error = file.string() + ": the video codec cannot be opened";
            return false;
        }
        // The upper bound also limits the memory for a picture: 4096 x 4096 x 4 bytes is 64 MiB.
        if (m_codec->width <= 0 || m_codec->height <= 0 || m_codec->width > 4096 || m_codec->height > 4096) {
            error = file.string() + ": the picture size is out of range";
            return false;
        }
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        m_timeBase = av_q2d(stream->time_base);
        // The average rate comes first and the stream's base rate stands in for it. With neither
        // usable the rate becomes 30, so m_info.frameRate is above zero and can be divided by.
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        m_info.size = {m_codec->width, m_codec->height};
        m_info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
        // A stream counts its duration in its own time base: 180000 ticks of 1/90000 are 2
        // seconds. The container counts in units of AV_TIME_BASE instead. When neither is known
        // the duration stays 0.
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
            m_info.duration = static_cast<double>(stream->duration) * m_timeBase;
        } else if (m_format->duration > 0) {
            m_info.duration = static_cast<double>(m_format->duration) / AV_TIME_BASE;
        }
        // Without a count in the file this is an estimate: 10 seconds at 29.97 give 299.7, rounded
        // to 300. It is 0 when the duration is unknown too.
        m_info.frameCount = stream->nb_frames > 0
                                ? stream->nb_frames
                                : static_cast<std::int64_t>(std::llround(m_info.duration * m_info.frameRate));
        return true;
    }

    const Info& GetInfo() const override { return m_info; }
    const std::string& Error() const override { return m_error; }

    bool Next(Frame& frame) override
    {
        if (!m_error.empty()) {
            return false;
        }
        while (true) {
            // Asked before anything is fed, because one packet may yield several pictures or none.
            const int received = avcodec_receive_frame(m_codec, m_frame);
            if (received == 0) {
                return Convert(frame);
            }
            if (received == AVERROR_EOF) {
                return false;
            }
            if (received != AVERROR(EAGAIN)) {
                return Fail("decoding: " + ErrorText(received));
            }
            // Once the end has been signalled there is no more input to give, so the loop must
            // stop here instead of feeding again.
            if (m_draining) {
                return false;
            }
            if (!Feed()) {
                return false;
            }
        }
    }

    bool Rewind() override
    {
        if (av_seek_frame(m_format, m_stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
            return Fail("rewinding failed");
        }
        // Drops what the codec holds from before the seek, and lets a codec that was already
        // drained take packets again.
        avcodec_flush_buffers(m_codec);
        m_draining = false;
        // Numbering starts over with the stream, so the first picture after a rewind has index 0
        // again.
        m_nextIndex = 0;
        m_error.clear();
        return true;
    }

private:
    /// Hands the codec the next packet of the stream, or tells it the stream has ended.
    bool Feed()
    {
        while (true) {
            const int read = av_read_frame(m_format, m_packet);
            if (read == AVERROR_EOF) {
                m_draining = true;
                avcodec_send_packet(m_codec, nullptr);
                // True although no packet was sent: Next has to go back to the codec for the
                // pictures it held back.
                return true;
            }
            if (read < 0) {
                return Fail("reading: " + ErrorText(read));
            }
            const bool ours = m_packet->stream_index == m_stream;
            // Packets of other streams, such as sound, are dropped and reading goes on until one
            // for the video turns up.
            const int sent = ours ? avcodec_send_packet(m_codec, m_packet) : 0;
            // Each successful read hands over a reference that must be released. The codec keeps
            // its own, so this can come before the result is looked at.
            av_packet_unref(m_packet);
            // A damaged packet is skipped and the video goes on; other errors end it.
            if (sent < 0 && sent != AVERROR_INVALIDDATA) {
                return Fail("decoding: " + ErrorText(sent));
            }
            if (ours) {
                return true;
            }
        }
    }

    bool Convert(Frame& frame)
    {
        // GetInfo has already announced one size for the whole video, and callers size their
        // textures by it.
        if (m_frame->width != m_info.size.x || m_frame->height != m_info.size.y) {
            av_frame_unref(m_frame);
            return Fail("the picture size changed inside the video");
        }
        // Gives back the same context while the parameters stay equal and replaces it when they
        // differ, so the pixel format may change between pictures.
        m_scaler = sws_getCachedContext(m_scaler, m_frame->width, m_frame->height,
                                        static_cast<AVPixelFormat>(m_frame->format), m_info.size.x, m_info.size.y,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (m_scaler == nullptr) {
            av_frame_unref(m_frame);
            return Fail("the picture format cannot be converted");
        }
        frame.rgba.resize(static_cast<std::size_t>(m_info.size.x) * m_info.size.y * 4);
        std::uint8_t* target[1] = {frame.rgba.data()};
        // Rows are packed without padding: a picture 1920 wide has 7680 bytes a row.
        const int pitch[1] = {m_info.size.x * 4};
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, target, pitch);
        const std::int64_t stamp = m_frame->best_effort_timestamp;
        frame.index = m_nextIndex++;
        // A stamp of 45000 in a time base of 1/90000 is 0.5 seconds. Without a stamp the index
        // gives the time: picture 45 at 30 a second shows at 1.5.
        frame.time = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * m_timeBase
                                             : static_cast<double>(frame.index) / m_info.frameRate;
        av_frame_unref(m_frame);
        return true;
    }

    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(std::string what)
    {
        m_error = std::move(what);
        return false;
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_stream = -1;
    double m_timeBase = 0;
    // True from the end of the file until the next successful Rewind.
    bool m_draining = false;
    std::int64_t m_nextIndex = 0;
    Info m_info;
    std::string m_error;
};

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error)
{
    // Applies to the whole process. Failures reach the caller through `error` instead of FFmpeg's
    // log.
    av_log_set_level(AV_LOG_QUIET);
    auto decoder = std::make_unique<FfmpegDecoder>();
    if (!decoder->OpenFile(file, error)) {
        return nullptr;
    }
    return decoder;
}

} // namespace Engine
