# The Debian package of the editor (cpack -G DEB in a build tree): the program,
# its game data and help pages, the desktop entry, MIME type, icon and AppStream
# metainfo, installed under /usr. Dependencies come from the program's shared
# libraries (dpkg-shlibdeps).

include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamblo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tamblo developers")
set(CPACK_PACKAGE_CONTACT "Tamblo developers <tamblo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Level editor for games built from linked scenery pieces")
set(CPACK_PACKAGE_DESCRIPTION "Tamblo builds game levels from scenery pieces joined at named \
joint points, with movable things placed on them, and saves each level as a Lua file the game reads.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library links them: Qt's SVG icon plugin, the GL drivers, the font
# the engine's text asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libgl1-mesa-dri, libglx-mesa0, fonts-liberation2")
set(CPACK_STRIP_FILES ON)

include(CPack)
