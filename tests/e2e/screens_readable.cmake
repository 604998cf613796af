# What a player reads on the counters, the goal card and the settings switches, played in the
# window under Xvfb at a phone's two common sizes: the lobby with 1,228 gold, the gold shop with
# 101,228, the settings popup with one option off, the goal card in play with its count and the
# goal card with its clear mark during the phase-change show. The run must exit 0, reach the
# phase change it photographs and write every screenshot.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  foreach(size 540x960 1080x2400)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/readable-screens-${size}")
    add_test(NAME e2e.readable_screenshots_${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 ${size}x24"
        sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size ${size} --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/screens_counters_goal_settings.txt' && for f in lobby_gold_1228 shop_gold_101228 settings_option_off goal_card_count goal_card_phase_change; do test -s shot_$f.png || exit 1; done && echo readable-screens-written"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.readable_screenshots_${size} PROPERTIES TIMEOUT 300
      PASS_REGULAR_EXPRESSION "\"phase\":2,.*\"gold\":101228.*readable-screens-written")
  endforeach()
endif()
