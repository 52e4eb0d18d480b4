#pragma once
// How each picture of the game is drawn: a name, a size in pixels and a
// painter that draws into a cleared cairo context of that size. Grouped by
// the file that paints them.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace gp::art {

struct Recipe {
    std::string name;
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::function<void(cairo_t*)> paint;
};

std::vector<Recipe> BallRecipes();     // coloured balls, random, stone, shells
std::vector<Recipe> SpecialRecipes();  // power-ups, wheel, light, cloud, black hole
std::vector<Recipe> FigureRecipes();   // pet, parachute, stars, sparks and other effects
std::vector<Recipe> UiRecipes();       // backgrounds, buttons, panels, bars, launcher parts
std::vector<Recipe> EffectRecipes();    // flames, leaves, water, lightning, blast, rainbow bubble
std::vector<Recipe> PowerupUiRecipes(); // the lamps, the booster buttons, the check mark and the gem
std::vector<Recipe> AdvertRecipes();   // the house adverts' cards, banner and buttons, the share page
std::vector<Recipe> ScreenRecipes();   // the level screens: panels, ribbons, buttons, icons, tutorial pictures
std::vector<Recipe> ShellRecipes();    // the splash, the menu, the title, Pellina and the king, the story's boxes
std::vector<Recipe> MapRecipes();     // the level map: ground, road, river, scenery, level buttons, Pellina
std::vector<Recipe> EditorRecipes();   // the level editor's tool buttons, cell rings and cursor

// The symbols the red, blue and yellow balls carry, of half-size s around
// (cx, cy): paths only.
void HeartSymbol(cairo_t* cr, double cx, double cy, double s);
void DropSymbol(cairo_t* cr, double cx, double cy, double s);
void StarSymbol(cairo_t* cr, double cx, double cy, double s);

// The pet's kitten head of half-size s with its separating shadow.
void KittenWithShadow(cairo_t* cr, double cx, double cy, double s);       // backgrounds, buttons, panels, bars, launcher parts

}  // namespace gp::art
