#ifndef VRDN_AUDIO_AUDIO_H
#define VRDN_AUDIO_AUDIO_H

#include <cstdint>
#include <string>
#include <vector>

// The sound library: sounds and music playlists from the Ogg Vorbis files of
// the package data folder, played on ten OpenAL sources. Every request is
// made on the main thread; the refill thread keeps the playing sources fed.
// Problems are warning lines and neutral results (0 or nothing); while the
// library is not initialised every request logs
// "Ignoring audio request. Audio did not initialise" and changes nothing,
// except that the volume setters still store their value.
namespace audio {

// Opens the default device, makes the ten sources and loads every file of
// the music folder, then of the sound-effects folder. Does nothing once
// initialised. A folder that cannot be walked is a damaged install: it
// throws os::paths::install_error naming it.
// A start that stops early (or throws) closes again what it opened.
void init();

// Stops the refill thread and waits for it to end, whatever the library's
// state; then, when initialised, deletes the sources and their buffers and
// closes the device.
void shutdown();

// Starts the refill thread (once; a stopped thread is waited for first).
void spawn_updating_thread();
// Asks the refill thread to stop at its next sleep, without waiting.
void kill_updating_thread();

// Plays the names in turn on a free sound source (or on the one whose sound
// has the lowest priority below 10), `loops` passes of the list (0 endless).
// Returns the new audio ID (2, 3, ...) or 0.
std::uint32_t playSound(std::vector<std::string> names, int loops, double priority);
std::uint32_t playSound(const std::string& name, int loops, double priority);
// Plays the names on the music source; returns 1 (music's audio ID) or 0.
std::uint32_t playMusic(std::vector<std::string> names, int loops);
// Replaces the playlist of a playing request; the file now playing goes on
// and the new list continues at the index after it.
void transitionIdTo(std::uint32_t audioID, std::vector<std::string> names);

// The source of an audio ID, or 0.
std::uint32_t getSource(std::uint32_t audioID);
// The source that plays (or holds paused) the sound of that name, or 0.
std::uint32_t getSource(std::string name);

void stopSound(std::uint32_t audioID);
void pauseSound(std::uint32_t audioID);
void resumeSound(std::uint32_t audioID);
void stopSound(std::string name);
void pauseSound(std::string name);
void resumeSound(std::string name);

void stopMusic();
void pauseMusic();
void resumeMusic();
void stopAllSound();
void pauseAllSound();
void resumeAllSound();
void pauseAll();
void resumeAll();
void stopAll();

void setSoundVolume(float volume);
void setMusicVolume(float volume);
float getSoundVolume();
float getMusicVolume();
// Sets one source's gain, taking the audio mutex when `lock` is true;
// source 0 (no sound found) changes nothing. A gain below 0 is set as 0; one
// that is not a finite number changes nothing.
void _setSourceVolume(std::uint32_t source, float gain, bool lock);

// Checks that the request's source has a playlist; writes nothing.
void print_playlist(std::uint32_t audioID);

} // namespace audio

#endif
