#pragma once
// Plays a win in view: the steps the solver found ("@3,4", "1.20,2.50",
// "swap", "lamp:RED", "boost:aim") carried out one after the other in the game scene through the player's
// input path, each as soon as a shot is possible, as `glimmerpop play`
// plays them; then the level's end plays out. The editor's "Show me".
#include <functional>
#include <string>
#include <vector>

namespace gp {

class Scene;

// `frame` runs one frame (false once the program is to stop). Stops early
// when the game scene is left. The number of steps carried out.
int PlayDemonstration(Scene& scene, const std::function<bool()>& frame, const std::vector<std::string>& steps);

}  // namespace gp
