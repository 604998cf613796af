# The desktop's locale is the device language on a first launch, read as the C library reads
# it (LC_ALL, LC_MESSAGES, LANG): Portuguese stores PT_BR (5), and a Korean device stores KOR (1)
# (its texts are the English ones); a C locale stores ENG (2). A stored language wins later.
if(TARGET pileplate)
  foreach(case "pt_BR.UTF-8;;5" "en_US.UTF-8;pt_BR.UTF-8;5" "pt_BR.UTF-8;ko_KR.UTF-8;1" "C.UTF-8;;2")
    list(GET case 0 _lang)
    list(GET case 1 _messages)
    list(GET case 2 _stored)
    string(MAKE_C_IDENTIFIER "${_lang}_${_messages}" _id)
    set(_data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/language-${_id}")
    add_test(NAME e2e.device_language_${_id}
      COMMAND env -u LC_ALL -u LC_MESSAGES LANG=${_lang} LC_MESSAGES=${_messages}
        sh -c "rm -rf \"$1\" && \"$0\" --headless --fixed-dt 0.0166667 --data-dir \"$1\" --script \"$2\" >/dev/null && grep -E '\"Language\": *[0-9]+' \"$1/prefs.json\""
        $<TARGET_FILE:pileplate> ${_data} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt)
    set_tests_properties(e2e.device_language_${_id} PROPERTIES TIMEOUT 120
      PASS_REGULAR_EXPRESSION "\"Language\": ${_stored}[^0-9]")
  endforeach()
endif()
