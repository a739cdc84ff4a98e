#pragma once
#include <string>

// The few calls the browser build makes into its page; on the desktop they do nothing.
namespace Browser {
// Copies the data directory (kept in memory by the browser build) to the page's IndexedDB, so
// progress outlives a reload. Called after every save file that changed.
void PersistData();

// The browser's vibration call, where the device has one.
void Vibrate(unsigned milliseconds);

// Reads the page's safe-area insets (env(safe-area-inset-*)) into Screen for a canvas of that
// drawable size. Called whenever the canvas changes size.
void ApplySafeArea(int width, int height);

// Shows a failure that stops the game on the page, in words.
void ShowError(const std::string& message);
}  // namespace Browser
