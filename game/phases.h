// The steps of a run: start-up, the loop's exit tests, the six frame phases
// and the drawing layers, each a small function over the frame values so
// that a test can run one alone.
#pragma once

#include <cstdint>

#include "frame_values.h"

// The start-up after StartKit: the screen settings, the layout's three
// images, the view, the clock and the creatures. 0, or 1 when an image the
// layout or the creatures need did not load (the kit has said why); the
// caller then ends the kit.
std::int32_t StartUp(FrameValues& fv);

// The loop's three exit tests in order: clock, pump, Escape. 1 to go on.
std::int32_t KeepRunning(FrameValues& fv);

// One whole frame: the six phases in order.
void RunFrame(FrameValues& fv);

// Phase 1: every creature walks, then rolls for its walking sound.
void CreaturePhase(FrameValues& fv);
// Phase 2: pointer read, edge warps, button test, the click regions.
void PointerPhase(FrameValues& fv);
// Phase 3: the view moves while the pointer lies in an edge band.
void EdgeScrolling(FrameValues& fv);
// Phase 4: the view pulled back inside the park.
void ClampView(FrameValues& fv);
// Phase 5: frame counter 0..59.
void AdvanceFrameCounter(FrameValues& fv);
// Phase 6: the twelve layers, the last of them the present.
void DrawFrame(FrameValues& fv);

// Pieces of the pointer phase.
void SelectionScan(FrameValues& fv);
void MiniMapClick(FrameValues& fv);

// Layers of the drawing filled by the creature and mini-map code.
void DrawSelectionRing(const FrameValues& fv);   // layer 3
void DrawCreatureSprites(const FrameValues& fv); // layer 4
void DrawMiniMapDots(const FrameValues& fv);     // layer 6
void DrawInfoCard(const FrameValues& fv);        // layer 7
void DrawViewRectangle(const FrameValues& fv);   // layer 8

// The view test: a creature whose top-left corner lies in the view, bounds included.
bool InView(const FrameValues& fv, const Creature& c);
