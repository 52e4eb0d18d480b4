#include "platform/QuitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace gp {

namespace {

volatile sig_atomic_t raised = 0;

void OnSignal(int number) {
    if (raised) {
        // Asked twice: the exit is stuck, or the asker will not wait.
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    raised = 1;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

bool QuitSignals::Raised() { return raised != 0; }

}  // namespace gp
