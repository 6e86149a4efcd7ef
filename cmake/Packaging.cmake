# What an install adds besides the programs (their own CMakeLists install those, the help, the
# desktop entry, the icon and the samples), and the Debian package of it all:
#   cpack -G DEB (in the build tree; scripts/package.sh)  ->  torva_<version>_<arch>.deb
# The man pages are made from the programs' own help at build time (scripts/man-page.py), so they
# say what the programs say.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TORVA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_pages "")
foreach(page IN ITEMS "torva;1;torva" "torvafix;1;torvafix" "forgebay;6;forgebay")
  list(GET page 0 name)
  list(GET page 1 section)
  list(GET page 2 program)
  set(template ${CMAKE_SOURCE_DIR}/share/man/${name}.${section}.in)
  set(output ${TORVA_MAN_DIR}/${name}.${section})
  add_custom_command(
    OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVA_MAN_DIR}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/man-page.py ${template}
            $<TARGET_FILE:${program}> ${PROJECT_VERSION} ${output}
    COMMAND gzip -9nf ${output}
    DEPENDS ${template} ${CMAKE_SOURCE_DIR}/scripts/man-page.py ${program}
    COMMENT "Man page ${name}(${section})"
    VERBATIM)
  list(APPEND man_pages ${output}.gz)
  install(FILES ${output}.gz DESTINATION share/man/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})

set(TORVA_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${TORVA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/share/doc/changelog' > '${TORVA_CHANGELOG}'"
  DEPENDS ${CMAKE_SOURCE_DIR}/share/doc/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${TORVA_CHANGELOG})

install(FILES ${CMAKE_SOURCE_DIR}/share/bash-completion/torva DESTINATION share/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/share/metainfo/org.torva.forgebay.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/docs/design-json.md ${CMAKE_SOURCE_DIR}/docs/design-json.schema.json
              ${CMAKE_SOURCE_DIR}/share/doc/copyright ${TORVA_CHANGELOG}
        DESTINATION share/doc/torva)

# Packaging a built tree builds nothing more (the package test runs beside the other tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Torva developers <torva@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design tool for the walking war machines of a tabletop wargame")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Forgebay is a desktop program for designing the walking war machines of the
Ironfield tabletop wargame: every change is checked against the game's
construction rules, designs are kept many to a mech file and printed as
record sheets. torva lists, checks, sorts, copies, exports and imports
designs and writes record sheets as PDF, PNG, SVG or text; torvafix converts
files of the editor's old versions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section asks for the programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps, rather than a hand-kept list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linked library shows: Qt's plugins for the SVG icon and for Wayland, and the metric twin of
# "Courier New" the sheets and edit windows are drawn in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, libqt6svg6, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The programs only: tests, benchmarks and the screenshot maker install nothing.
include(CPack)
