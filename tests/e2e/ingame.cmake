# The in-game screen and the board's effects, played end to end through the real input path:
# a shake during play, a stage played through its phase changes, and the screenshots of the
# in-game screen and of the phase-change show.
#
# Stage 2 is a one-phase stage in the shipped table; these runs play the shipped content with
# stage 2 replaced (a content folder of links to the shipped one, with its own stage table).
function(pileplate_ingame_content name arr)
  set(root "${CMAKE_CURRENT_BINARY_DIR}/e2e-content/${name}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/json")
  file(GLOB entries LIST_DIRECTORIES true "${PILEPLATE_CONTENT_DIR}/*")
  foreach(e ${entries})
    get_filename_component(n "${e}" NAME)
    if(NOT n STREQUAL "json")
      file(CREATE_LINK "${e}" "${root}/${n}" SYMBOLIC)
    endif()
  endforeach()
  file(GLOB tables "${PILEPLATE_CONTENT_DIR}/json/*")
  foreach(t ${tables})
    get_filename_component(n "${t}" NAME)
    if(NOT n STREQUAL "StageInfo.json")
      file(CREATE_LINK "${t}" "${root}/json/${n}" SYMBOLIC)
    endif()
  endforeach()
  file(READ "${PILEPLATE_CONTENT_DIR}/json/StageInfo.json" stages)
  string(JSON stages SET "${stages}" 1 "Arr" "${arr}")
  string(JSON stages SET "${stages}" 1 "Time" "150")
  file(WRITE "${root}/json/StageInfo.json" "${stages}")
  set(PILEPLATE_INGAME_CONTENT_${name} "${root}" PARENT_SCOPE)
endfunction()

set(_pancakes [=[{"ConditionID": "A_Pancakes", "ConditionValue": 1, "PartIDs": ["P_Pancake", "P_Butter", "P_Berry", "P_Ham"], "PartValues": [4, 2, 2, 4]}]=])
set(_burger [=[{"ConditionID": "A_Burger", "ConditionValue": 1, "PartIDs": ["P_Bun", "P_Patty", "P_Cheese", "P_Lettuce", "P_Olive"], "PartValues": [2, 2, 2, 2, 4]}]=])
pileplate_ingame_content(three_phases "[${_pancakes}, ${_burger}, ${_pancakes}]")
pileplate_ingame_content(two_phases "[${_pancakes}, ${_burger}]")

# pileplate_ingame_e2e(NAME CONTENT SCRIPT regex): a headless run on that content folder.
function(pileplate_ingame_e2e name content script)
  set(data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/${name}")
  add_test(NAME e2e.${name}
    COMMAND sh -c "rm -rf '${data}' && exec \"$0\" --headless --fixed-dt 0.0166667 --content '${content}' --data-dir '${data}' --script '${script}'"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARGN}" TIMEOUT 300)
endfunction()

set(_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
# A shake stirs the resting pile of stage 2 and leaves the two parts seated in the bar still.
pileplate_e2e(ingame_shake ${_scripts}/ingame_shake.txt
  "\"moved\":{\"bar\":0,\"board\":0}.*\"moved\":{\"bar\":0,\"board\":[1-9][0-9]*}.*\"slots\":\\[\"P_Pancake\",\"P_Butter\",null")
# A three-phase stage: both phase changes play their show, the stage is cleared.
pileplate_ingame_e2e(ingame_three_phases ${PILEPLATE_INGAME_CONTENT_three_phases} ${_scripts}/ingame_three_phases.txt
  "\"phase\":1,.*\"state\":\"ChangePhase\".*\"phase\":2,.*\"state\":\"Playing\".*\"state\":\"ChangePhase\".*\"phase\":3,.*\"state\":\"Playing\".*\"maxPhase\":3.*\"state\":\"Success\".*UI_Clear_Popup")

# The in-game screen of a two-phase stage in play and its phase-change show with the trash,
# in the window under Xvfb; every screenshot must be written.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/ingame-screens")
  add_test(NAME e2e.ingame_screenshots
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
      ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
      sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size 540x960 --fixed-dt 0.0166667 --content '${PILEPLATE_INGAME_CONTENT_two_phases}' --data-dir data --script '${_scripts}/ingame_screenshots.txt' && for f in ingame_two_phases ingame_trash_open ingame_trash_sweep ingame_second_phase; do test -s shot_$f.png || exit 1; done"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.ingame_screenshots PROPERTIES TIMEOUT 300)
endif()
