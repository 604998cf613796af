# The shops with the local advertisement stand-in, through the real input path: the heart
# shop's rewarded heart (watched, skipped, after a failed load) and remove-ads from the gold shop.
# pileplate_shop_ads_e2e(NAME CONTENT REGEX [FAIL_REGEX]): runs scripts/NAME.txt headless on a
# fresh data folder; CONTENT "shipped", or "ads-from-stage-2" (a copy of the content whose
# between-stages advertisement unlocks at stage 2); the run must exit 0 and its dumps, then its
# analytics.jsonl, match REGEX (and never FAIL_REGEX).
if(TARGET pileplate)
  set(_shop_ads_data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/shop-ads")
  set(_shop_ads_scripts "${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts")
  function(pileplate_shop_ads_e2e name content regex)
    set(data "${_shop_ads_data}/${name}")
    set(prep "rm -rf '${data}' && mkdir -p '${data}'")
    set(content_arg "")
    if(content STREQUAL "ads-from-stage-2")
      set(settings "${data}/content/settings/CustomRuntimeSettings.json")
      string(APPEND prep " && cp -r '${PILEPLATE_CONTENT_DIR}' '${data}/content' && sed -i 's/\"AdUnlockStage\": 10/\"AdUnlockStage\": 2/' '${settings}' && grep -q '\"AdUnlockStage\": 2' '${settings}'")
      set(content_arg "--content '${data}/content'")
    endif()
    add_test(NAME e2e.${name}
      COMMAND sh -c "${prep} && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${data}/data' ${content_arg} --script '${_shop_ads_scripts}/${name}.txt' && cat '${data}/data/analytics.jsonl' && echo shop-ads-run-ok"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "${regex}.*shop-ads-run-ok")
    if(ARGN)
      set_tests_properties(e2e.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${ARGN}")
    endif()
  endfunction()

  # A rewarded heart: nothing while the view runs (a second tap adds no view), one heart once it
  # has closed by itself, and no second one later.
  pileplate_shop_ads_e2e(shop_ads_heart_once shipped
    "{\"ad\":{\"banner\":true,\"view\":\"Reward_AddHeart\"},[^\n]*\"hearts\":5,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"count\":\"6\",\"name\":\"UIResources_Heart\"[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":6,[^\n]*\n.*\"adName\":\"Reward_AddHeart\",\"adAction\":\"closed\""
    "\"adName\":\"Reward_AddHeart\",\"adAction\":\"closed\".*\"adName\":\"Reward_AddHeart\",\"adAction\":\"closed\"")
  # A view skipped before its end grants nothing; the next one, watched, grants its heart.
  pileplate_shop_ads_e2e(shop_ads_heart_skipped shipped
    "{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"count\":\"5\",\"name\":\"UIResources_Heart\"[^\n]*\"hearts\":5,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":6,[^\n]*\n")
  # The load after a watched view fails: 31 s later (the break is 30 s) it has been tried again
  # and the next view works.
  pileplate_shop_ads_e2e(shop_ads_load_retry shipped
    "{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":\"Reward_AddHeart\"},[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":7,[^\n]*\n")
  # The same failure seen from the tile: taps in the break show nothing and grant nothing (the
  # load did fail) and start no load; after the break the next tap's view works.
  pileplate_shop_ads_e2e(shop_ads_load_failed_tap shipped
    "{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":\"Reward_AddHeart\"},[^\n]*\"hearts\":6,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"hearts\":7,[^\n]*\n")
  # Offline from the first launch, eleven taps on the advertisement tile show nothing and use
  # nothing up: once the network is back the next tap's view works and pays its heart.
  pileplate_shop_ads_e2e(shop_ads_offline_taps shipped
    "{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"hearts\":5,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":\"Reward_AddHeart\"},[^\n]*\"hearts\":5,[^\n]*\n{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"count\":\"6\",\"name\":\"UIResources_Heart\"[^\n]*\"hearts\":6,")
  # Remove ads bought: the banner goes at once and at the next lobby entry, and the stage 2
  # start that shows the interstitial to other players starts the stage at once.
  pileplate_shop_ads_e2e(shop_ads_remove_ads ads-from-stage-2
    "{\"ad\":{\"banner\":true,\"view\":null},[^\n]*\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\][^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"3001\":1[^\n]*\"name\":\"UI_Shop_Popup\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},[^\n]*\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"}\\][^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},\"counters\":[^\n]*\"game\":{[^\n]*\"stage\":2,\"state\":\"Playing\"[^\n]*\n{\"ad\":{\"banner\":false,\"view\":null},\"counters\":[^\n]*\"game\":{[^\n]*\"stage\":2,\"state\":\"Playing\""
    "\"view\":\"Stage_Move\"|\"adName\":\"Stage_Move\",\"adAction\":\"closed\"")
endif()
