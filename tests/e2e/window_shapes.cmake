# The game in windows of three shapes under Xvfb: a phone's 540x960, a tall 540x1170 and a
# landscape 960x540 (the game upright between black bars). Each shows the whole lobby, plays a
# stage through Play and collects one dish; the lobby and the stage shots must be written.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  foreach(size 540x960 540x1170 960x540)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/shape-${size}")
    add_test(NAME e2e.window_shape_${size}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
        ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 ${size}x24"
        sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && \"$0\" --size ${size} --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/window_shapes.txt' && for f in lobby stage; do test -s shot_shape_$f.png || exit 1; done && echo shape-shots-written"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.window_shape_${size} PROPERTIES TIMEOUT 300
      PASS_REGULAR_EXPRESSION "\"goal\":{\"assembly\":\"A_Burger\",\"count\":1,.*\"scene\":\"InGame\".*shape-shots-written")
  endforeach()
endif()

# A web-page button and the review button in the landscape window, with no opener on the
# game's PATH: the page's address shows in a notice, the review's "Thank you!" card after it; both
# close by themselves, and dump still lists the page and counts the review.
if(TARGET pileplate AND PILEPLATE_XVFB_RUN)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/pages-review-960x540")
  add_test(NAME e2e.window_pages_and_review_960x540
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
      ${PILEPLATE_XVFB_RUN} -a -s "-screen 0 960x540x24"
      sh -c "rm -rf '${_dir}' && mkdir -p '${_dir}' && cd '${_dir}' && PATH=/nonexistent \"$0\" --size 960x540 --fixed-dt 0.0166667 --data-dir data --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/window_pages_review.txt' && for f in page_address review_thanks cards_closed; do test -s shot_$f.png || exit 1; done && echo page-shots-written"
      $<TARGET_FILE:pileplate>)
  set_tests_properties(e2e.window_pages_and_review_960x540 PROPERTIES TIMEOUT 300
    PASS_REGULAR_EXPRESSION "\"reviews\":1,.*\"urls\":\\[\"https://pileplate.example.com/terms\"\\].*page-shots-written")
endif()
