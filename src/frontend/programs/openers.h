#ifndef VRDN_FRONTEND_PROGRAMS_OPENERS_H
#define VRDN_FRONTEND_PROGRAMS_OPENERS_H

#include "frontend/programs/script_rows.h"

// The openers of the rows of script_rows.def: each registers its module or
// system call on the scheduler over the objects its row needs. Those of
// SCRIPT_ROW rows are in openers.cpp, those of WINDOW_ROW rows in
// window_openers.cpp, which only the program with the window links.
namespace programs {

void open_wait_on(Coro::Sched& sched, const script_objects& objects);
void open_create_widget(Coro::Sched& sched, const script_objects& objects);
void open_create_gizmo(Coro::Sched& sched, const script_objects& objects);
void open_create_timer(Coro::Sched& sched, const script_objects& objects);
void open_get_achievement_manager_handle(Coro::Sched& sched, const script_objects& objects);
void open_create_device(Coro::Sched& sched, const script_objects& objects);
void open_emissions(Coro::Sched& sched, const script_objects& objects);
void open_devastation(Coro::Sched& sched, const script_objects& objects);
void open_overlays(Coro::Sched& sched, const script_objects& objects);
void open_sky(Coro::Sched& sched, const script_objects& objects);
void open_ogresettings(Coro::Sched& sched, const script_objects& objects);
void open_settings(Coro::Sched& sched, const script_objects& objects);
void open_audio(Coro::Sched& sched, const script_objects& objects);
void open_achievements(Coro::Sched& sched, const script_objects& objects);
void open_utils(Coro::Sched& sched, const script_objects& objects);
void open_interpolation(Coro::Sched& sched, const script_objects& objects);
void open_toolkit(Coro::Sched& sched, const script_objects& objects);
void open_movable(Coro::Sched& sched, const script_objects& objects);
void open_director(Coro::Sched& sched, const script_objects& objects);

} // namespace programs

#endif
