# The platform services end to end: the game program headless on a virtual clock with the local
# stand-ins (consent form, advertisements, analytics, account), through the real input path.
# pileplate_services_e2e(NAME SCRIPT CONTENT REGEX): a fresh data folder; CONTENT "shipped" or
# "ads-from-stage-2" (a copy of the content whose between-stages advertisement unlocks at stage
# 2); the run must end with exit 0 and its output (the dumps, then analytics.jsonl) match REGEX.
if(TARGET pileplate)
  set(_svc "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/services")
  function(pileplate_services_e2e name script content regex)
    set(data "${_svc}/${name}")
    if(content STREQUAL "shipped")
      set(prep "rm -rf '${data}' && mkdir -p '${data}' && cp -r '${PILEPLATE_CONTENT_DIR}' '${data}/content'")
    else()
      set(prep "rm -rf '${data}' && mkdir -p '${data}' && cp -r '${PILEPLATE_CONTENT_DIR}' '${data}/content' && sed -i 's/\"AdUnlockStage\": 10/\"AdUnlockStage\": 2/' '${data}/content/settings/CustomRuntimeSettings.json'")
    endif()
    add_test(NAME e2e.${name}
      COMMAND sh -c "${prep} && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${data}/data' --content '${data}/content' --script '${script}' && cat '${data}/data/analytics.jsonl' && echo services-run-ok"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "${regex}.*services-run-ok")
  endfunction()
  set(_s ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)

  pileplate_services_e2e(services_first_launch ${_s}/services_first_launch.txt shipped
    "\"scene\":\"Title\",\"screens\":\\[{\"name\":\"UI_Title_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Consent_Popup\",\"state\":\"Enter\"}\\].*\"ad\":{\"banner\":true,\"view\":null}.*\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\].*\"name\":\"AgreeTermsOfService\"")
  # The second launch of that player shows neither the terms nor the consent form.
  add_test(NAME e2e.services_second_launch
    COMMAND sh -c "\"$0\" --headless --fixed-dt 0.0166667 --data-dir '${_svc}/services_first_launch/data' --content '${_svc}/services_first_launch/content' --script '${_s}/services_second_launch.txt' && echo services-run-ok"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.services_second_launch PROPERTIES DEPENDS e2e.services_first_launch TIMEOUT 300
    PASS_REGULAR_EXPRESSION "^{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"scene\":\"OutGame\",\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\][^\n]*}\nservices-run-ok")

  # A failed load is tried again after the break; the stage start shows the interstitial; the
  # network goes off while it runs, and the stage starts when it closes all the same.
  pileplate_services_e2e(services_interstitial ${_s}/services_interstitial.txt ads-from-stage-2
    "\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":1,\"state\":\"Playing\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":\"Stage_Move\"},[^\n]*\"game\":{[^\n]*\"stage\":1,\"state\":\"Success\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":2,\"state\":\"Playing\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":2,\"state\":\"Playing\".*\"adName\":\"Reward_AddHeart\",\"adAction\":\"loaded\".*\"adName\":\"Stage_Move\",\"adAction\":\"loaded\".*\"adName\":\"Stage_Move\",\"adAction\":\"closed\"")
  # A skipped interstitial still starts the stage.
  pileplate_services_e2e(services_interstitial_skip ${_s}/services_interstitial_skip.txt ads-from-stage-2
    "\"view\":\"Stage_Move\"},[^\n]*\"game\":{[^\n]*\"stage\":1,\"state\":\"Success\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":2,\"state\":\"Playing\"")
  # Offline, the between-stages advertisement (loaded earlier) plays at the stage 10 start; when
  # it has closed the stage starts, the heart spent, without waiting for the network.
  pileplate_services_e2e(services_offline_interstitial ${_s}/services_offline_interstitial.txt shipped
    "{\"ad\":{\"banner\":false,\"view\":\"Stage_Move\"}[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":10,\"state\":\"Playing\"[^\n]*\"profile\":{\"gold\":0,\"hearts\":4,")
  # The back key while the continue's rewarded view plays belongs to the view: the offer under
  # it stays, the watched view grants the continue, and the stage never fails.
  pileplate_services_e2e(services_back_during_view ${_s}/services_back_during_view.txt shipped
    "{\"ad\":{\"banner\":false,\"view\":\"Reward_AddHeart\"},[^\n]*\"state\":\"Continue\"[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Continue_Popup\",\"state\":\"Enter\"}\\][^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"state\":\"Playing\"[^\n]*\"screens\":\\[{\"name\":\"UI_InGame_Window\",\"state\":\"Enter\"}\\]")
  set_tests_properties(e2e.services_back_during_view PROPERTIES FAIL_REGULAR_EXPRESSION "\"stageResult\":\"Fail\"")
  # analytics.jsonl after a first launch, a cleared and a failed stage.
  pileplate_services_e2e(services_analytics ${_s}/services_analytics.txt shipped
    "\"name\":\"AgreeTermsOfService\"}\n.*\"name\":\"AdState\",\"params\":{\"adName\":\"[A-Za-z_]+\",\"adAction\":\"loaded\",\"errorCode\":null}}\n.*\"name\":\"StageStart\",\"params\":{\"stageNum\":1,\"playCount\":1}}.*\"name\":\"StageResult\",\"params\":{\"stageNum\":1,\"stageResult\":\"Success\",\"playTime\":[0-9.]+,\"remainTime\":[0-9.]+,\"useTimer\":0,\"useDishcover\":0,\"useFlipper\":0,\"maxPhase\":1,\"lastPhase\":1,\"remainConditionCount\":0}}.*\"name\":\"StageStart\",\"params\":{\"stageNum\":2,\"playCount\":1}}.*\"stageResult\":\"Continue\".*\"name\":\"StageContinue\",\"params\":{\"nextStep\":\"failed\",\"payResource\":\"none\"}}\n.*\"name\":\"StageResult\",\"params\":{\"stageNum\":2,\"stageResult\":\"Fail\"")

  # The program links no test double.
  add_test(NAME app.links_no_test_double
    COMMAND sh -c "! nm -C \"$0\" | grep -E 'engine::(Fake[A-Za-z]*Service|CallRecorder|testing::TestWorld)' | head -5 | grep ." $<TARGET_FILE:pileplate>)
endif()

# The services' screens in the window under Xvfb: the consent form, the lobby banner and the
# advertisement over the game (its countdown, then its close button); every shot must be written.
find_program(PILEPLATE_XVFB_RUN xvfb-run)
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/services-screens")
  add_test(NAME e2e.services_screenshots
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
      ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
      sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && cp -r '${PILEPLATE_CONTENT_DIR}' content && sed -i 's/\"AdUnlockStage\": 10/\"AdUnlockStage\": 2/' content/settings/CustomRuntimeSettings.json && \"$0\" --fixed-dt 0.0166667 --data-dir data --content content --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/services_screenshots.txt' && for f in consent_form lobby_banner ad_view ad_close; do test -s shot_$f.png || exit 1; done"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.services_screenshots PROPERTIES TIMEOUT 300)

  # The back key over a full-screen advertisement in the window: ignored during the countdown,
  # then it closes the view (skipped) once the close button shows.
  set(_back "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/services-window-back")
  add_test(NAME e2e.services_window_back
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
      ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 540x960x24"
      sh -c "rm -rf '${_back}' && mkdir -p '${_back}' && cd '${_back}' && \"$0\" --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/services_window_back.txt' && test -s shot_ad_close.png && echo window-back-ok"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.services_window_back PROPERTIES TIMEOUT 300
    PASS_REGULAR_EXPRESSION "{\"ad\":{\"banner\":false,\"view\":\"Stage_Move\"}[^\n]*\"profile\":{\"gold\":0,\"hearts\":5,[^\n]*\n(screenshot[^\n]*\n)?{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"game\":{[^\n]*\"stage\":10,\"state\":\"Playing\".*window-back-ok")
endif()
