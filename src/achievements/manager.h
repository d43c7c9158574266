#ifndef VRDN_ACHIEVEMENTS_MANAGER_H
#define VRDN_ACHIEVEMENTS_MANAGER_H

#include "achievements/distributor.h"
#include "achievements/progress_file.h"

#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace achievements {

class ManagerWaitable;

// The store of the player's achievements. Scripts register each by name,
// trigger it when earned and ask whether it is unlocked; the store announces
// each earned achievement once per frame to the scripts that listen and
// keeps the progress in its file, read at construction and rewritten after
// every announcement (never at destruction: names still queued are lost).
// An achievement is unlocked once its progress reaches 1, that is once it
// has been announced or the file said so when it was registered.
class Manager {
public:
    explicit Manager(boost::filesystem::path file);
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Registers the name with the progress the file gave it (0 when none);
    // a name registered before stays as it is. A name holding a line break
    // is refused (it would break the file's lines), and so is one that would
    // make the file longer than its reader takes (os::text_file_limit): the
    // next start would read none of it.
    void register_achievement(const std::string& name);
    // Queues a registered, locked achievement for announcement (again when
    // it is queued already); any other name is only logged.
    void trigger_achievement(const std::string& name);
    // False for a name not registered, whatever the file says.
    bool is_unlocked(const std::string& name) const;
    // The per-frame step: while some announcer listens, announces the first
    // queued name, unlocks it and saves the file.
    void update();

    // A new announcer on this store, for the caller to own.
    std::unique_ptr<ManagerWaitable> get_waitable();
    sigc::connection connect(Coro::Waitable& announcer);

    // Rewrites the file with every registered achievement.
    void save() const;

private:
    static constexpr std::uint32_t goal = 1;

    Distributor distributor;
    progress_map registered;
    // The file's progress, as read at construction.
    progress_map loaded;
    // The bytes of the file that save() writes.
    std::size_t file_size = 0;
    std::deque<std::string> queue;
    boost::filesystem::path file;
};

} // namespace achievements

#endif
