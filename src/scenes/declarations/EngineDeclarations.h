#pragma once

// The scene-settable fields of the engine's own components, declared from outside their classes
// (through public fields, setters and accessors), and the value readers they need. Each call
// keeps one file's registrations linked; DeclareEngineComponents makes them.
void DeclareValueReaders();
void DeclarePhysicsComponents();
void DeclareRenderComponents();
void DeclareUiComponents();
void DeclareServiceComponents();
