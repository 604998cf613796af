# The save file on a hostile data folder, through the game program, headless.
# A pipe in place of the save: the start-up does not wait for a writer; it says which file it
# cannot read and why, plays on to the terms popup of a new profile, and leaves the pipe there.
set(saves_pipe_data "${CMAKE_CURRENT_BINARY_DIR}/e2e-data/save_is_a_pipe")
add_test(NAME e2e.save_is_a_pipe
  COMMAND sh -c "rm -rf '${saves_pipe_data}' && mkdir -p '${saves_pipe_data}' && mkfifo '${saves_pipe_data}/UserData.usav' && \"$0\" --headless --fixed-dt 0.0166667 --data-dir '${saves_pipe_data}' --script '${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/first_launch.txt' 2>&1 && test -p '${saves_pipe_data}/UserData.usav' && echo still-a-pipe"
    $<TARGET_FILE:pileplate>)
set_tests_properties(e2e.save_is_a_pipe PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "cannot read the save file [^ ]*/UserData.usav \\([^)]*is not a regular file\\).*UI_TermsOfService_Popup.*still-a-pipe")
