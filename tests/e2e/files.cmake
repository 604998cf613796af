# Every file the game writes in its data folder, with a pipe, a folder or a link to an endless
# device in its place: the game never waits on it, never writes through it, logs why, and plays
# on to the terms popup of a first launch.
# pileplate_e2e_written(NAME FILE KIND REASON LEFT [SAVE_FIRST]): makes the data folder, puts
# KIND ("pipe", "folder" or "link" to /dev/zero) at FILE, and runs the first launch under a time
# limit. Its log, then "exit=STATUS", "terms=shown" when the dump shows the terms popup and
# "left=pipe|folder|link|file|none" for what stands at FILE afterwards must match
# "REASON ... exit=0 terms=shown left=LEFT". With SAVE_FIRST a first run leaves a profile behind
# before KIND is put in place (for the files written after a profile is read).
if(TARGET pileplate)
  set(_first "${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt")
  function(pileplate_e2e_written name file kind reason left)
    set(D "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/written-${name}")
    set(run "timeout 60 \"$0\" --headless --fixed-dt 0.0166667 --data-dir \"$D/data\"")
    if(kind STREQUAL "pipe")
      set(make "mkfifo \"$D/data/${file}\"")
    elseif(kind STREQUAL "folder")
      set(make "mkdir -p \"$D/data/${file}/inside\"")
    else()
      set(make "ln -s /dev/zero \"$D/data/${file}\"")
    endif()
    set(prep "mkdir -p \"$D/data\"")
    if(ARGN)
      set(prep "${run} --frames 120 >/dev/null 2>&1 && test -f \"$D/data/UserData.usav\"")
    endif()
    add_test(NAME e2e.written.${name}
      COMMAND sh -c "D='${D}'; F=\"$D/data/${file}\"; rm -rf \"$D\" && mkdir -p \"$D\" && ${prep} && ${make} || exit 9; ${run} --script '${_first}' >\"$D/out\" 2>\"$D/err\"; rc=$?; cat \"$D/err\"; echo exit=$rc; grep -q UI_TermsOfService_Popup \"$D/out\" && echo terms=shown; if [ -L \"$F\" ]; then echo left=link; elif [ -p \"$F\" ]; then echo left=pipe; elif [ -d \"$F\" ]; then echo left=folder; elif [ -f \"$F\" ]; then echo left=file; else echo left=none; fi"
        $<TARGET_FILE:pileplate>)
    set_tests_properties(e2e.written.${name} PROPERTIES TIMEOUT 120
      PASS_REGULAR_EXPRESSION "${reason}.*\nexit=0\nterms=shown\nleft=${left}\n")
  endfunction()

  # The local analytics file, appended to from the first step of the start-up.
  set(_not_regular "is not a regular file \\(it is")
  pileplate_e2e_written(analytics_pipe analytics.jsonl pipe
    "analytics: events are not written \\([^\n]*/analytics.jsonl ${_not_regular} a pipe\\); it is left as it is\\)" pipe)
  pileplate_e2e_written(analytics_folder analytics.jsonl folder
    "analytics: events are not written \\([^\n]*/analytics.jsonl ${_not_regular} a folder\\); it is left as it is\\)" folder)
  pileplate_e2e_written(analytics_link analytics.jsonl link
    "analytics: events are not written \\([^\n]*/analytics.jsonl ${_not_regular} a device\\); it is left as it is\\)" link)

  # The temporary files of the atomic writes: a pipe or a link is replaced, a folder refuses
  # the write (and the game plays on, the next change trying again).
  set(_replaced "not a regular file; it is replaced by the temporary file of this write")
  set(_folder "it is a folder, not a regular file; not written")
  foreach(tmp IN ITEMS prefs.json UserData.usav local_user_id UserData_DEV_SaveData.json)
    string(REGEX REPLACE "[^A-Za-z]" "_" _n "${tmp}")
    pileplate_e2e_written(${_n}_tmp_pipe ${tmp}.tmp pipe "[^\n]*/${tmp}.tmp was a pipe, ${_replaced}" none)
    pileplate_e2e_written(${_n}_tmp_link ${tmp}.tmp link "[^\n]*/${tmp}.tmp was a link, ${_replaced}" none)
  endforeach()
  pileplate_e2e_written(prefs_tmp_folder prefs.json.tmp folder
    "preferences: not saved to [^\n]*/prefs.json \\(cannot create [^\n]*/prefs.json.tmp: ${_folder}\\); the next change tries again" folder)
  pileplate_e2e_written(save_tmp_folder UserData.usav.tmp folder
    "profile: not saved to [^\n]*/UserData.usav \\(cannot create [^\n]*/UserData.usav.tmp: ${_folder}\\); the next change tries again" folder)
  pileplate_e2e_written(user_id_tmp_folder local_user_id.tmp folder
    "account: the installation id [^\n]*/local_user_id is not saved \\(cannot create [^\n]*/local_user_id.tmp: ${_folder}\\)" folder)
  pileplate_e2e_written(dev_copy_tmp_folder UserData_DEV_SaveData.json.tmp folder
    "profile: the development copy [^\n]*/UserData_DEV_SaveData.json is not written \\(cannot create [^\n]*: ${_folder}\\)" folder)

  # The files themselves: what cannot be read is left as it is (pipes in place of the
  # preferences and the save have their own runs in readers.cmake and saves.cmake).
  set(_kept "is not a regular file\\); it is left as it is")
  pileplate_e2e_written(prefs_folder prefs.json folder "preferences: cannot read [^\n]*/prefs.json \\([^\n]*/prefs.json ${_kept}" folder)
  pileplate_e2e_written(prefs_link prefs.json link "preferences: cannot read [^\n]*/prefs.json \\([^\n]*/prefs.json ${_kept}" link)
  pileplate_e2e_written(save_folder UserData.usav folder "cannot read the save file [^\n]*/UserData.usav \\([^)]*is not a regular file\\)" folder)
  pileplate_e2e_written(save_link UserData.usav link "cannot read the save file [^\n]*/UserData.usav \\([^)]*is not a regular file\\)" link)
  foreach(kind IN ITEMS pipe folder link)
    pileplate_e2e_written(user_id_${kind} local_user_id ${kind}
      "account: cannot read the installation id [^\n]*/local_user_id \\([^\n]*/local_user_id ${_kept}, and this run signs in with a new id kept in memory only" ${kind})
    pileplate_e2e_written(dev_save_copy_${kind} UserData_DEV_SaveData.json ${kind}
      "profile: the development copy [^\n]*/UserData_DEV_SaveData.json is not written \\([^\n]*/UserData_DEV_SaveData.json ${_not_regular} [a-z ]+\\); it is left as it is\\)" ${kind})
  endforeach()
  # The development copy of a profile that was read: a second launch.
  pileplate_e2e_written(dev_load_copy_pipe UserData_DEV_LoadData.json pipe
    "profile: the development copy [^\n]*/UserData_DEV_LoadData.json is not written \\([^\n]*/UserData_DEV_LoadData.json ${_not_regular} a pipe\\); it is left as it is\\)" pipe SAVE_FIRST)
endif()
