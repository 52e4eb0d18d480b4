#include "content/Art.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "content/ArtRecipes.h"
#include "platform/Log.h"

namespace gp::art {
namespace {

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all;
        for (auto group : {BallRecipes, SpecialRecipes, FigureRecipes, UiRecipes})
            for (auto& recipe : group()) all.push_back(std::move(recipe));
        return all;
    }();
    return recipes;
}

const Recipe* FindRecipe(const std::string& name) {
    for (const auto& recipe : Recipes())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

Image Draw(const Recipe& recipe) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    recipe.paint(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        Log::Error("art: drawing \"" + recipe.name + "\" failed: " + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    Image image = FromCairo(surface);
    cairo_surface_destroy(surface);
    return image;
}

// Magenta and black squares: impossible to mistake for real art.
Image Placeholder() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.pixels[size_t(y) * 64 + size_t(x)] = ((x / 16 + y / 16) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    return image;
}

uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 255) << 16) | (channel((p >> 8) & 255) << 8) | channel(p & 255);
}

// Breadth-first from every visible pixel: each transparent pixel gets the
// colour of the visible pixel that reaches it first (8-neighbourhood).
void FillTransparentWithEdgeColour(Image& image) {
    const int w = image.width, h = image.height;
    std::vector<uint32_t>& px = image.pixels;
    std::vector<char> done(px.size(), 0);
    std::deque<size_t> queue;
    for (size_t i = 0; i < px.size(); ++i)
        if (px[i] >> 24) {
            done[i] = 1;
            queue.push_back(i);
        }
    while (!queue.empty()) {
        size_t i = queue.front();
        queue.pop_front();
        int x = int(i % size_t(w)), y = int(i / size_t(w));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                size_t n = size_t(ny) * size_t(w) + size_t(nx);
                if (done[n]) continue;
                done[n] = 1;
                px[n] = px[i] & 0x00FFFFFFu;
                queue.push_back(n);
            }
    }
}

}  // namespace

Image FromCairo(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || image.Empty()) return {};
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint32_t* out = image.pixels.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x)
            out[x] = format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : Unpremultiply(row[x]);
    }
    FillTransparentWithEdgeColour(image);
    return image;
}

const Image& Get(const std::string& name) {
    struct Drawn {
        Image image;
        bool known = true;
    };
    static std::unordered_map<std::string, Drawn> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const Recipe* recipe = FindRecipe(name);
        it = cache.emplace(name, Drawn{recipe ? Draw(*recipe) : Placeholder(), recipe != nullptr}).first;
    }
    if (!it->second.known)
        Log::ErrorOnce("art " + name, "art: no picture called \"" + name + "\"; showing a placeholder");
    return it->second.image;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& recipe : Recipes()) names.push_back(recipe.name);
    return names;
}

}  // namespace gp::art
