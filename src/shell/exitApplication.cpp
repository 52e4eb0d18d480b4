/*
 * Logs the exit, then asks the scene to quit.
 */
#include "shell/exitApplication.h"

#include "platform/Log.h"
#include "platform/Scene.h"

namespace gp {

void exitApplication::exitGame() {
    Log::Message("exit");
    scene()->Quit();
}

}  // namespace gp
