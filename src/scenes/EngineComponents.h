#pragma once

// Keeps the engine components' declarations (EngineComponents.cpp) in every program that loads
// scene files; AssetLibrary calls it.
void DeclareEngineComponents();
