/*
 * Frees the coroutine frame a Routine still holds when it is assigned over or destroyed, and logs
 * exceptions that escape a routine.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace gp {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type; the error ends this routine, not its resumer.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown error");
    }
    done = true;
}

}  // namespace gp
