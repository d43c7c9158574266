#include "audio/records.h"

#include "audio/refill.h"
#include "os/paths.h"

namespace audio {

std::array<ALuint, source_count> sources{};
std::map<ALuint, std::shared_ptr<SourceData>> sourceToSourceData;
std::map<std::uint32_t, ALuint> idToSource;
std::map<std::string, std::shared_ptr<FileData>> filenameToFileData;
std::uint32_t nextID = 2;
float mSoundVolume = 0.5f;
float mMusicVolume = 0.5f;
bool isInitialised = false;
int ALerror = 0;
boost::mutex audio_mutex;
boost::thread refiller_thread;
bool refilling_thread_active = false;

boost::filesystem::path music_dir = os::paths::pkgdatadir() / "audio" / "music";
boost::filesystem::path sfx_dir = os::paths::pkgdatadir() / "audio" / "sfx";

namespace {

// However the program ends (a script's os.exit included), the refill thread
// is stopped and waited for before the globals above, which its passes use,
// are destroyed: globals go in the reverse order of their definition.
struct thread_stopper {
    ~thread_stopper() { stop_updating_thread(); }
} stop_at_exit;

} // namespace

} // namespace audio
