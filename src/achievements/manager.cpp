/*
 * Keeps the registered achievements with their progress, queues triggered names and, at most one
 * per update, unlocks the first queued name, hands it to the distributor and rewrites the file.
 * The file is read once, into loaded. Registration copies an entry from loaded into registered,
 * and only registered is used by queries, updates and saves. file_size adds up the line sizes of
 * the registered entries, so that a save stays within os::text_file_limit.
 */
#include "achievements/manager.h"

#include "achievements/manager_waitable.h"
#include "core/logging.h"
#include "os/read_file.h"

#include <utility>

namespace achievements {

// loaded is declared before file, so load_progress reads the parameter before it is moved into the
// member.
Manager::Manager(boost::filesystem::path file)
    : loaded(load_progress(file)), file(std::move(file))
{
}

void Manager::register_achievement(const std::string& name)
{
    if (name.find_first_of("\r\n") != std::string::npos) {
        VRDN_WARNING << "Achievement name with a line break refused: " << logging::excerpt(name);
        return;
    }
    if (registered.count(name))
        return;
    const auto found = loaded.find(name);
    const std::uint32_t progress = found == loaded.end() ? 0 : found->second;
    // Unlocking turns a progress of 0 into 1: the line keeps its size.
    const std::size_t line = line_size(name, progress);
    // file_size only grows while a line fits, so it never passes the limit and the subtraction
    // cannot wrap; e.g. a limit of 100 and a file_size of 90 accept "abc" at progress 0, a line of
    // 3+1+2 = 6 bytes.
    if (line > os::text_file_limit - file_size) {
        VRDN_WARNING << "Achievement name past the size limit of the file refused: " << logging::excerpt(name);
        return;
    }
    registered.emplace(name, progress);
    file_size += line;
}

void Manager::trigger_achievement(const std::string& name)
{
    VRDN_WARNING << "Achievement triggered C++ ::: " << logging::excerpt(name);
    const auto found = registered.find(name);
    // A locked name triggered twice before an update is queued twice, and the second update
    // announces it again.
    if (found == registered.end() || found->second >= goal)
        return;
    VRDN_WARNING << "Achievement pushed C++ ::: " << logging::excerpt(name);
    queue.push_back(name);
}

bool Manager::is_unlocked(const std::string& name) const
{
    const auto found = registered.find(name);
    return found != registered.end() && found->second >= goal;
}

void Manager::update()
{
    // With no listener the name stays first in the queue for a later frame.
    if (queue.empty() || distributor.blocked())
        return;
    const std::string name = queue.front();
    const auto found = registered.find(name);
    if (found != registered.end())
        found->second = goal;
    VRDN_WARNING << "Achievement popped C++ ::: " << logging::excerpt(name);
    // achieved disconnects every listener, so the next queued name waits until some announcer
    // waits again.
    distributor.achieved(name);
    queue.pop_front();
    save();
}

std::unique_ptr<ManagerWaitable> Manager::get_waitable()
{
    return std::make_unique<ManagerWaitable>(*this);
}

sigc::connection Manager::connect(Coro::Waitable& announcer)
{
    return distributor.connect(announcer);
}

void Manager::save() const
{
    save_progress(file, registered);
}

} // namespace achievements
