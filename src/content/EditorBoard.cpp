/*
 * Draws the visible window of the level and turns mouse, key and pad input into edits on the
 * shared EditorSession. Each frame Pointer and then Keys act on the session, after which Update
 * redraws the cells only if the level's revision or the first visible row has changed. CellCentre
 * and CellAt convert between cells and canvas points and have to agree on the same geometry. The
 * keys work only between TakeKeys and the moment they are handed back, and a mouse drag is held
 * between BeginStroke and EndStroke.
 */
#include "content/EditorBoard.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorSession.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIFocus.h"
#include "rules/AnimationManager.h"

namespace gp::content {

namespace {

EditorSession& S(Context& context) { return EditorSession::Of(context); }

// Space above the first row, in reference units. CellCentre and CellAt both use it; if only one
// did, presses would land beside the drawn cells.
constexpr float kTopGap = 4;

}  // namespace

OverlayPicture OverlayPictureOf(const std::string& prefab) {
    // The overlay templates' own pictures, as the bubble shows them.
    if (prefab == "Prefabs/PetInBubble") return {"pet", {0.8f, 0.8f}, {0, 0}};
    // Sizes and offsets are parts of a cell: with kCell at 80 the flame is 60 by 140 and sits 36
    // above the bubble's centre.
    if (prefab == "Prefabs/FireFlame") return {"flame_overlay", {0.75f, 1.75f}, {0, 0.45f}};
    // The empty sprite name tells Refresh that there is no overlay to draw.
    return {};
}

// A level of 20 rows can scroll to row 7, showing 7 to 19; one of 13 rows or fewer stays at 0.
int EditorBoard::MaxFirstRow(Context& game) { return std::max(0, S(game).editor.document().rows() - kVisibleRows); }

void EditorBoard::Scroll(Context& game, int rows) {
    EditorSession& s = S(game);
    s.firstRow = std::clamp(s.firstRow + rows, 0, MaxFirstRow(game));
}

// Scrolls no further than needed: from first row 0, asking for row 15 gives 15 - 13 + 1 = 3, so it
// becomes the bottom row. A row already in view moves nothing.
void EditorBoard::Reveal(int row) {
    EditorSession& s = S(context());
    if (row < s.firstRow) s.firstRow = row;
    if (row >= s.firstRow + kVisibleRows) s.firstRow = row - kVisibleRows + 1;
    s.firstRow = std::clamp(s.firstRow, 0, MaxFirstRow(context()));
}

// Rows run downwards while y grows upwards, hence the subtractions. The first visible row's centre
// lies about 38.6 below the top edge, and column 0 lies 40 from the left edge on even rows, 80 on
// odd ones. Rows outside the window give points outside the board.
Vector2 EditorBoard::CellCentre(int row, int col) const {
    const float shift = row % 2 == 0 ? 0 : kCell / 2;
    return {topLeft.x + kCell / 2 + shift + float(col) * kCell,
            topLeft.y - kTopGap - kRow / 2 - float(row - S(context()).firstRow) * kRow};
}

bool EditorBoard::CellAt(Vector2 p, int& row, int& col) const {
    if (p.x < topLeft.x || p.x > topLeft.x + kWidth || p.y > topLeft.y || p.y < topLeft.y - kHeight) return false;
    // Only an estimate of the row: bubbles of neighbouring rows interlock, so the rows above and
    // below are measured too and the nearest centre wins.
    const int near = S(context()).firstRow + int(std::floor((topLeft.y - kTopGap - p.y) / kRow));
    // A point 48 units or more from every centre tried hits no cell, and row and col are then left
    // unwritten.
    float best = kCell * 0.6f;
    bool found = false;
    for (int r = near - 1; r <= near + 1; ++r) {
        if (r < S(context()).firstRow || r >= S(context()).firstRow + kVisibleRows) continue;
        const float shift = r % 2 == 0 ? 0 : kCell / 2;
        // Half a cell left of an odd row's first bubble the column comes out as -1; it is clamped
        // to 0 and the distance decides whether that counts.
        const int c = std::clamp(int(std::floor((p.x - topLeft.x - shift) / kCell)), 0, 10);
        const Vector2 centre = CellCentre(r, c);
        const float d = std::hypot(centre.x - p.x, centre.y - p.y);
        if (d < best) {
            best = d;
            row = r;
            col = c;
            found = true;
        }
    }
    return found;
}

void EditorBoard::Start() { Refresh(); }

void EditorBoard::Apply(int row, int col, bool first) {
    EditorSession& s = S(context());
    // The window can show rows past the level's height, and CellAt finds cells there as well; the
    // tools leave them alone.
    if (!s.editor.document().Inside(row, col)) return;
    switch (s.tool) {
        case EditorTool::Paint: s.editor.Paint(row, col, s.paintCode); break;
        case EditorTool::Erase: s.editor.Erase(row, col); break;
        case EditorTool::FillRow:
            // Only the press fills, so dragging on does not fill each row the pointer crosses.
            if (first) s.editor.FillRow(row, s.paintCode);
            break;
    }
}

void EditorBoard::Pointer() {
    EditorSession& s = S(context());
    const Vector2 screen = Input::mousePosition();
    const Vector2 at = Canvas::ScreenToReference(screen, Input::screenSize());
    int row = -1, col = -1;
    const GameObject* top = EventSystem::RaycastTop(*scene(), screen);
    // The board itself must be the topmost thing hit, so a page or button lying over it keeps the
    // press from painting.
    const bool over = top == gameObject() && CellAt(at, row, col);
    if (Input::GetMouseButtonDown(0) && over) {
        stroking_ = true;
        keysOnBoard = false;
        s.editor.BeginStroke();
        Apply(row, col, true);
        lastRow_ = row;
        lastCol_ = col;
    } else if (stroking_ && Input::GetMouseButton(0) && over && (row != lastRow_ || col != lastCol_)) {
        Apply(row, col, false);
        lastRow_ = row;
        lastCol_ = col;
    }
    // Asked without regard to `over`, so that letting go outside the board also closes the stroke.
    if (stroking_ && !Input::GetMouseButton(0)) {
        stroking_ = false;
        s.editor.EndStroke();
    }
    if (UIImage* c = cursor.get()) {
        const bool show = over || keysOnBoard;
        // The keys' cell goes before the mouse's, since both share one cursor picture. It is
        // hidden while its row is scrolled out of view.
        const int r = keysOnBoard ? cursorRow : row, k = keysOnBoard ? cursorCol : col;
        c->gameObject()->SetActive(show && r >= s.firstRow && r < s.firstRow + kVisibleRows);
        if (show) {
            const Vector2 centre = CellCentre(r, k);
            c->gameObject()->SetLocalPosition({centre.x - topLeft.x, centre.y - topLeft.y, 0});
        }
    }
}

bool EditorBoard::TakesKeys(const Scene& scene) {
    EditorBoard* b = scene.FindObjectOfType<EditorBoard>();
    // A page opened over the board has the keys at once, before the board lets go.
    return b && b->keysOnBoard && b->isActiveAndEnabled() && AnimationManager::ActiveScreens(scene).empty();
}

void EditorBoard::TakeKeys() {
    EditorSession& s = S(context());
    keysOnBoard = true;
    cursorRow = std::clamp(cursorRow, s.firstRow, s.firstRow + kVisibleRows - 1);
    // Needed as well as the window's clamp when the level is shorter than the window: with 8 rows,
    // a cursor at 12 comes back to 7.
    cursorRow = std::clamp(cursorRow, 0, s.editor.document().rows() - 1);
    // Forgets any direction state from an earlier turn with the keys.
    keys_ = {};
}

void EditorBoard::Keys() {
    if (!keysOnBoard) return;
    // A page opened over the board, or the mouse back at work: the keys go back to the ring.
    if (!AnimationManager::ActiveScreens(*scene()).empty() || Input::lastDevice() != InputDevice::Keys) {
        keysOnBoard = false;
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Tab)) {
        // Both keys are used up, so the press that leaves the board does not act a second time
        // elsewhere in the frame.
        Input::UseKeyDown(KeyCode::Escape);
        Input::UseKeyDown(KeyCode::Tab);
        keysOnBoard = false;
        UIFocus::Focus(gameObject());
        return;
    }
    EditorSession& s = S(context());
    const LevelDocument& doc = s.editor.document();
    const Vector2 d = keys_.ThisFrame();
    if (d != Vector2{}) {
        cursorRow = std::clamp(cursorRow + int(d.y), 0, doc.rows() - 1);
        cursorCol = std::clamp(cursorCol + int(d.x), 0, 10);
        Reveal(cursorRow);
    }
    const bool use = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                     Input::GetPadButtonDown(PadButton::A);
    if (use) {
        // Closes a mouse stroke that may still be open, so this use of the tool does not become
        // part of it.
        s.editor.EndStroke();
        Apply(cursorRow, cursorCol, true);
    }
}

void EditorBoard::Update() {
    Pointer();
    Keys();
    EditorSession& s = S(context());
    // The level may have lost rows since the last frame; the window is pulled back before the
    // comparison decides on a redraw.
    s.firstRow = std::clamp(s.firstRow, 0, MaxFirstRow(context()));
    if (s.editor.revision() != shownRevision_ || s.firstRow != shownFirstRow_) Refresh();
}

void EditorBoard::Refresh() {
    EditorSession& s = S(context());
    const LevelDocument& doc = s.editor.document();
    shownRevision_ = s.editor.revision();
    shownFirstRow_ = s.firstRow;
    for (int v = 0; v < kVisibleRows; ++v) {
        const int row = s.firstRow + v;
        const bool inside = row < doc.rows();
        if (size_t(v) < shades.size())
            if (UIImage* shade = shades[size_t(v)].get()) shade->gameObject()->SetActive(!inside);
        if (size_t(v) < labels.size())
            if (UIText* label = labels[size_t(v)].get()) label->text = inside ? std::to_string(row) : "";
        for (int c = 0; c < 11; ++c) {
            // The lists are flat, 11 to a visible row: row 2 of the window, column 3, is entry 25.
            const size_t i = size_t(v) * 11 + size_t(c);
            UIImage* cell = i < cells.size() ? cells[i].get() : nullptr;
            UIImage* front = i < overlays.size() ? overlays[i].get() : nullptr;
            UIImage* back = i < underlays.size() ? underlays[i].get() : nullptr;
            if (!cell) continue;
            // Odd rows sit half a cell to the right, as on the game's grid.
            const Vector2 centre = CellCentre(row, c);
            cell->gameObject()->SetLocalPosition({centre.x - topLeft.x, centre.y - topLeft.y, 0});
            cell->gameObject()->SetActive(inside);
            // A code without a kind gives null, and the cell is then drawn as the smaller ring: 72
            // units wide against 78.4 for a bubble.
            const PaintKind* kind = s.kinds.ForCode(doc.Code(row, c));
            const float size = kind ? kCell * 0.98f : kCell * 0.9f;
            cell->gameObject()->GetComponent<UIRect>()->size = {size, size};
            cell->sprite = SpriteLibrary::Get(kind ? kind->sprite : "editor_cell");
            const OverlayPicture pic = kind ? OverlayPictureOf(kind->overlay) : OverlayPicture{};
            for (UIImage* over : {front, back}) {
                if (!over) continue;
                // The front picture is used when overlayBehind is false, the back one when it is
                // true. The sprite test comes first because a null kind has an empty sprite, and
                // kind is then not read.
                const bool used = inside && !pic.sprite.empty() && (over == back) == kind->overlayBehind;
                over->gameObject()->SetActive(used);
                if (!used) continue;
                over->sprite = SpriteLibrary::Get(pic.sprite);
                over->gameObject()->GetComponent<UIRect>()->size = {pic.size.x * kCell, pic.size.y * kCell};
                over->gameObject()->SetLocalPosition(
                    {centre.x - topLeft.x + pic.offset.x * kCell, centre.y - topLeft.y + pic.offset.y * kCell, 0});
            }
        }
    }
}

}  // namespace gp::content
