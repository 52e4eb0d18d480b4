/*
 * Finds pictures by name in one table of recipes and paints them with cairo into images. Shared
 * first tries the picture still held, then goes through the content cache, which is given
 * DrawByName as its way to draw. SizeOf and Names read the table alone, so they paint nothing.
 */
#include "content/Art.h"

#include <algorithm>
#include <unordered_map>

#include "content/ArtRecipes.h"
#include "content/ContentCache.h"
#include "platform/ImageOps.h"
#include "platform/Log.h"

namespace gp::art {
namespace {

const std::vector<Recipe>& Recipes() {
    // Built on first use and unchanged afterwards, so pointers into it stay good for the rest of
    // the run.
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all;
        for (auto group : {BallRecipes, SpecialRecipes, FigureRecipes, UiRecipes, AdvertRecipes, ScreenRecipes,
                           EffectRecipes, PowerupUiRecipes, MapRecipes, ShellRecipes, EditorRecipes})
            for (auto& recipe : group()) all.push_back(std::move(recipe));
        return all;
    }();
    return recipes;
}

// Searches in table order, so the first of two recipes with the same name wins.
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
    // Cairo keeps the first error on the context, so one check after painting covers every call. A
    // failed drawing is logged, and its image is still returned.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        Log::Error("art: drawing \"" + recipe.name + "\" failed: " + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    Image image = FromCairo(surface);
    cairo_surface_destroy(surface);
    return image;
}

// The name must have a recipe, as the result is used unchecked; Shared passes this function on
// only after finding one.
Image DrawByName(const std::string& name) { return Draw(*FindRecipe(name)); }

// Magenta and black squares: impossible to mistake for real art.
Image Placeholder() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.pixels[size_t(y) * 64 + size_t(x)] = ((x / 16 + y / 16) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    return image;
}

}  // namespace

Image FromCairo(cairo_surface_t* surface) { return ImageFromCairo(surface); }

std::shared_ptr<const Image> Shared(const std::string& name) {
    // Held weakly: a picture is as long-lived as the sprites that show it.
    static std::unordered_map<std::string, std::weak_ptr<const Image>> held;
    // A new name gets an empty slot, whose lock gives null. The reference outlives later
    // insertions because unordered_map does not move its elements.
    auto& slot = held[name];
    if (auto image = slot.lock()) return image;
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) Log::ErrorOnce("art " + name, "art: no picture called \"" + name + "\"; showing a placeholder");
    auto image = std::make_shared<const Image>(
        recipe ? content::CachedPicture(name, recipe->width, recipe->height, DrawByName) : Placeholder());
    // Placeholders are held too, so repeated requests for an unknown name share one while it
    // lives.
    slot = image;
    return image;
}

bool SizeOf(const std::string& name, int* width, int* height) {
    const Recipe* recipe = FindRecipe(name);
    // On failure the two outputs are left untouched.
    if (!recipe) return false;
    *width = recipe->width;
    *height = recipe->height;
    return true;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& recipe : Recipes()) names.push_back(recipe.name);
    return names;
}

}  // namespace gp::art
