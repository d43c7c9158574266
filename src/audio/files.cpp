/*
 * Loads sound files whole into memory by name and opens Vorbis decoders over those bytes.
 * loadAudioFile keys a shared FileData record by the file name up to its last dot, and LoadOGG
 * fills that record's bytes. createFileInstance later looks the name up and builds a FileInstance
 * whose decoder pulls bytes through VorbisRead, advancing the instance's own offset. Instances
 * over one name share its bytes; clearing an instance's vorbis pointer ends decoding for that
 * instance alone.
 */
#include "audio/files.h"

#include "audio/errors.h"
#include "core/logging.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace audio {

namespace {

// Decoders read forward only: no seek, close or tell callback.
const ov_callbacks callbacks = {VorbisRead, nullptr, nullptr, nullptr};

// Deleter of each decoder's shared pointer: ov_clear releases what the decoder allocated before
// the struct itself is freed.
void clear_vorbis(OggVorbis_File* file)
{
    ov_clear(file);
    delete file;
}

} // namespace

bool loadAudioFile(const boost::filesystem::path& folder, const std::string& filename)
{
    if (filename.empty()) {
        VRDN_WARNING << "filename was empty!";
        return false;
    }
    const std::string path = (folder / filename).string();
    // The split is at the last dot: "theme.ogg" gives extension "ogg" and name "theme"; with no
    // dot both are empty and the extension check below rejects the file.
    const std::size_t dot = filename.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : filename.substr(dot + 1);
    const std::string name = dot == std::string::npos ? std::string() : filename.substr(0, dot);

    // operator[] creates the entry when absent, so a rejected or failed file still leaves its name
    // mapped to a record, and a second file with the same name reuses that record.
    std::shared_ptr<FileData>& data = filenameToFileData[name];
    if (!data)
        data = std::make_shared<FileData>();

    if (extension != "ogg" && extension != "OGG") {
        VRDN_WARNING << "Only .ogg files are supported: " << filename << " not loaded. ";
        return false;
    }
    const bool read = LoadOGG(path.c_str(), data);
    // The OpenAL check comes before `read`, so it runs whatever the read returned.
    if (didErrorOccur("loadAudioFile LoadOGG") || !read) {
        VRDN_WARNING << "Loading OGG file " << filename << " failed";
        return false;
    }
    return true;
}

bool LoadOGG(const char* path, const std::shared_ptr<FileData>& data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        VRDN_WARNING << path << " failed to open.";
        return false;
    }
    if (!in.good()) {
        VRDN_WARNING << path << " did not become ready for I/O operations. ";
        return false;
    }
    // assign replaces any earlier bytes of the record; an empty file yields no bytes and still
    // returns true.
    data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::shared_ptr<FileInstance> createFileInstance(std::string name)
{
    const auto found = filenameToFileData.find(name);
    if (found == filenameToFileData.end())
        throw "filename " + name + " not found. ";

    auto instance = std::make_shared<FileInstance>();
    instance->data = found->second;
    // The custom deleter makes the last release of the decoder call clear_vorbis.
    instance->vorbis.reset(new OggVorbis_File(), clear_vorbis);
    // instance.get() is the datasource that VorbisRead receives; the decoder is held by that same
    // instance, so the pointer lives as long as the decoder.
    const int opened = ov_open_callbacks(instance.get(), instance->vorbis.get(), nullptr, 0, callbacks);
    if (opened != 0)
        throw "Error opening " + name + " for decoding:" + getOVErrorString(opened);

    // -1 asks for the info of the current logical bitstream.
    const vorbis_info* info = ov_info(instance->vorbis.get(), -1);
    if (info->channels == 1)
        throw std::string("Mono channel format is not currently supported (fails on Windows XP)");
    instance->format = AL_FORMAT_STEREO16;
    instance->frequency = static_cast<std::int32_t>(info->rate);
    didErrorOccur("createFileInstance() - Grab frequency and format data from OGG file");
    return instance;
}

// The element size is ignored: count is taken as a byte count.
std::size_t VorbisRead(void* destination, std::size_t, std::size_t count, void* datasource)
{
    FileInstance& instance = *static_cast<FileInstance*>(datasource);
    const std::vector<char>& bytes = instance.data->bytes;
    // offset never passes the size, since each call advances it by at most what is left. Example:
    // 10 bytes, offset 8, count 4 gives left 2, two bytes copied and offset 10; the next call
    // returns 0, which the decoder reads as end of data.
    const std::size_t left = bytes.size() - instance.offset;
    const std::size_t taken = std::min(count, left);
    if (taken > 0)
        std::memcpy(destination, bytes.data() + instance.offset, taken);
    instance.offset += static_cast<std::uint32_t>(taken);
    return taken;
}

void clearDecoder(FileInstance& instance)
{
    // Dropping this reference runs clear_vorbis once no other holder of the decoder remains.
    instance.vorbis.reset();
}

} // namespace audio
