# The desktop host's pixel checks on a real X server: Xvfb with Mesa's software GL, where they
# must run (PILEPLATE_REQUIRE_GL). LeakSanitizer's tracer crashes on Mesa's X11 threads, so this
# entry leaves leak checks to engine_host_tests' own run (SDL's offscreen driver).
find_program(PILEPLATE_XVFB_RUN xvfb-run)
if(PILEPLATE_XVFB_RUN AND TARGET engine_host_tests)
  add_test(NAME engine_host_gl_xvfb
           COMMAND ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
                   $<TARGET_FILE:engine_host_tests> --gtest_filter=GlHost.*)
  set_tests_properties(engine_host_gl_xvfb PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=x11;PILEPLATE_REQUIRE_GL=1;ASAN_OPTIONS=detect_leaks=0")
endif()

# The game program's window host: under Xvfb it plays a few frames and writes the screenshot;
# with no display at all it exits with 1 and says how to play headless.
if(TARGET pileplate)
  set(_desk "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/window")
  if(PILEPLATE_XVFB_RUN)
    add_test(NAME e2e.window_screenshot
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
        sh -c "rm -rf '${_desk}' && mkdir -p '${_desk}' && \"$0\" --data-dir '${_desk}/data' --frames 5 --screenshot '${_desk}/shot.png' && test -s '${_desk}/shot.png'"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.window_screenshot PROPERTIES TIMEOUT 300)
  endif()
  add_test(NAME e2e.no_display_says_how
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
      sh -c "\"$0\" --data-dir '${_desk}-none' --frames 1 2>&1; echo exit=$?" $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.no_display_says_how PROPERTIES TIMEOUT 120
    PASS_REGULAR_EXPRESSION "pileplate --headless --script FILE.*exit=1")
endif()

# The screens a player meets from the first launch to the first clear, played in the window
# under Xvfb, at a phone's two common sizes; every screenshot must be written.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  foreach(size 540x960 1080x2400)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/screens-${size}")
    add_test(NAME e2e.screenshots_${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 ${size}x24"
        sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size ${size} --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/screenshots.txt' && for f in title_terms lobby stage_start three_parts clear_popup part_held; do test -s shot_$f.png || exit 1; done"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.screenshots_${size} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
