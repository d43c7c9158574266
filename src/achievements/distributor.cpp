#include "achievements/distributor.h"

namespace achievements {

sigc::connection Distributor::connect(Coro::Waitable& announcer)
{
    // The announcer's signal tracks itself: a destroyed announcer leaves.
    return announcement.connect(announcer.signal.make_slot());
}

bool Distributor::blocked() const
{
    return announcement.empty();
}

void Distributor::achieved(const std::string& name)
{
    announcement.emit(name);
    announcement.clear();
}

} // namespace achievements
