#pragma once
#include <functional>
#include <string>

// The social network client. This build's client keeps everything on the machine: initialising
// it completes at once, and each app activation is appended as one JSON line
// ({"event":"activate_app","at":"<local time>"}) to "<data dir>/social.jsonl". Main thread only.
namespace Social {
bool IsInitialized();
// Initialises the client; onInitComplete runs when it is ready (inside this call here). A call on
// an initialised client only runs the completion.
void Init(std::function<void()> onInitComplete);
// Reports that the app was started or resumed. Before Init it reports nothing and logs why. A
// failed write is logged, never thrown.
void ActivateApp();
// "<data dir>/social.jsonl".
std::string FilePath();
// Size at which the file is moved to "social.jsonl.1" and a fresh one started, as the log does.
inline constexpr unsigned long long RotateAt = 1024ull * 1024ull;
// Forgets the initialisation (a test starting afresh).
void Reset();
}  // namespace Social
