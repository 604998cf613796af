# End-to-end runs of the game program, headless, on a virtual clock and a fresh data folder.
# pileplate_e2e(NAME SCRIPT [EXPECT regex...]): the run must exit 0 and print every regex.
# pileplate_e2e_again(NAME AFTER SCRIPT [EXPECT regex...]): the same on the data folder that
# the run AFTER left behind (a second launch of the same player).
# The runs print their exit status last: a run whose output matches but which ended in an
# error still fails (the pass expression alone would not look at the status).
function(pileplate_e2e name script)
  set(data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/${name}")
  add_test(NAME e2e.${name}
    COMMAND ${CMAKE_COMMAND} -E env
      sh -c "rm -rf '${data}' && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${data}' --script '${script}'; rc=$?; echo \"pileplate exit status $rc\"; exit $rc"
      $<TARGET_FILE:pileplate>)
  if(ARGN)
    set_tests_properties(e2e.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARGN}")
  endif()
  set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "pileplate exit status [1-9]")
endfunction()

pileplate_e2e(wait_and_dump ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/wait_dump.txt "\"scene\"")
pileplate_e2e(first_launch_shows_terms ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt
  "\"scene\":\"Title\",\"screens\":\\[{\"name\":\"UI_Title_Window\",\"state\":\"Enter\"},{\"name\":\"UI_TermsOfService_Popup\",\"state\":\"Enter\"}\\]")

function(pileplate_e2e_again name after script)
  set(data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/${after}")
  add_test(NAME e2e.${name}
    COMMAND sh -c "\"$0\" --headless --fixed-dt 0.0166667 --data-dir '${data}' --script '${script}'; rc=$?; echo \"pileplate exit status $rc\"; exit $rc"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.${name} PROPERTIES DEPENDS e2e.${after} PASS_REGULAR_EXPRESSION "${ARGN}" TIMEOUT 300
    FAIL_REGULAR_EXPRESSION "pileplate exit status [1-9]")
endfunction()

pileplate_e2e(agree_then_lobby ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/agree_then_lobby.txt
  "\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\]")
pileplate_e2e_again(relaunch_goes_to_lobby agree_then_lobby ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/relaunch_goes_to_lobby.txt
  "\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\]")

# A stage played the way a player plays it, through the pointer and the board's ray.
pileplate_e2e(clear_tutorial ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/clear_tutorial.txt
  "\"state\":\"Success\".*\"profile\":{\"gold\":10,\"hearts\":5,\"matches\":2,\"stage\":2,\"tries\":0}.*\"name\":\"UI_Clear_Popup\",\"state\":\"Enter\"")
pileplate_e2e_again(clear_stage_two clear_tutorial ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/clear_stage_two.txt
  "\"assembly\":\"A_Pancakes\",\"count\":2.*\"state\":\"Success\".*\"profile\":{\"gold\":24,\"hearts\":5,\"matches\":4,\"stage\":3,\"tries\":0}.*UI_Clear_Popup")
pileplate_e2e(time_runs_out ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/time_runs_out.txt
  "\"state\":\"Continue\",\"timer\":0.*\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"")
pileplate_e2e(bar_full ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/bar_full.txt
  "\"reserved\":\\[\\],\"slots\":\\[\"P_Butter\",\"P_Butter\",\"P_Butter\",\"P_Butter\",\"P_Butter\",\"P_Butter\",\"P_Butter\"\\],\"stage\":2,\"state\":\"Continue\".*UI_Continue_Popup")
pileplate_e2e(double_tap_play ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/double_tap_play.txt
  "\"hearts\":4,\"matches\":0,\"stage\":1,\"tries\":1")

# A headless run never loads SDL2 (nor what it pulls in): the window library is loaded only when
# a window or the audio output needs it, which keeps the headless start short. The loader's own
# trace lists every library the run maps, those loaded later included.
set(_data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/headless_loads_no_sdl")
add_test(NAME app.headless_loads_no_sdl
  COMMAND sh -c "rm -rf \"$1\" && LD_DEBUG=files \"$0\" --headless --fixed-dt 0.0166667 --data-dir \"$1\" --frames 60 >/dev/null 2>\"$1.trace\" && grep -q 'file=libsodium' \"$1.trace\" && ! grep 'file=libSDL2' \"$1.trace\""
    $<TARGET_FILE:pileplate> ${_data})
