# A headless run prints only the game's own lines, a screenshot taken with no display at all
# included: SDL then goes straight to its offscreen driver, so no display library's complaint
# (Wayland's "XDG_RUNTIME_DIR is invalid or not set") reaches the terminal. Every line of the
# run's output must be one of the game's ("pileplate: ...", "screenshot: ...", "[info] ...").
if(TARGET pileplate)
  set(_data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/headless_quiet")
  add_test(NAME e2e.headless_prints_only_its_own_lines
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR
      sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && \"$0\" --headless --fixed-dt 0.0166667 --data-dir \"$1/data\" --frames 30 --screenshot \"$1/shot.png\" >\"$1/out.txt\" 2>&1; s=$?; cat \"$1/out.txt\"; test $s -eq 0 -o $s -eq 4 || exit 1; ! grep -v -E '^(pileplate: |screenshot: |\\[info\\] )' \"$1/out.txt\""
      $<TARGET_FILE:pileplate> ${_data})
  set_tests_properties(e2e.headless_prints_only_its_own_lines PROPERTIES TIMEOUT 120)
endif()
