#pragma once
// The background music as the scenes ask for it. A piece comes from the
// cache of earlier runs (ContentCache), or is rendered on a worker thread
// the first time while the game goes on and then put there; asking again
// (each frame) gives it once it is ready. A piece from the cache is read
// from its file as it plays, so the music costs almost no memory; without
// a cache only the piece asked for last is held. Off until the game turns
// it on for a window with sound: tests and headless runs never render
// music.
#include <string>

#include "platform/AudioClip.h"

namespace gp::content {

// Off also lets go of the pieces kept (after any rendering under way).
void EnableMusic(bool on);
bool MusicEnabled();

// The piece when it is ready, else an empty clip (and it is being made
// ready). Always empty while music is off or for a name that is no piece.
AudioClip MusicPiece(const std::string& name);

// Starts making a piece ready that the next scene will ask for, so its
// music starts with it even on the first run.
void PrefetchMusic(const std::string& name);

// Waits for any rendering still under way; before the program ends.
void FinishMusicWork();

}  // namespace gp::content
