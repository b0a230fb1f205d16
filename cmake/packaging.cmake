# The Debian package (cpack -G DEB in the build folder): the programs and
# the files shipped beside them in /opt/dorvek, the command /usr/bin/dorvek,
# the menu entry and its icons, and the files Debian's rules ask for
# (scripts/deb-check.sh runs lintian on the package). Users keep their data in their own data
# folder, since they cannot write /opt/dorvek (src/core/programpaths.h).
#
# The same rules serve `cmake --install`, into the same places: the default
# prefix is the root. Installing builds nothing by itself; build the
# programs first (cmake --build build --target dorvek message).

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "install prefix" FORCE)
endif()
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(DORVEK_INSTALL_DIR opt/dorvek)
# Directories as Debian has them, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
install(TARGETS dorvek message RUNTIME DESTINATION ${DORVEK_INSTALL_DIR})
install(FILES ${DORVEK_PROGRAM_FOLDER_FILES} DESTINATION ${DORVEK_INSTALL_DIR})
# The command: a link across top-level folders is absolute (Debian policy
# 10.5), made at install time so that it names the prefix installed into.
install(CODE [[
  string(REGEX REPLACE "/+" "/" target "${CMAKE_INSTALL_PREFIX}/opt/dorvek/dorvek")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/usr/bin")
  file(CREATE_LINK "${target}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/usr/bin/dorvek" SYMBOLIC)
]])
install(FILES ${CMAKE_SOURCE_DIR}/resources/dorvek.desktop DESTINATION usr/share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/dorvek.png DESTINATION usr/share/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/dorvek.svg DESTINATION usr/share/icons/hicolor/scalable/apps)

# The files Debian asks of every package (resources/package): the copyright
# file, the changelog and the manual page (compressed as dh_compress does:
# gzip -9n, no name or time inside), the AppStream metainfo and the one
# lintian override that a package made outside Debian's archive keeps.
set(DORVEK_APPSTREAM_ID org.example.dorvek CACHE STRING "AppStream component id (reverse DNS of the maker's site)")
set(pkg ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${pkg})
configure_file(${CMAKE_SOURCE_DIR}/resources/package/copyright.in ${pkg}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/package/dorvek.metainfo.xml.in
               ${pkg}/${DORVEK_APPSTREAM_ID}.metainfo.xml @ONLY)
foreach(page changelog dorvek.1)
  configure_file(${CMAKE_SOURCE_DIR}/resources/package/${page}.in ${pkg}/${page} @ONLY)
  execute_process(COMMAND gzip -9nf ${pkg}/${page} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${pkg}/${page} failed")
  endif()
endforeach()
install(FILES ${pkg}/copyright ${pkg}/changelog.gz DESTINATION usr/share/doc/dorvek)
install(FILES ${pkg}/dorvek.1.gz DESTINATION usr/share/man/man1)
install(FILES ${pkg}/${DORVEK_APPSTREAM_ID}.metainfo.xml DESTINATION usr/share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/lintian-overrides DESTINATION usr/share/lintian/overrides
        RENAME dorvek)

set(CPACK_PACKAGE_NAME dorvek)
set(CPACK_PACKAGE_VENDOR "${DORVEK_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${DORVEK_AUTHOR_NAME} <${DORVEK_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal organizer with a notepad, phone book, reminders and calendar")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DORVEK_AUTHOR_NAME} <${DORVEK_SUPPORT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DORVEK_SITE_URL}")
# Below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dorvek keeps a notepad of named pages, a phone book, time-stamped notes,
reminders, a text for every day of the calendar and two alarm clocks. It
shows a digit clock with an hourly chime, keeps a clipboard history, reads
RSS feeds, starts programs from a quick-launch menu and pins notes on the
desktop. Its interface is Russian; its files are Windows-1251 text.
.
Each user's settings and data live in ~/.local/share/dorvek.")
# The runtime libraries (Qt 6, X11, fontconfig) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound module travels inside dorvek and is loaded on the first sound,
# out of dpkg-shlibdeps' sight: its library is named here, and so is Qt's
# Wayland platform, which a Wayland session without XWayland loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6multimedia6 (>= 6.4), qt6-wayland")
# Qt's own Russian texts and the opener of files and addresses.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
