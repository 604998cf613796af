# The UI's text uses stb_truetype (header only, libstb-dev) and DejaVu Sans (fonts-dejavu-core).
find_path(STB_TRUETYPE_INCLUDE stb/stb_truetype.h REQUIRED)
target_include_directories(engine PUBLIC ${STB_TRUETYPE_INCLUDE})
target_compile_definitions(engine PRIVATE PILEPLATE_FONT_DIR="/usr/share/fonts/truetype/dejavu")
