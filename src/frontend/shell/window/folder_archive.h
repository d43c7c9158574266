#ifndef VRDN_FRONTEND_SHELL_WINDOW_FOLDER_ARCHIVE_H
#define VRDN_FRONTEND_SHELL_WINDOW_FOLDER_ARCHIVE_H

// The rendering engine's archive type `folder_type` (resource_plan.h): a
// folder location of the package data, indexed with its sub-folders as
// scan_folder lists them, so that a link back into the folders already
// scanned, a link loop or a FIFO stays out of the engine's index, and its
// files opened as os/read_file.h opens files from outside, never waiting.
// Names have folder parts ("ui/auto/clear.png"); hidden entries are left
// out, as the engine's own folder archives leave them out.

// Makes the type known to the engine's archive manager; needed before the
// first location of the type is added, harmless again.
void register_folder_archives();

#endif
