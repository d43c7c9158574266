#ifndef VRDN_SCENE_DETAIL_TINYXML_H
#define VRDN_SCENE_DETAIL_TINYXML_H

// TinyXML as Debian builds it: its header selects the standard-string mode
// that the library was compiled with, and the loader relies on that mode.
#include <tinyxml.h>

#ifndef TIXML_USE_STL
#error "TinyXML without its standard-string mode does not match Debian's library"
#endif

#endif
