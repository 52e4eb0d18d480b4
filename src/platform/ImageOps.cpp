#include "platform/ImageOps.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace gp {
namespace {

// Divides each channel by alpha, with a / 2 added to round to nearest: channel 64 at alpha 128
// gives (16320 + 64) / 128 = 128. The cap at 255 keeps a channel larger than its alpha from
// spilling into the neighbouring bits.
uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 255) << 16) | (channel((p >> 8) & 255) << 8) | channel(p & 255);
}

}  // namespace

void FillTransparentWithEdgeColour(Image& image) {
    const int w = image.width, h = image.height;
    std::vector<uint32_t>& px = image.pixels;
    std::vector<char> done(px.size(), 0);
    // A plain vector as the queue: every pixel enters it at most once.
    std::vector<size_t> queue;
    queue.reserve(px.size());
    for (size_t i = 0; i < px.size(); ++i)
        if (px[i] >> 24) {
            done[i] = 1;
            queue.push_back(i);
        }
    // Either nothing is transparent or there is no visible colour to spread.
    if (queue.size() == px.size() || queue.empty()) return;
    for (size_t head = 0; head < queue.size(); ++head) {
        size_t i = queue[head];
        int x = int(i % size_t(w)), y = int(i / size_t(w));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                size_t n = size_t(ny) * size_t(w) + size_t(nx);
                if (done[n]) continue;
                // Marked on entering the queue, not on leaving it, or several neighbours could
                // queue the same pixel.
                done[n] = 1;
                // A transparent source pixel was coloured before it was queued, so colour travels
                // outwards ring by ring; the mask keeps alpha at 0.
                px[n] = px[i] & 0x00FFFFFFu;
                queue.push_back(n);
            }
    }
}

Image ImageFromCairo(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    // Cairo requires a flush before its pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || image.Empty()) return {};
    for (int y = 0; y < image.height; ++y) {
        // Rows lie `stride` bytes apart, which can be more than width * 4, so the source row is
        // found in bytes and the output row in pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint32_t* out = image.pixels.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x)
            out[x] = format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : Unpremultiply(row[x]);
    }
    FillTransparentWithEdgeColour(image);
    return image;
}

namespace {
// How much each source pixel gives to one output pixel along one axis: the
// share of the output pixel's span it covers when shrinking (an exact area
// average), linear between the two nearest centres when growing.
struct Tap {
    // weights[k] belongs to source pixel first + k.
    int first = 0;
    std::vector<float> weights;
};

// std::lround for values that are not negative, without the call into the
// maths library (a fifth of a resampling's time): adding a half in double is
// exact for a float, and truncating then rounds half away from zero.
long RoundHalfUp(float v) { return v > 0 ? long(double(v) + 0.5) : 0; }

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        Tap& t = taps[size_t(i)];
        if (scale > 1) {
            // Shrinking 3 pixels to 2 gives a scale of 1.5: output 0 spans 0 to 1.5 and takes 1 /
            // 1.5 = 0.67 of pixel 0 and 0.5 / 1.5 = 0.33 of pixel 1.
            double a = i * scale, b = (i + 1) * scale;
            t.first = int(a);
            for (int j = t.first; j < from && j < b; ++j)
                t.weights.push_back(float((std::min(b, j + 1.0) - std::max(a, double(j))) / scale));
        } else {
            // Growing 2 pixels to 4, output 1 has its centre at 1.5 * 0.5 - 0.5 = 0.25, giving
            // weights 0.75 and 0.25. Output 0 would fall at -0.25 and is clamped to the first
            // pixel.
            double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
            // Stops at from - 2 so that first + 1 is still a valid index; at the last centre the
            // second weight is then 1.
            t.first = std::min(int(c), std::max(0, from - 2));
            double f = c - t.first;
            t.weights = {float(1 - f)};
            if (from > 1) t.weights.push_back(float(f));
        }
    }
    return taps;
}
}  // namespace

Image Resampled(const Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return {};
    if (width == image.width && height == image.height) return image;
    const int sw = image.width, sh = image.height;
    const std::vector<Tap> across = Taps(sw, width), down = Taps(sh, height);
    // Source rows resampled across, kept only while the output rows still
    // take from them (a few rows, not a copy of the picture in floats: a
    // panel of the screens would need tens of megabytes for a moment).
    std::vector<float> line(size_t(sw) * 4);
    auto acrossRow = [&](int sy, std::vector<float>& out) {
        // Premultiplied, so colours of transparent pixels do not bleed in.
        const uint32_t* in = &image.pixels[size_t(sy) * size_t(sw)];
        for (int x = 0; x < sw; ++x) {
            uint32_t p = in[x];
            float a = float(p >> 24) / 255.f;
            line[size_t(x) * 4 + 0] = float((p >> 16) & 255) * a;
            line[size_t(x) * 4 + 1] = float((p >> 8) & 255) * a;
            line[size_t(x) * 4 + 2] = float(p & 255) * a;
            line[size_t(x) * 4 + 3] = a * 255.f;
        }
        out.assign(size_t(width) * 4, 0.f);
        for (int x = 0; x < width; ++x) {
            const Tap& t = across[size_t(x)];
            float* o = &out[size_t(x) * 4];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* src = &line[(size_t(t.first) + k) * 4];
                for (int c = 0; c < 4; ++c) o[c] += src[c] * t.weights[k];
            }
        }
    };
    std::deque<std::vector<float>> rows;  // source rows rowsFirst, rowsFirst + 1, ...
    int rowsFirst = 0;
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& t = down[size_t(y)];
        const int last = t.first + int(t.weights.size());  // the taps only move down
        while (!rows.empty() && rowsFirst < t.first) {
            rows.pop_front();
            ++rowsFirst;
        }
        if (rows.empty()) rowsFirst = t.first;
        while (rowsFirst + int(rows.size()) < last) {
            const int sy = rowsFirst + int(rows.size());
            acrossRow(sy, rows.emplace_back());
        }
        for (int x = 0; x < width; ++x) {
            float sum[4] = {};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* in = &rows[size_t(t.first - rowsFirst) + k][size_t(x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] * t.weights[k];
            }
            float a = std::clamp(sum[3], 0.f, 255.f);
            uint32_t pixel = 0;
            if (a >= 0.5f) {
                auto channel = [&](float v) { return uint32_t(std::clamp(RoundHalfUp(v * 255.f / a), 0L, 255L)); };
                pixel = uint32_t(RoundHalfUp(a)) << 24 | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
            }
            out.pixels[size_t(y) * size_t(width) + size_t(x)] = pixel;
        }
    }
    FillTransparentWithEdgeColour(out);
    return out;
}

// An empty image is not opaque; all_of alone would answer true for no pixels.
bool IsOpaque(const Image& image) {
    return !image.Empty() &&
           std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
}

}  // namespace gp
