#pragma once
// Editing a level: the operations the editor's tools and a session script
// perform on a document, each one step that undo takes back and redo does
// again (at least kHistory steps of each). A stroke groups the cells one
// drag paints into a single step. Operations that change nothing make no
// step. Every change moves `revision`, which the editor uses to know that
// the level must be judged again and that it differs from the file.
#include <cstdint>
#include <deque>

#include "editor/LevelDocument.h"

namespace gp {

class LevelEditor final {
public:
    static constexpr size_t kHistory = 200;

    const LevelDocument& document() const { return doc_; }
    uint64_t revision() const { return revision_; }

    // A new document (a blank board, or one opened or pasted): one step.
    bool Replace(const LevelDocument& doc);
    // Starts over with `doc` and no history (a file opened at start).
    void Reset(const LevelDocument& doc);

    // Cells: false (nothing changes) outside the board or when the cell
    // holds that code already.
    bool Paint(int row, int col, int code);
    bool Erase(int row, int col) { return Paint(row, col, 0); }
    // Every cell of the row gets the code (0 empties the row).
    bool FillRow(int row, int code);
    // Left and right change places: column c of an even row becomes
    // column 10 - c, column c of an odd row (shifted half a cell right)
    // becomes 9 - c; the last cell of an odd row has no partner and stays.
    bool Mirror();
    static int MirrorColumn(int row, int col);

    // The header and the board's height.
    bool SetHeader(const LevelHeader& header);
    bool SetRows(int rows);

    // The cells a drag paints, as one step.
    void BeginStroke();
    void EndStroke();
    bool inStroke() const { return stroke_; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    size_t undoSteps() const { return undo_.size(); }
    size_t redoSteps() const { return redo_.size(); }

private:
    // Called before a change: keeps the document as it is for undo.
    void Remember();
    void Changed() { ++revision_; }
    LevelDocument doc_;
    std::deque<LevelDocument> undo_, redo_;
    bool stroke_ = false;
    bool strokeRemembered_ = false;
    uint64_t revision_ = 1;
};

}  // namespace gp
