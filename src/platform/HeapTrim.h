#pragma once
// Gives the memory the heap holds free back to the system. The allocator
// keeps what was freed for the next allocation, and a scene's pictures and
// textures, freed in the middle of the heap, would otherwise stay counted
// against the game for the rest of the run. Costs a few milliseconds on a
// large heap: call it where a moment is free anyway (a scene change).
namespace gp {

// True when the allocator can be asked (glibc's); elsewhere it does nothing.
bool ReturnFreeHeap();

}  // namespace gp
