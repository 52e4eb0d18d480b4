#pragma once
// Everything of the level editor that outlives its scene: the level being
// drawn with its history, the file it came from, the verdict, and the
// editor's tools as the player left them. Trying the level in the game
// scene and coming back finds it all as it was. One per game (in its
// context), made when the editor first opens (`Of`), dropped at exit
// (`Close`).
#include <cstdint>
#include <memory>
#include <string>

#include "editor/EditorVerdict.h"
#include "editor/KindCatalog.h"
#include "editor/LevelEditor.h"

namespace gp {

class Context;

enum class EditorTool { Paint, Erase, FillRow };

class EditorSession final {
public:
    static EditorSession& Of(Context& context);
    static bool exists(Context& context);
    static void Close(Context& context);

    LevelEditor editor;
    EditorVerdict verdict;
    KindCatalog kinds;

    // The file the level was opened from or last saved to; empty for a
    // level not saved yet.
    std::string filePath;
    uint64_t savedRevision = 0;  // the editor's revision at the last open or save
    bool unsaved() const { return editor.revision() != savedRevision; }
    // The revision a suggested shot limit and stars made. The search of the
    // level so changed finds a win of its own, with suggestions of their
    // own (the solver plays for stars, using the shots it has): they are not
    // offered again until the level changes otherwise.
    uint64_t appliedRevision = 0;

    // The tools.
    EditorTool tool = EditorTool::Paint;
    int paintCode = 1;   // the kind the brush paints
    int firstRow = 0;    // the board's top row in view

    // The last thing the editor has to say (saved, pasted, an error).
    std::string message;
    bool messageIsError = false;
    void Say(const std::string& text, bool error = false) {
        message = text;
        messageIsError = error;
    }

    // A blank board (no file), or `doc` from `path`, in place of the level
    // being drawn: one step of its history, so undo brings it back.
    void New();
    void Open(const LevelDocument& doc, const std::string& path);
    // The same with no history: the level the editor starts with.
    void Start(const LevelDocument& doc, const std::string& path);

    explicit EditorSession(Context& context);
};

}  // namespace gp
