# The stage popups and the helper items played through the real input path, headless, on the
# virtual clock (pileplate_e2e comes from headless.cmake). Each pattern is one regex over the
# run's dumps, in their order.
if(COMMAND pileplate_e2e AND TARGET pileplate)
  set(_s ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
  # The same, and the run must also end with exit status 0 (the regex alone would let a script
  # error pass once its dumps were printed).
  function(pileplate_e2e_exits_ok name script regex)
    set(data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/${name}")
    add_test(NAME e2e.${name}
      COMMAND sh -c "rm -rf '${data}' && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${data}' --script '${script}' && echo e2e-run-ok"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "${regex}.*e2e-run-ok")
  endfunction()
  # Time out with two parts on the bar, continue with gold: 1000 spent, a minute more, bar empty.
  pileplate_e2e(popups_continue_gold ${_s}/popups_continue_gold.txt
    "\"slots\":\\[\"P_Bun\",\"P_Patty\",null,null,null,null,null\\],\"stage\":1,\"state\":\"Continue\",\"timer\":0.*\"gold\":1000.*\"slots\":\\[null,null,null,null,null,null,null\\],\"stage\":1,\"state\":\"Playing\",\"timer\":58,\"timerRunning\":true},.*\"profile\":{\"gold\":0,.*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\]")
  # Continue by a rewarded advertisement: no gold needed; the view is up a while with the offer
  # still standing, and the continue comes once it closes watched.
  pileplate_e2e(popups_continue_ad ${_s}/popups_continue_ad.txt
    "\"state\":\"Continue\",\"timer\":0.*\"ad\":{\"banner\":false,\"view\":\"Reward_AddHeart\"}[^\n]*\"state\":\"Continue\",\"timer\":0,[^\n]*{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"}\\].*\"ad\":{\"banner\":false,\"view\":null}[^\n]*\"state\":\"Playing\",\"timer\":58,\"timerRunning\":true},.*\"profile\":{\"gold\":0,\"hearts\":4.*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\]")
  # The rewarded view skipped: no continue, the offer stays; declining it then fails the stage.
  pileplate_e2e(popups_continue_ad_skipped ${_s}/popups_continue_ad_skipped.txt
    "\"view\":\"Reward_AddHeart\"}[^\n]*\"state\":\"Continue\".*\"ad\":{\"banner\":false,\"view\":null}[^\n]*\"state\":\"Continue\",\"timer\":0,\"timerRunning\":false}[^\n]*\"profile\":{\"gold\":0,\"hearts\":4[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"}\\].*\"state\":\"Fail\".*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Fail_Popup\",\"state\":\"Enter\"}\\]")
  # Too little gold opens the gold shop over the offer; declining leads to the fail popup.
  pileplate_e2e(popups_decline ${_s}/popups_decline.txt
    "\"state\":\"Continue\".*{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"},{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}.*\"state\":\"Fail\".*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Fail_Popup\",\"state\":\"Enter\"}\\]")
  # The last heart spent: no retry on the fail popup, only home.
  pileplate_e2e(popups_last_heart ${_s}/popups_last_heart.txt
    "\"state\":\"Fail\".*\"hearts\":0,.*\"tries\":1}.*{\"name\":\"UI_Fail_Popup\",\"state\":\"Enter\"}\\].*\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\]")
  # Each helper item once with an owned item, once with 1000 gold.
  pileplate_e2e(popups_helpers ${_s}/popups_helpers.txt
    "\"inUse\":true,\"remain\":29,\"running\":true}.*\"timerRunning\":false.*\"helpers\":{\"dishcover\":5,\"flipper\":4,\"timer\":4}.*\"count\":1,.*\"helpers\":{\"dishcover\":4,\"flipper\":4,\"timer\":4}.*\"inUse\":true.*\"helpers\":{\"dishcover\":0,\"flipper\":0,\"timer\":0},[^\n]*\"profile\":{\"gold\":1000,\"hearts\":4.*\"count\":2,.*\"state\":\"Success\".*\"gold\":14,")
  # Neither an item nor the gold: the gold shop.
  pileplate_e2e(popups_helpers_shop ${_s}/popups_helpers_shop.txt
    "\"helpers\":{\"dishcover\":5,\"flipper\":5,\"timer\":0},[^\n]*\"profile\":{\"gold\":0,\"hearts\":4.*{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}")
  # The time runs out under the gold shop a helper button opened: the shop closes, the continue
  # offer is on top and its gold button opens the shop over it; the retry plays on the in-game
  # screen alone.
  pileplate_e2e_exits_ok(popups_timeout_shop ${_s}/popups_timeout_shop.txt
    "\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}\\].*\"state\":\"Continue\"[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"}\\].*{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"},{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}\\].*\"state\":\"Playing\",\"timer\":[0-9]+,\"timerRunning\":true}[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\]")
  # The tutorial cleared with dish covers, then Next: stage 2 is a normal stage with its clock
  # running and a pile to collect from.
  pileplate_e2e_exits_ok(popups_tutorial_dishcover ${_s}/popups_tutorial_dishcover.txt
    "\"stage\":1,\"state\":\"Success\".*\"stage\":2,\"state\":\"Playing\",\"timer\":[0-9]+,\"timerRunning\":true}.*\"slots\":\\[\"P_Pancake\"")
  # The last stage (after the between-stages advertisement, nothing charged while it shows)
  # cleared, then Next: the lobby.
  pileplate_e2e(popups_last_stage ${_s}/popups_last_stage.txt
    "\"ad\":{\"banner\":false,\"view\":\"Stage_Move\"}[^\n]*\"profile\":{\"gold\":0,\"hearts\":5,\"matches\":0,\"stage\":30,\"tries\":0}.*\"stage\":30,\"state\":\"Success\".*UI_Clear_Popup.*\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\]")

  # The pause flows need the in-game screen's pause button ("Button_Pause"); they join once
  # the shipped screen has it.
  file(READ ${CMAKE_SOURCE_DIR}/content/UI/UI_InGame_Window.json _ingame)
  string(FIND "${_ingame}" "\"Button_Pause\"" _has_pause)
  if(NOT _has_pause EQUAL -1)
    # Pause during play: the clock stands still (59 in both paused dumps), then runs on.
    pileplate_e2e(popups_pause_play ${_s}/popups_pause_play.txt
      "\"state\":\"Pause\",\"timer\":59,\"timerRunning\":false.*\"state\":\"Pause\",\"timer\":59,\"timerRunning\":false.*\"state\":\"Playing\",\"timer\":56,\"timerRunning\":true")
    # Pause during the phase-change show: the second phase is reached once, play resumes in it.
    pileplate_e2e(popups_pause_phase ${_s}/popups_pause_phase.txt
      "\"assembly\":\"A_Ramen\",\"count\":0,\"max\":3},\"maxPhase\":2,\"moved\":{[^}]*},\"phase\":2,.*\"state\":\"Pause\",\"timer\":84,\"timerRunning\":false.*\"phase\":2,.*\"state\":\"Playing\",\"timer\":81,\"timerRunning\":true")
    # Pause during the stage start (stage 30's pile settling over frames): the start ends under
    # the popup with a full, still clock.
    pileplate_e2e(popups_pause_start ${_s}/popups_pause_start.txt
      "\"stage\":30,\"state\":\"ChangePhase\",\"timer\":240,[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\].*\"state\":\"Pause\".*\"assembly\":\"A_Sandwich\".*\"stage\":30,\"state\":\"Pause\",\"timer\":240,\"timerRunning\":false.*\"stage\":30,\"state\":\"Playing\",\"timer\":238,\"timerRunning\":true")
    # Give up from the pause popup, then retry: one more heart spent.
    pileplate_e2e(popups_giveup_retry ${_s}/popups_giveup_retry.txt
      "\"state\":\"Pause\".*{\"name\":\"UI_GiveUP_Popup\",\"state\":\"Enter\"}\\].*\"state\":\"Fail\".*\"hearts\":4,.*\"UI_Fail_Popup\".*\"state\":\"Playing\".*\"hearts\":3,.*\"tries\":2")
    # A dish cover use given up with its attempt (pause, give up, retry within its flight): the
    # dish cover comes back, the retried stage has its own goal and both berries, and two dish
    # covers clear it.
    pileplate_e2e_exits_ok(popups_dishcover_retry ${_s}/popups_dishcover_retry.txt
      "\"goal\":{\"assembly\":\"A_Pancakes\",\"count\":0,\"max\":2}[^\n]*\"state\":\"Playing\"[^\n]*\"helpers\":{\"dishcover\":5,.*\"stage\":2,\"state\":\"Success\"[^\n]*\"helpers\":{\"dishcover\":3,")
    # Next after a clear, then the pause button before the next stage has started: nothing
    # opens, the cleared stage stays cleared, and the next stage starts and plays.
    pileplate_e2e_exits_ok(popups_next_then_pause ${_s}/popups_next_then_pause.txt
      "\"stage\":2,\"state\":\"Success\"[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\].*\"stage\":3,\"state\":\"Playing\",\"timer\":[0-9]+,\"timerRunning\":true}[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\]")
  endif()
endif()
