#pragma once
// The global effect draw mode that objects read while they draw: 0 normal, 1 the line-colour
// variant, 2 the fill-colour variant of an emphasis effect's image. Plain state of the user
// interface thread.

constexpr int kEffectDrawNormal = 0;
constexpr int kEffectDrawLineColour = 1;
constexpr int kEffectDrawFillColour = 2;

// Returns the previous mode.
int SetEffectDrawMode(int nMode);
int GetEffectDrawMode();
