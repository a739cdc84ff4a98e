#pragma once
#include <exception>
#include <string>

#include "app/ExitCodes.h"

class Runtime;
class SceneObject;

// Broken data at start (a scene, template or table file with an error, a level scene that fails
// to load): the program says so and ends with a non-zero exit code.

// The failure's message.
std::string FailureText(std::exception_ptr failure);
// Writes the message to the log and to standard error.
void ReportBrokenData(const std::string& message);
// Replaces everything in the runtime with the error screen: the message as text and a Quit
// button that asks the runtime to quit. Returns the button's object, for tests.
SceneObject* BuildErrorScreen(Runtime& runtime, const std::string& message);
