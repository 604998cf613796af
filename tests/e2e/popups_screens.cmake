# The stage popups and the helper items as a player sees them, played in the window under
# Xvfb (as host_gl.cmake's screenshot run); every screenshot must be written.
find_program(PILEPLATE_XVFB_RUN xvfb-run)
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/popup-screens")
  add_test(NAME e2e.popups_screenshots
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
      ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
      sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size 540x960 --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/popups_screenshots.txt' && for f in helper_dishcover helper_flipper continue_popup fail_popup; do test -s shot_$f.png || exit 1; done"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.popups_screenshots PROPERTIES TIMEOUT 300)
  # The pause popup needs the in-game screen's pause button.
  file(READ ${CMAKE_SOURCE_DIR}/content/UI/UI_InGame_Window.json _ingame)
  string(FIND "${_ingame}" "\"Button_Pause\"" _has_pause)
  if(NOT _has_pause EQUAL -1)
    set(_pdir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/popup-screens-pause")
    add_test(NAME e2e.popups_screenshot_pause
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
        sh -c "rm -rf '${_pdir}' && mkdir -p '${_pdir}' && cd '${_pdir}' && \"$0\" --size 540x960 --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/popups_screenshot_pause.txt' && test -s shot_pause_popup.png"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.popups_screenshot_pause PROPERTIES TIMEOUT 300)
  endif()
endif()
