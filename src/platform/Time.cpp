/*
 * Defines the static clock fields, which start at zero, and puts all of them back to zero
 * together.
 */
#include "platform/Time.h"

namespace gp {
float Time::time = 0;
float Time::deltaTime = 0;
float Time::fixedTime = 0;
float Time::unscaledTime = 0;
int64_t Time::frameCount = 0;
int64_t Time::fixedStepCount = 0;
bool Time::inFixedStep = false;

void Time::Reset() {
    time = deltaTime = fixedTime = unscaledTime = 0;
    frameCount = fixedStepCount = 0;
    inFixedStep = false;
}
}  // namespace gp
