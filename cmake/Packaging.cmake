# The Debian package (cpack -G DEB in the build folder, or scripts/package): what `cmake --install`
# puts below /usr, with the package's documents, its runtime libraries as dependencies (found by
# dpkg-shlibdeps in the program and in the window module) and the fonts it draws with.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-money)
set(CPACK_PACKAGE_VENDOR "Quorvel Software")
set(CPACK_PACKAGE_CONTACT "Quorvel Software <packages@quorvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal finance manager with a pen-driven screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel Money keeps accounts of eight kinds, a tree of income and
expense categories, payees, and plain, split and transfer transactions
with their statuses. It reconciles accounts against statements, imports
and exports QIF files, backs everything up into one file and restores
it, and draws bar, trend and pie charts, on a 240 x 320 screen of its
own shown in a desktop window. A command line serves scripts and cron
jobs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window draws in Tahoma (fonts-wine), or DejaVu Sans where that is missing; xdg-user-dir
# names the documents folder.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-user-dirs")

# The package's documents, as Debian keeps them: the copyright and the compressed changelog.
set(QUORVEL_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian)
execute_process(COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/cmake/debian/changelog
                OUTPUT_FILE ${QUORVEL_DEBIAN_CHANGELOG} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${QUORVEL_DEBIAN_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel-money)

include(CPack)
