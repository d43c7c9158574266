#ifndef VRDN_ACHIEVEMENTS_DISTRIBUTOR_H
#define VRDN_ACHIEVEMENTS_DISTRIBUTOR_H

#include "coro/wait_on.h"

#include <sigc++/sigc++.h>

#include <string>

namespace achievements {

// Carries each announcement to the announcers listening at that moment.
class Distributor {
public:
    // The announcer emits every name announced while the connection lasts.
    sigc::connection connect(Coro::Waitable& announcer);
    // True while no announcer listens.
    bool blocked() const;
    // Every listening announcer emits the name, in the order they connected;
    // then none listens any more.
    void achieved(const std::string& name);

private:
    sigc::signal<void, std::string> announcement;
};

} // namespace achievements

#endif
