// Draws the game's own moving pictures and encodes them with libavcodec:
//   lantern_media video OUT.webm    lanterns rising over the night harbour, VP8 in WebM, 640x360, 4 s,
//                                   seamless when it restarts
//   lantern_media frames OUT_DIR    a lantern swaying on its string, 12 numbered PNG frames at 2560x1440
//                                   and frames.ini with their rate
//   lantern_media probe FILE [DIR]  decodes a video and tells its size, frames and length; with DIR,
//                                   writes its first and middle frames there as PNG files
// Every lantern's path repeats within the length of the film, so its end runs into its beginning.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double TAU = 6.283185307179586;

struct Rgb {
    float r, g, b;
};

Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
}

// Linear from a at t = 0 to b at t = 1. It does not clamp t; blend clamps its opacity before
// calling.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const Rgb NIGHT0 = hex(0x0f1a2e), NIGHT1 = hex(0x1d2f4f), NIGHT2 = hex(0x2e4a73);
const Rgb AMBER0 = hex(0xf4a340), AMBER1 = hex(0xffcf73), AMBER2 = hex(0xff8a3d), CORE = hex(0xfff6dc);
const Rgb BRICK = hex(0x7a3b2e), MIST = hex(0xcfd8e3);

// A picture of floats, drawn with a few primitives in the art's flat style.
struct Canvas {
    int w, h;
    // Rows run from the top, with pixel (x, y) at y * w + x. Values may pass 1 after add and are
    // clamped only when written out as bytes.
    std::vector<Rgb> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

    // Overwrites whole rows with a gradient, the end row excluded. The divisor is at least 1, so a
    // strip thinner than a pixel does not divide by zero.
    void vertical(float y0, float y1, Rgb top, Rgb bottom) {
        for (int y = std::max(0, int(y0)); y < std::min(h, int(y1)); ++y) {
            const Rgb c = mix(top, bottom, (y - y0) / std::max(1.f, y1 - y0));
            std::fill(px.begin() + size_t(y) * w, px.begin() + size_t(y + 1) * w, c);
        }
    }
    // Covers (x, y) with colour c at opacity a.
    void blend(int x, int y, Rgb c, float a) {
        // Clipping each pixel here lets ellipses, glows and strings run over the picture's edge.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        Rgb& p = px[size_t(y) * w + x];
        p = mix(p, c, std::clamp(a, 0.f, 1.f));
    }
    void add(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        Rgb& p = px[size_t(y) * w + x];
        // Light is summed, not mixed, so overlapping glows brighten each other.
        p = {p.r + c.r * a, p.g + c.g * a, p.b + c.b * a};
    }
    // An ellipse with a soft one-pixel edge.
    void ellipse(float cx, float cy, float rx, float ry, Rgb inner, Rgb outer, float alpha = 1.f) {
        for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
            for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
                // Measures from the pixel's centre, scaled so that d is 0 in the middle and 1 on
                // the rim.
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Turns the distance to the rim into roughly a number of pixels, so opacity falls
                // to zero over the last one. With a smaller radius of 10, d = 0.95 gives 0.5.
                const float edge = std::clamp((1.f - d) * std::min(rx, ry), 0.f, 1.f);
                if (edge > 0)
                    blend(x, y, mix(inner, outer, std::min(1.f, d)), edge * alpha);
            }
    }
    void glow(float cx, float cy, float r, float strength) {
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                if (d < 1.f) {
                    // The square makes the light fall off quickly: halfway out f is 0.25, which
                    // adds 0.55 * 0.25 = 0.1375 of the colour at strength 1.
                    const float f = (1.f - d) * (1.f - d);
                    add(x, y, mix(AMBER0, AMBER1, f), 0.55f * strength * f);
                }
            }
    }
    void box(float x0, float y0, float x1, float y1, Rgb c, float a = 1.f) {
        // Edges are cut to whole pixels: 2.7 to 5.2 covers columns 2, 3 and 4.
        for (int y = std::max(0, int(y0)); y < std::min(h, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w, int(x1)); ++x)
                blend(x, y, c, a);
    }
    void lantern(float x, float y, float r, float lit) {
        // The glow goes first so that the body covers its centre. Its radius grows from 3r when
        // unlit to 5.5r when fully lit.
        glow(x, y, r * (3.f + 2.5f * lit), lit);
        ellipse(x, y, r, r * 1.18f, CORE, mix(AMBER1, AMBER2, 0.6f));
        // The caps begin at 1.1r while the body reaches 1.18r, so the overlap leaves no gap.
        box(x - r * 0.45f, y - r * 1.3f, x + r * 0.45f, y - r * 1.1f, BRICK);
        box(x - r * 0.45f, y + r * 1.1f, x + r * 0.45f, y + r * 1.3f, BRICK);
    }
};

// A fixed pseudo-random sequence, so every build draws the same film.
struct Lcg {
    unsigned s;
    float next() {
        // Unsigned arithmetic wraps around, which the sequence relies on.
        s = s * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return (s >> 8) / float(1 << 24);
    }
};

// Sets houses side by side until the right edge is passed. Each house takes its random numbers in
// a fixed order, so one more or one fewer call to next changes all that follows.
void skyline(Canvas& c, float base, float lo, float hi, Rgb col, unsigned seed) {
    Lcg rnd{seed};
    // Starts up to 40 pixels outside the picture, so the first house can be cut by the edge.
    float x = -rnd.next() * 40;
    while (x < c.w) {
        const float bw = c.w * (0.035f + 0.06f * rnd.next());
        const float bh = lo + (hi - lo) * rnd.next();
        // About seven in ten houses get a pitched roof, the others a flat one.
        const float pitch = rnd.next() < 0.7f ? bh * 0.35f : 0.f;
        for (int xx = int(x); xx < int(x + bw); ++xx) {
            const float t = (xx - x) / bw;
            // The roof term is 0 at the walls and 1 in the middle: a house 50 high with a pitch of
            // 17.5 peaks 67.5 above the base.
            const float top = base - bh - pitch * (1.f - std::abs(2 * t - 1));
            c.box(float(xx), top, float(xx + 1), base + 2, col);
        }
        x += bw;
    }
}

// Paints the still background from back to front, each layer covering the one before. It is drawn
// once and then copied into every frame.
void night_harbour(Canvas& c) {
    const float hz = c.h * 0.62f;
    c.vertical(0, hz, NIGHT0, NIGHT2);
    Lcg rnd{7};
    // The number of points follows the width: 80 at 640 pixels, 320 at 2560.
    for (int i = 0; i < c.w / 8; ++i)
        c.blend(int(rnd.next() * c.w), int(rnd.next() * hz * 0.8f), MIST, 0.2f + 0.4f * rnd.next());
    skyline(c, hz, c.h * 0.05f, c.h * 0.14f, mix(hex(0x3d5a85), NIGHT0, 0.3f), 11);
    // haze between the far and the near town, thickest at the water
    const float haze_top = hz - c.h * 0.16f;
    for (int y = int(haze_top); y < int(hz); ++y)
        for (int x = 0; x < c.w; ++x)
            c.blend(x, y, hex(0x3d5a85), 0.45f * (y - haze_top) / (hz - haze_top));
    // Drawn after the haze, so only the far town is paled by it. The water painted next covers the
    // feet of the houses.
    skyline(c, hz + 2, c.h * 0.04f, c.h * 0.1f, mix(NIGHT1, NIGHT0, 0.5f), 23);
    c.vertical(hz, float(c.h), mix(NIGHT2, NIGHT0, 0.4f), NIGHT0);
}

struct Sky {
    // x is a fraction of the width, phase a fraction of one trip, size a factor from 0.3 to 1, and
    // sway a starting angle in radians.
    float x, phase, size, sway;
    int laps; // whole trips up the picture per film, so the film loops
};

std::vector<Sky> sky_lanterns() {
    std::vector<Sky> out;
    Lcg rnd{42};
    // A braced list is evaluated from left to right, so the random numbers reach the fields in a
    // fixed order. About a third of the lanterns make two trips.
    for (int i = 0; i < 26; ++i)
        out.push_back({rnd.next(), rnd.next(), 0.3f + 0.7f * rnd.next(), rnd.next() * float(TAU),
                       rnd.next() < 0.35f ? 2 : 1});
    return out;
}

void rising_frame(Canvas& c, const Canvas& back, const std::vector<Sky>& lanterns, double t) {
    // Starting from the background wipes the previous frame's lanterns. Only the pixels are
    // copied, so both canvases must have the same size.
    c.px = back.px;
    const float hz = c.h * 0.62f;
    for (const Sky& l : lanterns) {
        // height runs from the water's edge to above the top, smaller as it rises
        const double u = std::fmod(l.phase + t * l.laps, 1.0);
        // At a height of 360, y goes from 241.2, just below the waterline, to -54, above the top
        // edge.
        const float y = float(hz + c.h * 0.05f - u * (hz + c.h * 0.2f));
        // The sine makes whole turns within the film, so the sideways drift closes along with the
        // climb.
        const float x = float(l.x * c.w + std::sin(l.sway + TAU * t * l.laps) * c.w * 0.01f);
        const float r = c.h * 0.02f * l.size * float(1.3 - 0.7 * u);
        // Rises to 1 over the first eighth of the trip and falls again over the last sixth, so the
        // light is weakest where the trip wraps round. The lantern's body itself does not fade.
        const float fade = float(std::min(1.0, std::min(u * 8, (1 - u) * 6)));
        c.lantern(x, y, r, 0.6f + 0.4f * fade);
        // its trembling reflection on the water, while it is still low over the harbour
        const float low = std::max(0.f, 1.f - (hz - y) / (hz * 0.6f));
        const int rows = int(c.h * 0.1f);
        // There is no reflection until the lantern has cleared the waterline, which also keeps low
        // from passing 1. Each row further down is fainter.
        for (int k = 0; y < hz && k < rows; ++k) {
            // Shifts a row by up to two pixels. Four whole waves pass in one film, so this loops
            // too.
            const int wobble = int(std::lround(1.5 * std::sin(k * 0.7 + t * TAU * 4)));
            for (int dx = -2; dx <= 2; ++dx)
                c.add(int(x) + dx + wobble, int(hz + 3 + k), AMBER1,
                      0.22f * low * fade * (1.f - float(k) / rows) * (1.f - std::abs(dx) / 3.f));
        }
    }
}

// One whole swing for t from 0 to 1, reaching 0.08 radians at t = 0.25. The pivot lies a little
// above the picture, so the string enters from the edge.
void sway_frame(Canvas& c, const Canvas& back, double t) {
    c.px = back.px;
    const float angle = float(0.08 * std::sin(TAU * t));
    const float px = c.w * 0.5f, py = -c.h * 0.02f, len = c.h * 0.42f;
    const float x = px + std::sin(angle) * len, y = py + std::cos(angle) * len;
    for (int i = 0; i < int(len); i += 1)
        c.blend(int(px + std::sin(angle) * i), int(py + std::cos(angle) * i), hex(0x1a1410), 0.8f);
    // The centre hangs 0.1 of the height below the string's end while the body reaches up about
    // 0.106, so the join is hidden.
    c.lantern(x, y + c.h * 0.1f, c.h * 0.09f, 1.f);
    for (float side : {0.22f, 0.78f}) {
        // The offset by side keeps the two smaller lanterns out of step with each other.
        const float a2 = float(0.06 * std::sin(TAU * t + side * 3));
        const float sx = c.w * side, slen = c.h * 0.26f;
        for (int i = 0; i < int(slen); ++i)
            c.blend(int(sx + std::sin(a2) * i), int(std::cos(a2) * i), hex(0x1a1410), 0.8f);
        c.lantern(sx + std::sin(a2) * slen, std::cos(a2) * slen + c.h * 0.045f, c.h * 0.04f, 0.8f);
    }
}

void to_rgb24(const Canvas& c, uint8_t* dst, int stride) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Rgb& p = c.px[size_t(y) * c.w + x];
            // A row may be padded beyond w * 3 bytes, so its start is reckoned from the stride.
            uint8_t* o = dst + size_t(y) * stride + x * 3;
            // Clamping brings summed light back into range and the added half rounds to nearest:
            // 0.5 becomes 128.
            o[0] = uint8_t(std::clamp(p.r, 0.f, 1.f) * 255 + 0.5f);
            o[1] = uint8_t(std::clamp(p.g, 0.f, 1.f) * 255 + 0.5f);
            o[2] = uint8_t(std::clamp(p.b, 0.f, 1.f) * 255 + 0.5f);
        }
}

// Writes limited-range YUV: black gives luma 16 with both chroma values at 128.
void to_yuv420(const Canvas& c, AVFrame* f) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Rgb& p = c.px[size_t(y) * c.w + x];
            const float r = std::clamp(p.r, 0.f, 1.f), g = std::clamp(p.g, 0.f, 1.f),
                        b = std::clamp(p.b, 0.f, 1.f);
            f->data[0][y * f->linesize[0] + x] = uint8_t(16 + 219 * (0.299f * r + 0.587f * g + 0.114f * b));
            // The chroma planes have half the width and height. Their one sample for each 2x2
            // block comes from its upper left pixel.
            if (x % 2 == 0 && y % 2 == 0) {
                f->data[1][(y / 2) * f->linesize[1] + x / 2] =
                    uint8_t(128 + 224 * (-0.1687f * r - 0.3313f * g + 0.5f * b));
                f->data[2][(y / 2) * f->linesize[2] + x / 2] =
                    uint8_t(128 + 224 * (0.5f * r - 0.4187f * g - 0.0813f * b));
            }
        }
}

// Returns 1 so that callers can use it as the exit status; write_png compares it with 0 to get
// false.
int fail(const std::string& what) {
    std::fprintf(stderr, "[Media] %s\n", what.c_str());
    return 1;
}

// Writes out the packets that are ready. The loop ends on the first nonzero result, which is
// normal when the encoder wants another frame or has been emptied.
bool drain(AVCodecContext* enc, AVFormatContext* fmt, AVStream* st, AVPacket* pkt) {
    while (avcodec_receive_packet(enc, pkt) == 0) {
        // The encoder counts in frames, the WebM stream in milliseconds, so frame 24 becomes 1000.
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        // This call takes over the packet's data and leaves the packet blank, ready for the next
        // round.
        if (av_interleaved_write_frame(fmt, pkt) < 0)
            return false;
    }
    return true;
}

int make_video(const std::string& path) {
    constexpr int W = 640, H = 360, FPS = 24, SECONDS = 4;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_VP8);
    if (!codec)
        return fail("this libavcodec has no VP8 encoder");
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "webm", path.c_str()) < 0 || !fmt)
        return fail("cannot make a WebM file " + path);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = W;
    enc->height = H;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = {1, FPS};
    enc->framerate = {FPS, 1};
    enc->bit_rate = 700000;
    enc->gop_size = FPS * 2;
    av_opt_set(enc->priv_data, "deadline", "good", 0);
    av_opt_set(enc->priv_data, "cpu-used", "4", 0);
    // The encoder looks at this flag when it opens, so it must be set before that.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0)
        return fail("cannot open the VP8 encoder");
    // Copied after opening, when the encoder's settings are final, and before the header that
    // needs them.
    avcodec_parameters_from_context(st->codecpar, enc);
    st->time_base = enc->time_base;
    if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(fmt, nullptr) < 0)
        return fail("cannot write " + path);

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = W;
    frame->height = H;
    av_frame_get_buffer(frame, 0);
    AVPacket* pkt = av_packet_alloc();
    Canvas back(W, H), c(W, H);
    night_harbour(back);
    const std::vector<Sky> lanterns = sky_lanterns();
    bool ok = true;
    // Runs t from 0 to 95/96. A frame at t = 1 would repeat the first one and make the loop
    // stutter.
    for (int i = 0; i < FPS * SECONDS && ok; ++i) {
        rising_frame(c, back, lanterns, double(i) / (FPS * SECONDS));
        // The encoder may still hold the last frame's buffer; this gives the frame a new one if
        // so.
        av_frame_make_writable(frame);
        to_yuv420(c, frame);
        frame->pts = i;
        ok = avcodec_send_frame(enc, frame) == 0 && drain(enc, fmt, st, pkt);
    }
    // A null frame tells the encoder that no more will come, so it hands out what it held back.
    // The trailer has to follow those last packets.
    ok = ok && avcodec_send_frame(enc, nullptr) == 0 && drain(enc, fmt, st, pkt);
    ok = ok && av_write_trailer(fmt) == 0;
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return ok ? 0 : fail("encoding " + path + " failed");
}

// One PNG file of the canvas, through libavcodec's PNG encoder.
bool write_png(const Canvas& c, const std::string& path) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec)
        return fail("this libavcodec has no PNG encoder") == 0;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = c.w;
    enc->height = c.h;
    enc->pix_fmt = AV_PIX_FMT_RGB24;
    enc->time_base = {1, 1};
    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = c.w;
    frame->height = c.h;
    AVPacket* pkt = av_packet_alloc();
    bool ok = avcodec_open2(enc, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0;
    if (ok) {
        to_rgb24(c, frame->data[0], frame->linesize[0]);
        // One picture gives one packet here, so there is no loop and no flushing.
        ok = avcodec_send_frame(enc, frame) == 0 && avcodec_receive_packet(enc, pkt) == 0;
    }
    if (ok) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(pkt->data), pkt->size);
        // The stream's state covers both a path that did not open and a failed write.
        ok = bool(out);
    }
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    return ok || fail("cannot write " + path) == 0;
}

int make_frames(const std::string& dir) {
    constexpr int W = 2560, H = 1440, COUNT = 12, RATE = 12;
    Canvas back(W, H), c(W, H);
    night_harbour(back);
    for (int i = 0; i < COUNT; ++i) {
        sway_frame(c, back, double(i) / COUNT);
        // File names count from 1, so the frames are 1.png to 12.png.
        if (!write_png(c, dir + "/" + std::to_string(i + 1) + ".png"))
            return 1;
    }
    std::ofstream ini(dir + "/frames.ini");
    // Twelve frames at 12 a second make one swing last a second.
    ini << "[frames]\n\ncount=" << COUNT << "\nrate=" << RATE << ".0\nloop=true\n";
    return ini ? 0 : fail("cannot write " + dir + "/frames.ini");
}

void from_yuv420(const AVFrame* f, Canvas& c) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float l = (f->data[0][y * f->linesize[0] + x] - 16) / 219.f;
            const float u = (f->data[1][(y / 2) * f->linesize[1] + x / 2] - 128) / 224.f;
            const float v = (f->data[2][(y / 2) * f->linesize[2] + x / 2] - 128) / 224.f;
            c.px[size_t(y) * c.w + x] = {l + 1.402f * v, l - 0.344f * u - 0.714f * v, l + 1.772f * u};
        }
}

// Decodes a video to tell its size, frames and length; with OUT_DIR, also writes its first and middle
// frames as PNG files to look at.
int probe(const std::string& path, const std::string& out_dir) {
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0)
        return fail("cannot open " + path);
    const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A missing stream and a missing decoder both end as a null codec, so one check serves for
    // both.
    const AVCodec* codec =
        index < 0 ? nullptr : avcodec_find_decoder(fmt->streams[index]->codecpar->codec_id);
    if (!codec) {
        avformat_close_input(&fmt);
        return fail(path + " has no video stream that this libavcodec decodes");
    }
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, fmt->streams[index]->codecpar);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<Canvas> shots;
    int frames = 0;
    bool ok = avcodec_open2(dec, codec, nullptr) == 0;
    // Empties the decoder, counting each frame. Frame 48 is the middle of the 96 that make_video
    // writes; a film too short to reach it yields one shot, and other pixel formats are counted
    // without a shot.
    auto take = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
            if (frame->format == AV_PIX_FMT_YUV420P && (frames == 0 || frames == 48)) {
                shots.emplace_back(frame->width, frame->height);
                from_yuv420(frame, shots.back());
            }
            ++frames;
        }
    };
    while (ok && av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == index)
            ok = avcodec_send_packet(dec, pkt) == 0;
        // Each packet read must be released, including those of other streams that are skipped.
        av_packet_unref(pkt);
        take();
    }
    if (ok) {
        // A null packet makes the decoder give up the frames it was still holding; without it the
        // count could fall short.
        avcodec_send_packet(dec, nullptr);
        take();
    }
    // The duration is in microseconds, so 4000000 prints as 4.00; an unknown one prints as 0.00.
    const double seconds = fmt->duration > 0 ? fmt->duration / double(AV_TIME_BASE) : 0.0;
    std::printf("%dx%d %d frames %.2f s %s\n", dec->width, dec->height, frames, seconds, codec->name);
    for (size_t i = 0; ok && !out_dir.empty() && i < shots.size(); ++i)
        ok = write_png(shots[i], out_dir + "/frame" + std::to_string(i) + ".png");
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    // A file that opens but yields no frame counts as a failure.
    return ok && frames > 0 ? 0 : fail("decoding " + path + " failed");
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "video" && argc == 3)
        return make_video(argv[2]);
    if (what == "frames" && argc == 3)
        return make_frames(argv[2]);
    if (what == "probe" && (argc == 3 || argc == 4))
        return probe(argv[2], argc == 4 ? argv[3] : "");
    // Wrong arguments exit with 2, so a script can tell them from a failed job, which exits with
    // 1.
    std::fprintf(stderr, "usage: lantern_media video OUT.webm | frames OUT_DIR | probe FILE [OUT_DIR]\n");
    return 2;
}
