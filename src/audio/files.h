#ifndef VRDN_AUDIO_FILES_H
#define VRDN_AUDIO_FILES_H

#include "audio/records.h"

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <memory>
#include <string>

// Loading the sound files into memory and opening decoders over them.
namespace audio {

// Loads one file of a sound folder under its sound name (the file name
// without the text from its last "."). Only the extensions "ogg" and "OGG"
// are read; the name is entered in the name map even when the file is not.
bool loadAudioFile(const boost::filesystem::path& folder, const std::string& filename);

// Reads the file at `path` whole into the record's bytes, as os/read_file.h
// reads files from outside.
bool LoadOGG(const char* path, const std::shared_ptr<FileData>& data);

// A new decoder over the loaded file of `name`, as 16-bit stereo at the
// stream's rate. Throws the message as a std::string when the name is not
// loaded, the bytes cannot be opened for decoding, or the stream is mono.
std::shared_ptr<FileInstance> createFileInstance(std::string name);

// The read callback of every decoder; `datasource` is the FileInstance.
std::size_t VorbisRead(void* destination, std::size_t size, std::size_t count, void* datasource);

// Clears the instance's decoder: it decodes nothing more.
void clearDecoder(FileInstance& instance);

} // namespace audio

#endif
