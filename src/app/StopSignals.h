#pragma once

// SIGTERM and SIGINT (a service manager, `timeout`, Ctrl-C) ask the program to end as closing its
// window does: the frame under way finishes, the loop ends and the program exits as after a
// normal end. A second signal of the same kind ends it at once, for a run stuck inside a frame.
// A signal the program was started with set to be ignored (a background job's SIGINT) stays
// ignored.
namespace StopSignals {
// Installs the handlers; call before anything (SDL) installs its own, which then leaves them be.
void Install();
// Whether a stop was asked for.
bool Requested();
// The signal's name ("SIGTERM"), or empty before one came.
const char* Name();
}  // namespace StopSignals
