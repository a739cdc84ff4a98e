/*
 * Turns a stop signal into a flag for the frame loops to poll: the handler only stores the
 * signal's number, and the loops act on it between frames.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {
// A handler may portably write this type; 0 means none came, as signal numbers are positive.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnStopSignal(int signal) { g_signal = signal; }

void Catch(int signal) {
#ifndef __EMSCRIPTEN__
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the second one takes its default course: the end
  sigaction(signal, &action, nullptr);
#else
  (void)signal;
#endif
}
}  // namespace

namespace StopSignals {
void Install() {
  Catch(SIGTERM);
  Catch(SIGINT);
}

bool Requested() { return g_signal != 0; }

const char* Name() {
  switch (g_signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "";
  }
}
}  // namespace StopSignals
