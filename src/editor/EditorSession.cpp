/*
 * Keeps one editor session per game in the context, made on first request and dropped on close.
 * New, Open and Start all put a level into the editor, then reset the file path, saved mark, view
 * and message to match.
 */
#include "editor/EditorSession.h"

#include "core/ItemTable.h"
#include "platform/Context.h"

namespace gp {

namespace {
struct SessionSlot final {
    std::unique_ptr<EditorSession> session;
};
}  // namespace

EditorSession::EditorSession(Context& context)
    : verdict(ItemTable::Of(context), LevelSolver::Make(context)), kinds(ItemTable::Of(context)) {
    // With an empty catalogue the brush keeps its default code.
    if (!kinds.kinds().empty()) paintCode = kinds.kinds().front().code;
    savedRevision = editor.revision();
}

EditorSession& EditorSession::Of(Context& context) {
    auto& s = context.Get<SessionSlot>().session;
    if (!s) s = std::make_unique<EditorSession>(context);
    return *s;
}

bool EditorSession::exists(Context& context) {
    // Looks the slot up without making a session, unlike Of.
    const SessionSlot* slot = context.Find<SessionSlot>();
    return slot && slot->session;
}

void EditorSession::Close(Context& context) {
    if (SessionSlot* slot = context.Find<SessionSlot>()) slot->session.reset();
}

void EditorSession::New() {
    editor.Replace(LevelDocument());
    filePath.clear();
    // Read after the replacement, so the level just put in counts as saved.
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
