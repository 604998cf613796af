# The GL backend's pixel checks once more on a real X server: Xvfb with Mesa's software GL.
# There the checks must run (PILEPLATE_REQUIRE_GL turns "no GL" into a failure, not a skip).
# Without xvfb-run the entry is left out; the same checks still run in engine_render_tests
# wherever SDL finds a display (or its offscreen driver), and skip where it finds none.
find_program(PILEPLATE_XVFB_RUN xvfb-run)
if(PILEPLATE_XVFB_RUN AND TARGET engine_render_tests)
  add_test(NAME engine_render_gl_xvfb
           COMMAND ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                   $<TARGET_FILE:engine_render_tests> --gtest_filter=GlScene.*:GlWindow.*)
  set_tests_properties(engine_render_gl_xvfb PROPERTIES
    TIMEOUT 300
    # LeakSanitizer's tracer crashes on Mesa's X11 driver threads at exit under ctest; the
    # leak check of these same tests runs in engine_render_tests on SDL's offscreen driver.
    ENVIRONMENT "SDL_VIDEODRIVER=x11;PILEPLATE_REQUIRE_GL=1;ASAN_OPTIONS=detect_leaks=0")
endif()
