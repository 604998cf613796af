# The lobby's mission widget through the game program, headless, on a copy of the content whose
# mission M04 (a new player's first, 12 matches) needs 2, so that two cleared stages (2 matches
# each) go past it. The stored count meets the mission at the lobby entry: the mission is paid
# (120 gold), its 2 matches subtracted, the next mission drawn, and the widget shows the rest.
if(TARGET pileplate)
  set(_missions "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/missions")
  set(_missions_scripts "${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts")
  # pileplate_missions_e2e(NAME SCRIPT REGEX): a fresh data folder and content copy.
  function(pileplate_missions_e2e name script regex)
    set(dir "${_missions}/${name}")
    set(table "${dir}/content/json/Mission.json")
    add_test(NAME e2e.${name}
      COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cp -r '${PILEPLATE_CONTENT_DIR}' '${dir}/content' && sed -i 's/\"RequireMatchCount\": 12,/\"RequireMatchCount\": 2,/' '${table}' && grep -q '\"RequireMatchCount\": 2,' '${table}' && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${dir}/data' --content '${dir}/content' --script '${_missions_scripts}/${script}' && echo missions-run-ok"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "${regex}.*missions-run-ok")
  endfunction()
  # Paid once (the next mission another), or twice when the draw gives the same mission again.
  set(_next "\"id\":\"M(0[1-35-9]|10)\",\"require\":[0-9]+},\"profile\":")
  set(_paid "\"mission\":{\"count\":(2,${_next}{\"gold\":144,\"hearts\":5,\"matches\":2|0,${_next}{\"gold\":264,\"hearts\":5,\"matches\":0),")

  # Stages played on with Next: the lobby reached after the second clear.
  pileplate_missions_e2e(missions_through_next missions_through_next.txt "${_paid}")

  # The same two clears, and the game closed on the clear popup; the next launch's lobby.
  pileplate_missions_e2e(missions_two_stages missions_two_stages.txt "\"profile\":{\"gold\":24,\"hearts\":5,\"matches\":4,")
  add_test(NAME e2e.missions_after_relaunch
    COMMAND sh -c "\"$0\" --headless --fixed-dt 0.0166667 --data-dir '${_missions}/missions_two_stages/data' --content '${_missions}/missions_two_stages/content' --script '${_missions_scripts}/missions_relaunch.txt' && echo missions-run-ok"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.missions_after_relaunch PROPERTIES DEPENDS e2e.missions_two_stages TIMEOUT 300
    PASS_REGULAR_EXPRESSION "${_paid}.*missions-run-ok")
endif()
