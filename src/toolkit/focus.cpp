// The keyboard focus: the newest text entry holds it.

#include "toolkit/manager.h"

#include "toolkit/text_entry.h"

namespace Toolkit {

void Manager::demand_focus(TextEntry* entry)
{
    if (entry == focused_entry)
        return;
    if (focused_entry)
        focused_entry->pressed.emit();
    focused_entry = entry;
}

} // namespace Toolkit
