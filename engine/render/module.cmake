# The GL backend needs SDL2 (window and GL context) and the GL core profile header; PNG
# writing needs stb_image_write. Without them the engine still builds: the GL backend then
# reports that it is not available, and the headless NullBackend renders as ever.
if(NOT TARGET PkgConfig::SDL2)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
endif()
find_path(PILEPLATE_GLCOREARB_DIR GL/glcorearb.h)
find_path(PILEPLATE_STB_DIR stb/stb_image_write.h)
if(TARGET PkgConfig::SDL2 AND PILEPLATE_GLCOREARB_DIR)
  # SDL2's headers only: the library is loaded when a window or the audio output first needs it
  # (engine/platform/SdlLibrary.h), so a headless run never maps it.
  get_target_property(_sdl2_includes PkgConfig::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(_sdl2_options PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
  target_include_directories(engine PUBLIC ${_sdl2_includes})
  if(_sdl2_options)
    target_compile_options(engine PUBLIC ${_sdl2_options})
  endif()
  target_link_libraries(engine PUBLIC ${CMAKE_DL_LIBS})
  target_compile_definitions(engine PUBLIC PILEPLATE_HAS_GL=1)
else()
  message(STATUS "render: SDL2 or GL/glcorearb.h missing; building without the GL backend")
endif()
if(PILEPLATE_STB_DIR)
  target_compile_definitions(engine PRIVATE PILEPLATE_HAS_STB_WRITE=1)
else()
  message(STATUS "render: stb_image_write missing; PNG writing reports failure")
endif()
