# Bad files and bad numbers end a run at once with the status and reason they must: damaged
# scenes, stage templates, animators, sound definitions and tables fail the start (exit 5,
# with the document and JSON path) before the lobby; a script file that cannot be read, or a
# step outside --fixed-dt's range, is a bad command line (exit 2); a wait that could never end
# refuses the script at its line (exit 3). Every run is under the time limit of
# pileplate_e2e_status (readers.cmake).
if(TARGET pileplate)
  set(_lobby "${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/agree_then_lobby.txt")
  set(_copy "cp -r '${PILEPLATE_CONTENT_DIR}' \"$D/content\"")
  set(_c "\"$D/content\"")
  set(_failed "pileplate: the game could not start: ")

  # pileplate_e2e_damaged(NAME DAMAGE REASON): the shell DAMAGE breaks the copied content; the
  # run must end with "could not start: REASON" and exit 5, before the script reaches the lobby.
  function(pileplate_e2e_damaged name damage reason)
    pileplate_e2e_status(content_${name} "${_copy} && ${damage}" "--content ${_c} --script '${_lobby}'"
      "${_failed}${reason}[^\n]*\n.*exit=5")
  endfunction()
  pileplate_e2e_damaged(outgame_unknown_component "sed -i 's/\"type\": \"OutGamePoint\"/\"type\": \"NoSuchPoint\"/' ${_c}/scenes/OutGame.json"
    "scenes/OutGame.json: /objects/0/components/0/type: unknown component type 'NoSuchPoint'")
  pileplate_e2e_damaged(outgame_cut_short "head -c 40 ${_c}/scenes/OutGame.json > \"$D/cut\" && mv \"$D/cut\" ${_c}/scenes/OutGame.json"
    "scenes/OutGame.json: /objects/0: malformed JSON at line 4, column 3[^\n]*unexpected end of input")
  pileplate_e2e_damaged(ingame_not_json "printf '{' > ${_c}/scenes/InGame.json"
    "scenes/InGame.json: malformed JSON at line 1, column 2")
  pileplate_e2e_damaged(part_mass_of_the_wrong_kind "sed -i 's/\"mass\": 1/\"mass\": \"heavy\"/' ${_c}/Prefabs/Parts/P_Bun.json"
    "Prefabs/Parts/P_Bun.json: /components/0/mass: expected number, got string")
  pileplate_e2e_damaged(assembly_missing "rm ${_c}/Prefabs/Assemblies/A_Taco.json"
    "Prefabs/Assemblies/A_Taco: no template at this address")
  pileplate_e2e_damaged(part_animator_not_json "printf '{\"layers\": 1,' > ${_c}/animators/Part.json"
    "animators/Part.json: malformed JSON at line 1, column 14")
  pileplate_e2e_damaged(tutorial_layout_no_object "printf '5' > ${_c}/Prefabs/Stage_1.json"
    "Prefabs/Stage_1.json: expected object")
  pileplate_e2e_damaged(sounds_not_json "printf '{\"sounds\": 1,' > ${_c}/sounds/sounds.json"
    "sounds/sounds.json: malformed JSON at line 1, column 14")
  pileplate_e2e_damaged(sounds_volume_of_the_wrong_kind "sed -i '0,/\"volume\": 1.0/s//\"volume\": \"loud\"/' ${_c}/sounds/sounds.json"
    "sounds/sounds.json: /buses/0/volume: expected a number")
  pileplate_e2e_damaged(mission_count_of_the_wrong_kind "sed -i '0,/\"RequireMatchCount\": [0-9]*/s//\"RequireMatchCount\": \"x\"/' ${_c}/json/Mission.json"
    "content tables did not load: json/Mission.json: .0..RequireMatchCount: expected an integer, found a string")
  pileplate_e2e_damaged(recharge_time_of_the_wrong_kind "sed -i '0,/\"RechargeTime\": [0-9]*/s//\"RechargeTime\": null/' ${_c}/json/RechargeItem.json"
    "content tables did not load: json/RechargeItem.json: .0..RechargeTime: expected an integer, found null")

  # The command line: a script that cannot be read and a step out of range stop the run before
  # the game starts; given --frames and --seconds, whichever comes first ends the run.
  pileplate_e2e_status(script_dev_zero "true" "--script /dev/zero"
    "pileplate: --script: cannot read the script: /dev/zero is not a regular file\n.*exit=2")
  pileplate_e2e_status(script_fifo "mkfifo \"$D/script.txt\"" "--script \"$D/script.txt\""
    "pileplate: --script: cannot read the script: [^\n]*script.txt is not a regular file\n.*exit=2")
  pileplate_e2e_status(script_missing "true" "--script \"$D/none.txt\""
    "pileplate: --script: cannot read the script [^\n]*none.txt: no such file\n.*exit=2")
  pileplate_e2e_status(script_too_large "head -c 1048577 /dev/zero | tr '\\0' '#' > \"$D/big.txt\"" "--script \"$D/big.txt\""
    "pileplate: --script: cannot read the script: [^\n]*big.txt is 1048577 bytes, more than the 1048576 it may have\n.*exit=2")
  foreach(_dt 1e-320 4.9e-324 5e-5 0)
    pileplate_e2e_status(fixed_dt_${_dt} "true" "--fixed-dt ${_dt} --seconds 1"
      "pileplate: --fixed-dt: '${_dt}' is not a number from 0.0001 to 1\n.*exit=2")
  endforeach()
  pileplate_e2e_status(fixed_dt_smallest "true" "--fixed-dt 0.0001 --frames 3" "exit=0")
  pileplate_e2e_status(frames_before_seconds "true" "--frames 5 --seconds 1000000" "exit=0")
  pileplate_e2e_status(seconds_before_frames "true" "--frames 1000000000 --seconds 0.5" "exit=0")

  # A wait that could never end, or that is no number, refuses the script at its line.
  foreach(_wait inf nan 1e300 1e-320 -1)
    pileplate_e2e_status(wait_${_wait} "printf 'wait 0.1\\n\\nwait ${_wait}\\n' > \"$D/s.txt\"" "--script \"$D/s.txt\""
      "pileplate: script line 3: wait: '${_wait}' is not a number[^\n]*\n.*exit=3")
  endforeach()
endif()
