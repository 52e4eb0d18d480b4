#pragma once
// What the level editor's buttons do, also done by name from session
// scripts: files, the clipboard, the verdict's suggestions and the trials.
// Each says how it went in the editor's message line (EditorSession::Say)
// of the game's editor session.
#include <string>

namespace gp {
class Context;
class Scene;
}

namespace gp::content::editor {

// The folder of the save data, where the player's levels live ("levels/").
std::string DataDir(Context& game);

// The level the editor starts with (`glimmerpop edit FILE`): the file's
// level, or a blank board to be saved there when there is no such file.
// False, with the reader's error ("FILE:LINE: message") in `error` and a
// blank board not tied to the file, when the file is not a level.
bool StartWith(Context& game, const std::string& path, std::string& error);

// Writes the level to `path`; false (and said) when the game cannot play
// it or the file cannot be written.
bool Save(Context& game, const std::string& path);
// To the file it came from, else to a new file among the player's levels.
bool SaveHere(Context& game);
// Opens a level file with the game's reader; a bad file is said (file,
// line, value) and the level in the editor stays.
bool Open(Context& game, const std::string& path);
// The level as text on the clipboard, and a level text from it.
bool Copy(Context& game);
bool Paste(Context& game);
// The solver's suggested shot limit and star thresholds, as one step.
bool ApplySuggestion(Context& game);
// Play the level (Try it), or watch the solver's win (Show me).
bool TryIt(Scene& scene);
bool ShowMe(Scene& scene);

}  // namespace gp::content::editor
