/*
 * Holds one level document and, apart from Reset, changes it in a fixed order: see whether
 * anything would differ, copy the whole document to the undo history, edit, then raise the
 * revision. Undo and Redo carry the current document from one history to the other, so together
 * the two never hold more than kHistory copies. Between BeginStroke and EndStroke only the first
 * change is copied, which makes the stroke one step.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

namespace gp {

void LevelEditor::Remember() {
    if (stroke_) {
        // The copy from the stroke's first change already holds the level as it was before the
        // drag, and redo was emptied then.
        if (strokeRemembered_) return;
        strokeRemembered_ = true;
    }
    undo_.push_back(doc_);
    if (undo_.size() > kHistory) undo_.pop_front();
    redo_.clear();
}

bool LevelEditor::Replace(const LevelDocument& doc) {
    if (doc == doc_) return false;
    Remember();
    doc_ = doc;
    Changed();
    return true;
}

void LevelEditor::Reset(const LevelDocument& doc) {
    doc_ = doc;
    undo_.clear();
    redo_.clear();
    stroke_ = strokeRemembered_ = false;
    Changed();
}

bool LevelEditor::Paint(int row, int col, int code) {
    if (!doc_.Inside(row, col) || doc_.Code(row, col) == code) return false;
    Remember();
    doc_.SetCode(row, col, code);
    Changed();
    return true;
}

bool LevelEditor::FillRow(int row, int code) {
    if (row < 0 || row >= doc_.rows()) return false;
    bool differs = false;
    for (int c = 0; c < LevelDocument::kColumns; ++c) differs = differs || doc_.Code(row, c) != code;
    if (!differs) return false;
    Remember();
    for (int c = 0; c < LevelDocument::kColumns; ++c) doc_.SetCode(row, c, code);
    Changed();
    return true;
}

int LevelEditor::MirrorColumn(int row, int col) {
    const int last = LevelDocument::kColumns - 1;
    // With last at 10, column 3 goes to 7 in an even row and to 6 in an odd one.
    if (row % 2 == 0) return last - col;
    return col == last ? col : last - 1 - col;
}

bool LevelEditor::Mirror() {
    LevelDocument mirrored = doc_;
    for (int r = 0; r < doc_.rows(); ++r)
        for (int c = 0; c < LevelDocument::kColumns; ++c) mirrored.SetCode(r, MirrorColumn(r, c), doc_.Code(r, c));
    return Replace(mirrored);
}

bool LevelEditor::SetHeader(const LevelHeader& header) {
    if (header == doc_.header) return false;
    Remember();
    doc_.header = header;
    Changed();
    return true;
}

bool LevelEditor::SetRows(int rows) {
    rows = std::clamp(rows, 1, LevelDocument::kMaxRows);
    if (rows == doc_.rows()) return false;
    Remember();
    doc_.SetRows(rows);
    Changed();
    return true;
}

void LevelEditor::BeginStroke() {
    stroke_ = true;
    strokeRemembered_ = false;
}

void LevelEditor::EndStroke() {
    stroke_ = false;
    strokeRemembered_ = false;
}

bool LevelEditor::Undo() {
    if (undo_.empty()) return false;
    // With the stroke left open, the next paint could find strokeRemembered_ set and change the
    // level without a step of its own.
    EndStroke();
    redo_.push_back(doc_);
    doc_ = undo_.back();
    undo_.pop_back();
    Changed();
    return true;
}

bool LevelEditor::Redo() {
    if (redo_.empty()) return false;
    EndStroke();
    undo_.push_back(doc_);
    doc_ = redo_.back();
    redo_.pop_back();
    Changed();
    return true;
}

}  // namespace gp
