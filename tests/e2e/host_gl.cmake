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
