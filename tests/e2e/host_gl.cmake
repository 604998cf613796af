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
