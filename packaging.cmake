# Installing Rilvo like any desktop game: the binary, a desktop entry, the icon in the
# hicolor theme and the AppStream metainfo; and a Debian package made by CPack.
set(RILVO_HOMEPAGE "https://example.org/rilvo" CACHE STRING "Where the project is published")

add_subdirectory(tools)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_files)
foreach(size 32 48 64 128 256)
    list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/org.rilvo.Rilvo.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND makeicons ${icon_dir}
    DEPENDS makeicons
    COMMENT "Drawing the application icon")
add_custom_target(icons ALL DEPENDS ${icon_files})

configure_file(data/org.rilvo.Rilvo.metainfo.xml.in ${PROJECT_BINARY_DIR}/org.rilvo.Rilvo.metainfo.xml @ONLY)

install(FILES data/org.rilvo.Rilvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/org.rilvo.Rilvo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rilvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Rilvo developers")
set(CPACK_PACKAGE_CONTACT "Rilvo developers <rilvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: lay conduits from the tap to the tank against the clock")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "puzzle game: lay conduits from the tap to the tank against the clock
 The game offers one conduit piece at a time; drag it onto the 8 by 8 field and
 lead the water from the tap to the tank before the two minutes are up. Each won
 level ticks faster. Games can be saved and loaded. The game speaks Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
