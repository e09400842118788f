/*
 * Encodes canvases with libavcodec, either as frames of an MP4 file or as a single PNG. For a
 * video, the constructor opens the encoder and writes the header, Add converts and sends one
 * picture at a time, and Finish flushes what the encoder still holds and writes the trailer. Both
 * Add and Finish hand over to Drain, which moves finished packets into the file. Fill does the
 * pixel conversion for video and PNG alike, and Check turns FFmpeg's negative results into
 * exceptions.
 */
#include "encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <stdexcept>

namespace Trailers {

namespace {

void Check(int result, const std::string& what)
{
    // FFmpeg reports errors as negative numbers; zero and positive results count as success.
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

/// Converts packed RGB into the encoder's picture format.
void Fill(AVFrame* frame, const Canvas& picture, AVPixelFormat format)
{
    // Source and target have the same size, so only the pixel format changes. The frame must
    // therefore have been allocated with the picture's width and height.
    SwsContext* scaler = sws_getContext(picture.Width(), picture.Height(), AV_PIX_FMT_RGB24, picture.Width(),
                                        picture.Height(), format, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (scaler == nullptr) {
        throw std::runtime_error("no picture conversion");
    }
    const std::vector<std::uint8_t> rgb = picture.ToRgb8();
    const std::uint8_t* source[1] = {rgb.data()};
    const int pitch[1] = {picture.Width() * 3};
    // The encoder may still hold a reference to the buffer from the previous picture; this gives
    // the frame a buffer of its own before it is overwritten.
    Check(av_frame_make_writable(frame), "frame");
    sws_scale(scaler, source, pitch, 0, picture.Height(), frame->data, frame->linesize);
    sws_freeContext(scaler);
}

} // namespace

struct VideoWriter::State {
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Timestamp of the next picture, counted in the codec's time base, so one step is one frame.
    std::int64_t next = 0;

    void Drain()
    {
        while (true) {
            const int received = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another picture before it can give more, and EOF that
            // it has been flushed empty. Both are normal ends here.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            Check(received, file);
            // Writing the header may change the stream's time base, so the codec's timestamps have
            // to be converted for each packet.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, which is why one packet
            // serves the whole video.
            Check(av_interleaved_write_frame(format, packet), file);
        }
    }
};

VideoWriter::VideoWriter(const std::string& file, int width, int height, int framesPerSecond) : m_state(new State)
{
    State& s = *m_state;
    s.file = file;
    Check(avformat_alloc_output_context2(&s.format, nullptr, "mp4", file.c_str()), file);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) {
        throw std::runtime_error("libavcodec has no MPEG-4 encoder");
    }
    s.stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(encoder);
    s.codec->width = width;
    s.codec->height = height;
    s.codec->time_base = AVRational{1, framesPerSecond};
    s.codec->framerate = AVRational{framesPerSecond, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame comes at least once a second. Without B-frames, packets leave the encoder in
    // display order.
    s.codec->gop_size = framesPerSecond;
    s.codec->max_b_frames = 0;
    s.codec->bit_rate = 900000;
    // Formats with this flag keep the codec's setup data in the file header instead of in the
    // stream. The encoder must know before it is opened.
    if ((s.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    Check(avcodec_open2(s.codec, encoder, nullptr), file);
    // Has to follow the opening of the codec, which fills in the setup data copied here, and
    // precede the header that stores it.
    Check(avcodec_parameters_from_context(s.stream->codecpar, s.codec), file);
    s.stream->time_base = s.codec->time_base;
    s.stream->avg_frame_rate = s.codec->framerate;
    Check(avio_open(&s.format->pb, file.c_str(), AVIO_FLAG_WRITE), file);
    Check(avformat_write_header(s.format, nullptr), file);
    s.frame = av_frame_alloc();
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = width;
    s.frame->height = height;
    // Sizes the buffer from the format, width and height set just above.
    Check(av_frame_get_buffer(s.frame, 0), file);
    s.packet = av_packet_alloc();
}

VideoWriter::~VideoWriter()
{
    // Releases everything but writes no trailer, so a video is complete only if Finish ran first.
    // The output is closed before the format context that holds its handle is freed.
    State& s = *m_state;
    av_packet_free(&s.packet);
    av_frame_free(&s.frame);
    avcodec_free_context(&s.codec);
    if (s.format != nullptr) {
        avio_closep(&s.format->pb);
        avformat_free_context(s.format);
    }
    delete m_state;
}

void VideoWriter::Add(const Canvas& picture)
{
    State& s = *m_state;
    Fill(s.frame, picture, s.codec->pix_fmt);
    s.frame->pts = s.next++;
    Check(avcodec_send_frame(s.codec, s.frame), s.file);
    s.Drain();
}

void VideoWriter::Finish()
{
    State& s = *m_state;
    // A null frame tells the encoder that no more pictures will come, so Drain now runs until EOF.
    // Add cannot be used after this.
    Check(avcodec_send_frame(s.codec, nullptr), s.file);
    s.Drain();
    Check(av_write_trailer(s.format), s.file);
}

void WritePng(const std::string& file, const Canvas& picture)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (encoder == nullptr) {
        throw std::runtime_error("libavcodec has no PNG encoder");
    }
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = picture.Width();
    codec->height = picture.Height();
    codec->pix_fmt = AV_PIX_FMT_RGB24;
    codec->time_base = AVRational{1, 1};
    Check(avcodec_open2(codec, encoder, nullptr), file);
    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    Check(av_frame_get_buffer(frame, 0), file);
    Fill(frame, picture, AV_PIX_FMT_RGB24);
    AVPacket* packet = av_packet_alloc();
    Check(avcodec_send_frame(codec, frame), file);
    // PNG codes each picture on its own, so one frame gives its packet at once and needs no flush.
    Check(avcodec_receive_packet(codec, packet), file);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const bool written = out != nullptr && std::fwrite(packet->data, 1, static_cast<std::size_t>(packet->size), out) ==
                                               static_cast<std::size_t>(packet->size);
    if (out != nullptr) {
        std::fclose(out);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Thrown only after the packet, frame and codec are freed, so a failed write does not leak
    // them.
    if (!written) {
        throw std::runtime_error(file + ": cannot be written");
    }
}

} // namespace Trailers
