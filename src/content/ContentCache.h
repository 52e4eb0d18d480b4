#pragma once
// The pictures and sounds the content makes from code, kept between runs in
// the user's cache folder (platform/DiskCache.h). Their generation is this
// version and a hash of the code that makes them, written by the build; a
// picture's key adds its name, size and the cairo that draws it, a sound's
// its slot and variant. Off until the game turns it on: tests and tools
// that do not ask make everything afresh and leave the folder alone.
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/DiskCache.h"
#include "platform/Image.h"

namespace gp::content {

// Turns the cache on in `dir` (DiskCache::DefaultDir() for the player's
// own); an empty `dir` turns it off.
void UseContentCache(const std::string& dir);
// The cache in use; nullptr when off.
DiskCache* ContentCache();
// "content-<version>-<hash of the code that makes the content>".
std::string ContentGeneration();

// A picture from the cache, or made by `draw` and stored there.
Image CachedPicture(const std::string& name, int width, int height, Image (*draw)(const std::string&));
// Every clip of a sound slot, from the cache or synthesised and stored.
std::vector<AudioClip> CachedClips(const std::string& slot);

}  // namespace gp::content
