# The bar with settled parts, the helper buttons while a model is away and the reframed popups,
# played in the window under Xvfb at 540x960; every screenshot must be
# written and the run must end with exit status 0.
find_program(PILEPLATE_XVFB_RUN xvfb-run)
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  foreach(size 540x960)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/bar-screens-${size}")
    add_test(NAME e2e.bar_and_popups_screenshots_${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 ${size}x24"
        sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size ${size} --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/bar_and_popups_screenshots.txt' && for f in terms_links lobby_stage_label settings_frame bar_three_settled timer_in_flight pause_frame giveup_frame fail_after_giveup shop_frame heart_shop_frame; do test -s shot_$f.png || exit 1; done"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.bar_and_popups_screenshots_${size} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
