#ifndef VRDN_TESTS_SUPPORT_QUIET_ROOT_H
#define VRDN_TESTS_SUPPORT_QUIET_ROOT_H

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>

// A rendering-engine root with no plug-ins and a log that writes nowhere:
// enough for the animation manager and scene-graph logic; tests that need a
// window load a render system into it.
class QuietRoot {
public:
    QuietRoot() : root("", "", "") {}

    Ogre::Root& get() { return root; }

private:
    struct QuietLog {
        QuietLog() { logs.createLog("test.log", true, false, true); }
        Ogre::LogManager logs;
    } log;
    Ogre::Root root;
};

#endif
