#pragma once
// ALSA's library prints every failure of its own on stderr (a machine with
// no sound card gets a screenful while SDL looks for a device). This hands
// it a handler that says nothing; the game says once that it plays silently.
namespace platform {

// Before SDL's audio starts. Nothing happens where ALSA is not installed.
void quietAlsa();

} // namespace platform
