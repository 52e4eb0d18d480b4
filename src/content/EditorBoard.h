#pragma once
// The level editor's board on its canvas: the 11 columns of the game's grid
// (odd rows half a cell to the right, as in play), as many rows as fit,
// scrolled over the board's height; each cell drawn with the picture of
// its kind, an empty one as a faint ring, rows past the board's height
// shaded. Pressing and dragging over it paints (or erases) with the
// editor's tool, one step for the whole drag; the fill tool fills the row
// pressed. Keys and pads reach it through the focus ring: pressed by the
// ring, it takes the keys (the ring hides) and a cursor moves over its
// cells with the arrows, the d-pad or the stick; Return, Space or the
// pad's A uses the tool on the cell; the back key (Escape, B) or Tab hands
// the keys back to the ring.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UIFocus.h"
#include "platform/Vec.h"

namespace gp {
class Context;
class UIImage;
class UIText;
}

namespace gp::content {

class EditorBoard final : public Component {
public:
    // Reference units.
    static constexpr float kCell = 80;          // a column's width
    static constexpr float kRow = 80 * 0.866f;  // the rows' spacing, as the game's 0.58 to 0.67
    static constexpr int kVisibleRows = 13;
    static constexpr float kWidth = kCell * 11.5f;
    static constexpr float kHeight = kRow * kVisibleRows + 8;

    // The cell under a reference point of the canvas (the board's own
    // position is its top-left corner); false off the board.
    bool CellAt(Vector2 reference, int& row, int& col) const;
    // A cell's centre on the canvas.
    Vector2 CellCentre(int row, int col) const;
    // Scrolls so that `row` is in view.
    void Reveal(int row);
    // The game's editor session: the first row that can be scrolled to, and a scroll.
    static int MaxFirstRow(Context& game);
    static void Scroll(Context& game, int rows);

    void Start() override;
    void Update() override;
    void OnDisable() override { keysOnBoard = false; }
    // Draws the level as it is now.
    void Refresh();

    // Filled by the builder.
    std::vector<Ref<UIImage>> cells;     // kVisibleRows x 11, row by row
    std::vector<Ref<UIImage>> overlays;  // the same, drawn over the cells (pets)
    std::vector<Ref<UIImage>> underlays; // and under them (the fire bubble's flame)
    std::vector<Ref<UIImage>> shades;    // one a visible row, over rows past the board's height
    std::vector<Ref<UIText>> labels;     // row numbers beside the board
    Ref<UIImage> cursor;
    Vector2 topLeft;                     // the board's corner on the canvas

    // The keys' cursor (a cell), while the board has the keys.
    int cursorRow = 0, cursorCol = 0;
    bool keysOnBoard = false;
    // Called when the ring presses the board.
    void TakeKeys();
    // A board of the scene has the keys (the ring stands aside).
    static bool TakesKeys(const Scene& scene);

private:
    void Pointer();
    void Keys();
    void Apply(int row, int col, bool first);
    uint64_t shownRevision_ = 0;
    int shownFirstRow_ = -1;
    bool stroking_ = false;
    int lastRow_ = -1, lastCol_ = -1;
    UIFocus::DirectionRepeat keys_;  // the direction held, for the repeat
};

// The picture an overlay template shows over (or behind) a bubble in the
// editor: its sprite, its size as a part of the bubble, and its offset.
struct OverlayPicture {
    std::string sprite;
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
};
OverlayPicture OverlayPictureOf(const std::string& prefab);

}  // namespace gp::content
