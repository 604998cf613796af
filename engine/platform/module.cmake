# The sealed (enciphered) file layer uses libsodium.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(engine PUBLIC PkgConfig::SODIUM)
