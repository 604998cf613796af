# Build-time tools that make the generated content: the UI sprite atlas and the sound clips.
# Their output is committed under content/; the targets below regenerate it:
#   ninja paint_sprites   content/sprites/ui_sprites.json -> content/UI.png + content/UI.json (the atlas "UI")
#   ninja synth_sounds    -> content/sounds/*.wav + content/sounds/sounds.json
add_executable(sprite_painter ${CMAKE_CURRENT_SOURCE_DIR}/tools/sprite_painter.cpp)
pileplate_link(sprite_painter)
add_executable(sound_synth ${CMAKE_CURRENT_SOURCE_DIR}/tools/sound_synth.cpp)
target_link_libraries(sound_synth PRIVATE nlohmann_json::nlohmann_json)
add_custom_target(paint_sprites
  COMMAND sprite_painter ${PILEPLATE_CONTENT_DIR}/sprites/ui_sprites.json ${PILEPLATE_CONTENT_DIR}/UI
  DEPENDS sprite_painter ${PILEPLATE_CONTENT_DIR}/sprites/ui_sprites.json
  COMMENT "Painting the UI sprite atlas")
add_custom_target(synth_sounds
  COMMAND sound_synth ${PILEPLATE_CONTENT_DIR}/sounds
  DEPENDS sound_synth
  COMMENT "Synthesising the sound clips")
