// Compiled by the layering test with the include roots of a target that links
// the model but not its XML form: the model's header is found, the XML form's
// must not be.

#include "emissions/records/new_resources.h"
#include "emissions/xml/xml_archive.h"
