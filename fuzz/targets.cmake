# Every fuzz target, one line each (see cmake/VrdnFuzz.cmake).

# settings.cfg as the shell reads it at start-up and on settings.load().
vrdn_fuzz_target(settings LIBRARIES vrdn_shell)
# The program's command line.
vrdn_fuzz_target(command_line LIBRARIES vrdn_shell)
# A ".cur" file as the cursor setter reads it.
vrdn_fuzz_target(cursor LIBRARIES vrdn_os SEEDS share/vrdn/cursors)
# The video-mode value of ogre.cfg.
vrdn_fuzz_target(video_mode LIBRARIES vrdn_os)
# The XML form of a game, read into a new game.
vrdn_fuzz_target(xml_history LIBRARIES vrdn_emissions_xml)
# A saved game (unscrambling, gzip, the header record and the game) as
# load_history and list_saves read it.
vrdn_fuzz_target(save LIBRARIES vrdn_savefile vrdn_fuzz_demo)
# A scene file as start-up reads the globe scene, on a headless scene manager.
vrdn_fuzz_target(scene LIBRARIES vrdn_scene vrdn_fuzz_headless SEEDS share/vrdn/ogre/common/100_globe/globe)
# achievements.cfg as the achievements store reads it at start-up.
vrdn_fuzz_target(achievements LIBRARIES vrdn_achievements)
# A precompiled chunk as the module search loads one from modules.zip, then
# run; seeded with the package's own scripts precompiled (make_seeds.cpp).
vrdn_fuzz_target(chunk LIBRARIES vrdn_lua vrdn_fuzz_test_headers)
# modules.zip as the module search reads an entry of it (its directory, the
# entry's bytes inflated and checked), before the chunk above is loaded.
vrdn_fuzz_target(modules_zip LIBRARIES vrdn_os)
