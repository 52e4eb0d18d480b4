/*
 * Carries out the editor's commands on the EditorSession that the Context leads to, so they all
 * share one level, file path and verdict. Text from a file or the clipboard is first read into a
 * local LevelDocument, and the session gets it only when the reader accepts it. The bool result is
 * for the caller; words for the player go to the message line. The solver's verdict is used only
 * while its revision equals the editor's, and a trial is handed the level as text, not the live
 * document.
 */
#include "content/EditorActions.h"

#include <filesystem>

#include "content/EditorTrial.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "editor/EditorSession.h"
#include "editor/MyLevels.h"
#include "platform/Context.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace gp::content::editor {

namespace {

EditorSession& S(Context& context) { return EditorSession::Of(context); }

// The reader's complaint about a text that did not come from a file.
std::string ReaderSays(const LevelLoadError& e) { return e.ToString(); }

}  // namespace

// The folder holding the prefs file, so the levels sit beside the save data: a prefs path of
// /save/prefs.txt gives /save. With no prefs path, game::DataDir() answers instead.
std::string DataDir(Context& game) {
    const std::string file = game.prefs().FilePath();
    if (!file.empty()) return std::filesystem::path(file).parent_path().string();
    return game::DataDir();
}

bool StartWith(Context& game, const std::string& path, std::string& error) {
    EditorSession& s = S(game);
    std::error_code ec;
    // With the error_code this does not throw; a lookup that fails gives false and is treated like
    // a missing file.
    if (!std::filesystem::exists(path, ec)) {
        s.Start(LevelDocument(), path);
        s.Say("A new level, to be saved as " + path);
        return true;
    }
    auto text = ReadTextFile(path, error);
    LevelDocument doc;
    LevelLoadError problem;
    if (text && LevelDocument::FromText(*text, ItemTable::Of(game), doc, problem)) {
        s.Start(doc, path);
        return true;
    }
    // Only a text that was read but not accepted needs its message built here; otherwise `error`
    // stays as ReadTextFile left it.
    if (text) {
        problem.file = path;
        error = problem.ToString();
    }
    // The file stays as it is: nothing is saved over it unless asked for.
    s.Start(LevelDocument(), "");
    s.Say("Cannot open " + error, true);
    return false;
}

bool Save(Context& game, const std::string& path) {
    EditorSession& s = S(game);
    std::string error;
    if (!MyLevels::Save(ItemTable::Of(game), path, s.editor.document().ToText(), error)) {
        s.Say("Not saved: " + error, true);
        return false;
    }
    // Set only after the write succeeded, so a failed save leaves the session tied to its former
    // file and saved revision.
    s.filePath = path;
    s.savedRevision = s.editor.revision();
    s.Say("Saved as " + MyLevels::TitleOf(path) + " (" + path + ")");
    return true;
}

bool SaveHere(Context& game) {
    EditorSession& s = S(game);
    // An empty path means the level has no file yet. Save then stores the new path, so the next
    // SaveHere writes to the same file.
    return Save(game, s.filePath.empty() ? MyLevels(DataDir(game)).NewPath() : s.filePath);
}

bool Open(Context& game, const std::string& path) {
    EditorSession& s = S(game);
    std::string why;
    auto text = ReadTextFile(path, why);
    LevelDocument doc;
    LevelLoadError error;
    const bool read = text && LevelDocument::FromText(*text, ItemTable::Of(game), doc, error);
    if (text && !read) {
        error.file = path;
        why = error.ToString();
    }
    if (!read) {
        // Said in the editor, and in the game's log.
        s.Say("Cannot open " + why, true);
        Log::Warning("level editor: cannot open " + why);
        return false;
    }
    s.Open(doc, path);
    s.Say("Opened " + MyLevels::TitleOf(path));
    return true;
}

bool Copy(Context& game) {
    EditorSession& s = S(game);
    if (!game.clipboard().SetText(s.editor.document().ToText())) {
        s.Say("The clipboard cannot be reached", true);
        return false;
    }
    s.Say("The level is on the clipboard as text: paste it anywhere to share it");
    return true;
}

bool Paste(Context& game) {
    EditorSession& s = S(game);
    auto text = game.clipboard().GetText();
    if (!text) {
        s.Say("The clipboard holds no text", true);
        return false;
    }
    // Checked before parsing, so an oversized text does not reach the reader; one of exactly
    // kMaxTextBytes still passes.
    if (text->size() > Resources::kMaxTextBytes) {
        s.Say("The clipboard's text is " + std::to_string(text->size()) + " bytes, no level is that long", true);
        return false;
    }
    LevelDocument doc;
    LevelLoadError error;
    if (!LevelDocument::FromText(*text, ItemTable::Of(game), doc, error)) {
        error.file = "the clipboard";
        s.Say("Not pasted: " + ReaderSays(error), true);
        return false;
    }
    // Only the document is replaced here: s.filePath is not touched, so SaveHere still aims at the
    // file the session had.
    s.editor.Replace(doc);
    s.Say("Pasted a level from the clipboard");
    return true;
}

bool ApplySuggestion(Context& game) {
    EditorSession& s = S(game);
    const Verdict& v = s.verdict.current();
    if (v.state != VerdictState::Winnable || v.revision != s.editor.revision()) return false;
    LevelHeader h = s.editor.document().header;
    h.shots = v.suggestedShots;
    h.stars = v.suggestedStars;
    if (!s.editor.SetHeader(h)) return false;
    // Read after SetHeader, so that it names the revision with the suggestion in it, not the one
    // the verdict was made for.
    s.appliedRevision = s.editor.revision();
    s.Say("Shot limit and stars set from the win the solver found");
    return true;
}

bool TryIt(Scene& scene) {
    Context& game = scene.context();
    EditorSession& s = S(game);
    const std::string text = s.editor.document().ToText();
    // Parsed only to learn whether the game's reader accepts the level; the trial itself is given
    // the text.
    LevelDocument check;
    LevelLoadError error;
    if (!LevelDocument::FromText(text, ItemTable::Of(game), check, error)) {
        s.Say("The game cannot play it yet: " + error.message, true);
        return false;
    }
    EditorTrial::Options o;
    o.levelText = text;
    EditorTrial::Start(scene, o);
    return true;
}

bool ShowMe(Scene& scene) {
    Context& game = scene.context();
    EditorSession& s = S(game);
    const Verdict& v = s.verdict.current();
    if (v.state != VerdictState::Winnable || v.revision != s.editor.revision()) {
        s.Say("There is no win to show: the solver has not found one for the level as it is", true);
        return false;
    }
    if (!EditorTrial::CanDemonstrate(game)) {
        s.Say("This game cannot play a win for you to watch", true);
        return false;
    }
    EditorTrial::Options o;
    // Text, aims and seed come from the same verdict, because the recorded shots belong to that
    // very level and seed.
    o.levelText = v.levelText;
    o.showMe = true;
    o.aims = v.aims;
    o.seed = v.seed;
    EditorTrial::Start(scene, o);
    return true;
}

}  // namespace gp::content::editor
