# The GL backend needs SDL2 (window and GL context) and the GL core profile header; PNG
# writing needs stb_image_write. Without them the engine still builds: the GL backend then
# reports that it is not available, and the headless NullBackend renders as ever.
if(NOT TARGET PkgConfig::SDL2)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
endif()
find_path(PILEPLATE_GLCOREARB_DIR GL/glcorearb.h)
find_path(PILEPLATE_STB_DIR stb/stb_image_write.h)
if(TARGET PkgConfig::SDL2 AND PILEPLATE_GLCOREARB_DIR)
  target_link_libraries(engine PUBLIC PkgConfig::SDL2)
  target_compile_definitions(engine PUBLIC PILEPLATE_HAS_GL=1)
else()
  message(STATUS "render: SDL2 or GL/glcorearb.h missing; building without the GL backend")
endif()
if(PILEPLATE_STB_DIR)
  target_compile_definitions(engine PRIVATE PILEPLATE_HAS_STB_WRITE=1)
else()
  message(STATUS "render: stb_image_write missing; PNG writing reports failure")
endif()
