# The economy through the real input path: counters, shops, tiles, the settings popup's pages
# and review. The functions come from headless.cmake.
set(_shop ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
pileplate_e2e(shop_plus_opens_shops ${_shop}/shop_plus_opens_shops.txt
  "\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"},{\"name\":\"UI_HeartShop_Popup\",\"state\":\"Enter\"}\\].*\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"},{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}\\]")
pileplate_e2e(shop_buy_helper_pack ${_shop}/shop_buy_helper_pack.txt
  "\"count\":\"750\",\"name\":\"UIResources_Gold\".*\"at\":\"UI_Shop_Popup\",\"count\":\"750\",\"name\":\"UIResources_Gold\".*\"items\":{\"1\":5,\"1001\":6,\"1002\":6,\"1003\":6,\"2\":750}")
pileplate_e2e_again(shop_buy_helper_pack_relaunch shop_buy_helper_pack ${_shop}/shop_buy_helper_pack_relaunch.txt
  "\"count\":\"750\",\"name\":\"UIResources_Gold\".*\"items\":{\"1\":5,\"1001\":6,\"1002\":6,\"1003\":6,\"2\":750}")
pileplate_e2e(shop_gold_short ${_shop}/shop_gold_short.txt
  "\"items\":{\"1\":5,\"1001\":5,\"1002\":5,\"1003\":5,\"2\":0}.*\"screens\":\\[{\"name\":\"UI_Lobby_Window\",\"state\":\"Enter\"},{\"name\":\"UI_HeartShop_Popup\",\"state\":\"Enter\"},{\"name\":\"UI_Shop_Popup\",\"state\":\"Enter\"}\\]")
pileplate_e2e(shop_rewarded_heart ${_shop}/shop_rewarded_heart.txt
  "\"count\":\"6\",\"name\":\"UIResources_Heart\".*\"hearts\":6,")
pileplate_e2e(shop_remove_ads ${_shop}/shop_remove_ads.txt
  "\"3001\":1}.*\"tiles\":\\[\"UI_Shop_Popup/UIShopItem_107\",\"UI_Shop_Popup/UIShopItem_109\",\"UI_Shop_Popup/UIShopItem_108\",.*\"3001\":1}.*\"tiles\":\\[\"UI_Shop_Popup/UIShopItem_107\",\"UI_Shop_Popup/UIShopItem_109\",\"UI_Shop_Popup/UIShopItem_104\",")
pileplate_e2e(shop_heart_countdown ${_shop}/shop_heart_countdown.txt
  "\"at\":\"UI_Lobby_Window\",\"count\":\"3\",\"name\":\"UIResources_Heart\",\"timer\":\"29:[0-5][0-9]\".*\"at\":\"UI_Lobby_Window\",\"count\":\"5\",\"name\":\"UIResources_Heart\",\"timer\":\"full\"")
pileplate_e2e(shop_settings_pages ${_shop}/shop_settings_pages.txt
  "\"reviews\":1,.*\"urls\":\\[\"https://pileplate.example.com/terms\",\"https://pileplate.example.com/privacy\"\\]")

# The economy's screens in the window under Xvfb, at a phone's two common sizes.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  foreach(size 540x960 1080x2400)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/shop-screens-${size}")
    add_test(NAME e2e.shop_screenshots_${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 ${size}x24"
        sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size ${size} --fixed-dt 0.0166667 --data-dir data --script '${_shop}/shop_screenshots.txt' && for f in lobby_counters heart_shop gold_shop; do test -s shot_$f.png || exit 1; done"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.shop_screenshots_${size} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
