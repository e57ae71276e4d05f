# "make package": a Debian package of the programs, the data folder and the desktop entry. The
# package manager removes it, so the uninstall script of a direct install and the refresh of
# the desktop's caches (done by the package manager's triggers) stay out of it: they belong to
# the component "Direktinstallation", which only "cmake --install" installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paukwerk)
set(CPACK_PACKAGE_VENDOR Paukwerk)
set(CPACK_PACKAGE_CONTACT "Paukwerk <paukwerk@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabeltrainer mit Karteikasten")
# One text line of the package's description is at most 80 characters wide.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Paukwerk lehrt Vokabeln nach der Karteikastenmethode: jede Karteikarte\n"
       "wandert bei richtiger Antwort vom Eingabefach durch fünf Lernfächer ins\n"
       "Lexikon und bei falscher zurück in Fach 1. Eine Kartei je Sprache.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://paukwerk.example.org)
# The libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time and
# so escape it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The speech plugin is loaded at run time too; the voices are only recommended: without them
# the program learns silently.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-speech-speechd-plugin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, xdg-utils, speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng")
# The desktop character map of Aktion > Windows-Zeichentabelle...
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gucharmap | kcharselect")
include(CPack)
