# Rigid bodies, colliders and queries run on Bullet (Debian libbullet-dev).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(engine PUBLIC PkgConfig::BULLET)
