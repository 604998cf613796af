# A start-up that fails says so, and no file or option brings the game down: headless runs on
# hostile content folders, preferences and command lines, each with the status and message
# it must end with.
# pileplate_e2e_status(NAME SETUP ARGS EXPECT): runs the shell SETUP (with $D the run's own
# folder), then the game with ARGS under a time limit of 120 s (a run that hangs ends with
# exit=124); the output and "exit=STATUS" must match EXPECT.
function(pileplate_e2e_status name setup args expect)
  set(D "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/readers-${name}")
  add_test(NAME e2e.readers.${name}
    COMMAND sh -c "D='${D}'; rm -rf \"$D\" && mkdir -p \"$D\" && ${setup} && timeout -k 5 120 \"$0\" --headless --fixed-dt 0.0166667 --data-dir \"$D/data\" ${args} 2>&1; echo exit=$?"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.readers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expect}" TIMEOUT 300)
endfunction()

if(TARGET pileplate)
  set(_wait "${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/wait_dump.txt")
  set(_copy "cp -r '${PILEPLATE_CONTENT_DIR}' \"$D/content\"")
  pileplate_e2e_status(no_content_folder "true" "--content \"$D/none\" --script '${_wait}'"
    "the game could not start: no content folder at [^\n]*readers-no_content_folder/none\n.*exit=5")
  pileplate_e2e_status(empty_content_folder "mkdir -p \"$D/content\"" "--content \"$D/content\" --script '${_wait}'"
    "the game could not start: [^\n]*content/scenes/Title.json: the start scene is missing[^\n]*\n.*exit=5")
  pileplate_e2e_status(broken_table "${_copy} && printf '[{\"Id\": 1e400}]' > \"$D/content/json/Item.json\""
    "--content \"$D/content\" --script '${_wait}'"
    "the game could not start: content tables did not load: json/Item.json: the document is not JSON: number overflow parsing '1e400' \\(line 1, column 13, at /0/Id\\).*exit=5")
  pileplate_e2e_status(deep_table "${_copy} && head -c 100000 /dev/zero | tr '\\0' '[' > \"$D/content/json/Mission.json\""
    "--content \"$D/content\" --script '${_wait}'"
    "the game could not start: content tables did not load: json/Mission.json: the document is not JSON: nesting deeper than 128 levels \\(line 1, column 129.*exit=5")
  pileplate_e2e_status(deep_template "${_copy} && head -c 100000 /dev/zero | tr '\\0' '[' > \"$D/content/UI/UI_Shop_Popup.json\""
    "--content \"$D/content\" --script '${_wait}'"
    "UI/UI_Shop_Popup.json: (/0)+: malformed JSON at line 1, column 129: nesting deeper than 128 levels.*exit=5")
  pileplate_e2e_status(broken_start_scene "${_copy} && printf '{\\n  \"name\": \"Title\",\\n  \"objects\": [1e400]}' > \"$D/content/scenes/Title.json\""
    "--content \"$D/content\" --script '${_wait}'"
    "the game could not start: scenes/Title.json: /objects/0: malformed JSON at line 3, column 19: number overflow parsing '1e400'.*exit=5")
  # Preferences nested a hundred thousand deep: a warning, the defaults, and the first launch
  # goes on to the terms popup as on a fresh data folder.
  pileplate_e2e_status(deep_preferences "mkdir -p \"$D/data\" && head -c 100000 /dev/zero | tr '\\0' '[' > \"$D/data/prefs.json\""
    "--script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt'"
    "preferences: [^\n]*prefs.json: malformed JSON at line 1, column 129: nesting deeper than 128 levels; using the defaults.*UI_TermsOfService_Popup.*exit=0")
  pileplate_e2e_status(preferences_pipe "mkdir -p \"$D/data\" && mkfifo \"$D/data/prefs.json\""
    "--script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt'"
    "prefs.json is not a regular file.*UI_TermsOfService_Popup.*exit=0")
  pileplate_e2e_status(option_nan "true" "--frames nan" "pileplate: --frames: 'nan' is not a whole number from 0 to 1000000000.*exit=2")
  pileplate_e2e_status(script_folder "true" "--script \"$D\"" "--script: '[^']*' is a folder, not a script file.*exit=2")

  # In the window, the reason stands where the title would be; the run still ends with 5.
  find_program(PILEPLATE_XVFB_RUN xvfb-run)
  if(PILEPLATE_XVFB_RUN)
    set(_win "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/readers-window")
    add_test(NAME e2e.readers.window_shows_the_failure
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
        sh -c "rm -rf '${_win}' && mkdir -p '${_win}' && \"$0\" --data-dir '${_win}/data' --content '${_win}/none' --frames 10 --screenshot '${_win}/failure.png' 2>&1; echo exit=$?; test -s '${_win}/failure.png' && echo shot=written"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.readers.window_shows_the_failure PROPERTIES TIMEOUT 300
      PASS_REGULAR_EXPRESSION "the game could not start: no content folder at [^\n]*readers-window/none\n.*exit=5\nshot=written")
  endif()
endif()

# The command-line reader is the program's own source; its test program compiles it too.
if(TARGET game_app_tests)
  target_sources(game_app_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/Options.cpp)
endif()
