/*
 * Keeps one editor session, made on first use, and swaps levels in it. Each swap reads the
 * editor's revision after the change, so the incoming level counts as saved until edited.
 */
#include "editor/EditorSession.h"

#include "core/ItemTable.h"

namespace gp {

namespace {
std::unique_ptr<EditorSession>& Slot() {
    static std::unique_ptr<EditorSession> session;
    return session;
}
}  // namespace

EditorSession::EditorSession() : verdict(LevelSolver::Make()), kinds(ItemTable::Current()) {
    if (!kinds.kinds().empty()) paintCode = kinds.kinds().front().code;
    savedRevision = editor.revision();
}

EditorSession& EditorSession::Current() {
    auto& s = Slot();
    // The constructor is private, which puts it out of make_unique's reach.
    if (!s) s.reset(new EditorSession());
    return *s;
}

bool EditorSession::exists() { return Slot() != nullptr; }

// References obtained from Current() dangle after this; calling Current() again builds a fresh
// session.
void EditorSession::Close() { Slot().reset(); }

void EditorSession::New() {
    editor.Replace(LevelDocument());
    filePath.clear();
    savedRevision = editor.revision();
    firstRow = 0;
    Say("");
}

void EditorSession::Open(const LevelDocument& doc, const std::string& path) {
    editor.Replace(doc);
    filePath = path;
    savedRevision = editor.revision();
    firstRow = 0;
    Say("");
}

void EditorSession::Start(const LevelDocument& doc, const std::string& path) {
    editor.Reset(doc);
    filePath = path;
    savedRevision = editor.revision();
    firstRow = 0;
    Say("");
}

}  // namespace gp
