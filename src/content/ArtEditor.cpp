// The level editor's pictures: round tool buttons with white glyphs in the
// style of the level screens, the faint ring of an empty cell, the rings
// that mark the chosen kind and tool, and the cursor over the board.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {

namespace {

// Draws the level editor's artwork with cairo and hands it out as a list of named recipes, each
// with a picture size and a painter. The button recipes share one closure that lays down a
// coloured round base and then runs a glyph painter, so glyphs are drawn in the same 128 x 128
// space on top of that base. White shapes go through Glyph as path-building lambdas. Details in
// ink or colour are painted straight onto the context afterwards, so they must follow the white
// shape they sit on.
const Rgb kInk = Hex(0x1b1f5c);

// A white glyph with a dark edge and no shadow: stroked with `line` when it
// is above 0, else filled.
void Glyph(cairo_t* cr, const Painter& path, double line = 0) { WhiteGlyph(cr, path, line, {kInk, 7, false}); }

// Faces are built by position, palest colour first and darkest last, so reordering the members
// would silently recolour the buttons.
struct Face {
    Rgb light, mid, lip;
};
const Face kBlue{Hex(0x9ad8ff), Hex(0x2f86e0), Hex(0x163f8a)};
const Face kGreen{Hex(0xc4f59a), Hex(0x45b831), Hex(0x1f6a14)};
const Face kOrange{Hex(0xffd58a), Hex(0xf08c1c), Hex(0x8a4208)};
const Face kPurple{Hex(0xe0b8ff), Hex(0x9b4fe0), Hex(0x4e1f8a)};

// The closure keeps its own copies of face and glyph, because the recipe outlives this call and
// its parameters.
Recipe Button(const std::string& name, Face face, std::function<void(cairo_t*)> glyph) {
    return {name, 128, 128, [face, glyph](cairo_t* cr) {
                RoundButton(cr, 128, face.light, face.mid, face.lip, 0.55);
                glyph(cr);
            }};
}

// The coordinates describe the forward arrow, and the backward one is its mirror image, so undo
// and redo stay a matching pair.
void Arrow(cairo_t* cr, bool forward) {
    cairo_save(cr);
    if (!forward) {
        // Together these map x to 128 - x, so the arrowhead's tip at 86 lands on 42. With the two
        // calls swapped, x would become -128 - x and the arrow would leave the picture.
        cairo_translate(cr, 128, 0);
        cairo_scale(cr, -1, 1);
    }
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            // With y growing downwards, this runs from about (86, 76) over the top at (60, 46) to
            // (34, 72). The arrowhead drawn next covers the starting end.
            cairo_arc_negative(c, 60, 72, 26, M_PI * 0.05, -M_PI * 1.0);
        },
        11);
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 70, 74);
        cairo_line_to(c, 102, 74);
        cairo_line_to(c, 86, 96);
        cairo_close_path(c);
    });
    cairo_restore(cr);
}

void Brush(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 92, 30);
            cairo_line_to(c, 58, 66);
        },
        12);
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 56, 62);
        cairo_curve_to(c, 44, 60, 34, 70, 36, 84);
        cairo_curve_to(c, 36, 94, 30, 98, 26, 100);
        cairo_curve_to(c, 46, 104, 64, 96, 66, 74);
        cairo_close_path(c);
    });
}

void Eraser(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        // The path is not part of cairo's saved state, so the restore drops the rotation but keeps
        // the tilted outline for Glyph to paint.
        cairo_save(c);
        cairo_translate(c, 64, 62);
        cairo_rotate(c, -M_PI / 4);
        RoundedRectPath(c, -34, -16, 68, 32, 6);
        cairo_restore(c);
    });
    // Glyph's path was built under a transform that has since been restored, so it is set up again
    // here. The rectangle then covers the first 26 of the eraser's 68 units, which the turn of -45
    // degrees puts at the lower left.
    cairo_save(cr);
    cairo_translate(cr, 64, 62);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -34, -16, 26, 32);
    Source(cr, Hex(0xff8aa8));
    cairo_fill(cr);
    cairo_restore(cr);
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 30, 100);
            cairo_line_to(c, 98, 100);
        },
        6);
}

void FillRow(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        // Centres fall at x = 28, 52, 76 and 100, all in one path that is painted at once.
        for (int i = 0; i < 4; ++i) CirclePath(c, 28 + i * 24, 80, 10);
    });
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 28, 44);
            cairo_line_to(c, 96, 44);
        },
        8);
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 92, 30);
        cairo_line_to(c, 110, 44);
        cairo_line_to(c, 92, 58);
        cairo_close_path(c);
    });
}

void Mirror(cairo_t* cr) {
    // The filled half and the outlined half are reflections about the axis at x = 64: 56 pairs
    // with 72, and 22 with 106.
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 56, 34);
        cairo_line_to(c, 56, 94);
        cairo_line_to(c, 22, 94);
        cairo_close_path(c);
    });
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 72, 34);
            cairo_line_to(c, 72, 94);
            cairo_line_to(c, 106, 94);
            cairo_close_path(c);
        },
        5);
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 64, 22);
            cairo_line_to(c, 64, 106);
        },
        4);
}

void Chevron(cairo_t* cr, bool up) {
    Glyph(
        cr,
        [up](cairo_t* c) {
            // y grows downwards, so the upward chevron has its tip at the smaller value, 46, with
            // its arms ending at 78.
            const double y0 = up ? 78 : 50, y1 = up ? 46 : 82;
            cairo_move_to(c, 36, y0);
            cairo_line_to(c, 64, y1);
            cairo_line_to(c, 92, y0);
        },
        14);
}

void Sheet(cairo_t* c, double x, double y) {
    RoundedRectPath(c, x, y, 46, 58, 6);
}

void Copy(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) { Sheet(c, 30, 26); });
    // Drawn second so that it overlaps the first sheet and reads as the one in front.
    Glyph(cr, [](cairo_t* c) { Sheet(c, 52, 46); });
}

void Paste(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) { RoundedRectPath(c, 32, 30, 64, 76, 8); });
    Glyph(cr, [](cairo_t* c) { RoundedRectPath(c, 48, 22, 32, 18, 5); });
    cairo_set_line_width(cr, 5);
    Source(cr, kInk, 0.6);
    // The lines at y = 58, 72 and 86 gather in one path, and the single stroke after the loop
    // paints them with the width and ink set above.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 44, 58 + i * 14);
        cairo_line_to(cr, 84, 58 + i * 14);
    }
    cairo_stroke(cr);
}

void Floppy(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 30, 28);
        cairo_line_to(c, 86, 28);
        cairo_line_to(c, 100, 42);
        cairo_line_to(c, 100, 100);
        cairo_line_to(c, 30, 100);
        cairo_close_path(c);
    });
    // Both rectangles lie inside the white body, and would be hidden if they were painted before
    // it.
    cairo_rectangle(cr, 44, 34, 36, 22);
    Source(cr, Hex(0x2f86e0));
    cairo_fill(cr);
    cairo_rectangle(cr, 42, 68, 46, 26);
    Source(cr, kInk, 0.35);
    cairo_fill(cr);
}

void Folder(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        cairo_move_to(c, 24, 38);
        cairo_line_to(c, 52, 38);
        cairo_line_to(c, 60, 46);
        cairo_line_to(c, 104, 46);
        cairo_line_to(c, 104, 96);
        cairo_line_to(c, 24, 96);
        cairo_close_path(c);
    });
    // Runs the full width of the folder, from x = 24 to 104, to suggest a front flap below the
    // tab.
    cairo_move_to(cr, 24, 58);
    cairo_line_to(cr, 104, 58);
    cairo_set_line_width(cr, 5);
    Source(cr, kInk, 0.5);
    cairo_stroke(cr);
}

void Sliders(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        // The tracks lie at y = 38, 64 and 90, with knobs at x = 48, 78 and 62. Each knob is
        // painted after its track so that it covers the line.
        const double y = 38 + i * 26, x = i == 1 ? 78 : i == 0 ? 48 : 62;
        Glyph(
            cr,
            [y](cairo_t* c) {
                cairo_move_to(c, 28, y);
                cairo_line_to(c, 100, y);
            },
            6);
        Glyph(cr, [x, y](cairo_t* c) { CirclePath(c, x, y, 11); });
    }
}

void Plus(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 64, 34);
            cairo_line_to(c, 64, 94);
            // A fresh move starts a second subpath. Without it a line would join the end of the
            // upright to the crossbar.
            cairo_move_to(c, 34, 64);
            cairo_line_to(c, 94, 64);
        },
        14);
}

void Minus(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 36, 64);
            cairo_line_to(c, 92, 64);
        },
        14);
}

// An empty cell: a faint ring so the grid shows where bubbles can go.
void EmptyCell(cairo_t* cr) {
    CirclePath(cr, 32, 32, 26);
    Source(cr, {1, 1, 1}, 0.07);
    // Keeps the circle so that the stroke below can outline the same path.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Source(cr, {1, 1, 1}, 0.28);
    cairo_stroke(cr);
}

// A bright ring: the chosen kind in the palette, the tool in use.
void SelectRing(cairo_t* cr) {
    // The glow is stroked wider than the crisp ring, 10 against 7, so it shows on both sides. Its
    // outer edge is at 56 + 5 = 61 of the 64 available, which leaves little room for a larger
    // radius.
    Blurred(cr, 4, 0, 0, 0.9, [](cairo_t* c) {
        CirclePath(c, 64, 64, 56);
        cairo_set_line_width(c, 10);
        Source(c, Hex(0xfff27a));
        cairo_stroke(c);
    });
    CirclePath(cr, 64, 64, 56);
    cairo_set_line_width(cr, 7);
    Source(cr, Hex(0xffe14a));
    cairo_stroke(cr);
}

// The cell under the pointer.
void Cursor(cairo_t* cr) {
    CirclePath(cr, 64, 64, 58);
    cairo_set_line_width(cr, 6);
    Source(cr, {1, 1, 1}, 0.9);
    // Dashes of 14 with gaps of 8. Cairo copies the array during the call, so a temporary is
    // enough here.
    cairo_set_dash(cr, std::array<double, 2>{14, 8}.data(), 2, 0);
    cairo_stroke(cr);
}

}  // namespace

// Each size must match the coordinates its painter has built in: the cell is centred on 32 and so
// needs 64, while the others are centred on 64 and need 128. Arrow and Chevron take a direction,
// so lambdas fix that argument to fit the painter signature.
std::vector<Recipe> EditorRecipes() {
    return {
        Button("editor_paint", kBlue, Brush),
        Button("editor_erase", kBlue, Eraser),
        Button("editor_fill", kBlue, FillRow),
        Button("editor_mirror", kPurple, Mirror),
        Button("editor_undo", kPurple, [](cairo_t* cr) { Arrow(cr, false); }),
        Button("editor_redo", kPurple, [](cairo_t* cr) { Arrow(cr, true); }),
        Button("editor_up", kBlue, [](cairo_t* cr) { Chevron(cr, true); }),
        Button("editor_down", kBlue, [](cairo_t* cr) { Chevron(cr, false); }),
        Button("editor_copy", kOrange, Copy),
        Button("editor_paste", kOrange, Paste),
        Button("editor_save", kGreen, Floppy),
        Button("editor_open", kGreen, Folder),
        Button("editor_level", kOrange, Sliders),
        Button("editor_plus", kBlue, Plus),
        Button("editor_minus", kBlue, Minus),
        {"editor_cell", 64, 64, EmptyCell},
        {"editor_select", 128, 128, SelectRing},
        {"editor_cursor", 128, 128, Cursor},
    };
}

}  // namespace gp::art
