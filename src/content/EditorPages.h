#pragma once
// The level editor's pages: "EditorLevel", the level's header fields as
// controls (goal, colour limit, shot limit, star thresholds, lamps, the
// presentation, the board's height), and "MyLevels", the player's own
// levels with a button for a new one. The map shows the same "MyLevels"
// page; a level chosen there opens in the editor.
namespace gp {
class GameObject;
class Scene;
}  // namespace gp

namespace gp::content {

void BuildHeaderPage(Scene& s, GameObject* canvas);

enum class MyLevelsChoice {
    InEditor,  // a level chosen opens in the editor in place of the one there
    FromMap,   // a level chosen (or a new one) opens the editor scene
};
GameObject* BuildMyLevelsPage(Scene& s, GameObject* canvas, MyLevelsChoice choice);

}  // namespace gp::content
