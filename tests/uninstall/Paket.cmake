# cmake -DBUILD=<build tree> -DZIEL=<empty folder> -DVERSION=<version> -P Paket.cmake
# Builds the Debian package of the build tree and checks its name, fields and files.
function(pruefe text)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B "${ZIEL}"
                        --config "${BUILD}/CPackConfig.cmake"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
pruefe("cpack fehlgeschlagen: ${ausgabe}" ergebnis EQUAL 0)
set(paket "${ZIEL}/paukwerk_${VERSION}_amd64.deb")
pruefe("${paket} fehlt: ${ausgabe}" EXISTS "${paket}")

foreach(feld "Package=paukwerk" "Version=${VERSION}" "Architecture=amd64" "Section=education")
  string(REPLACE "=" ";" feld "${feld}")
  list(GET feld 0 name)
  list(GET feld 1 erwartet)
  execute_process(COMMAND dpkg-deb --field "${paket}" ${name}
                  OUTPUT_VARIABLE wert OUTPUT_STRIP_TRAILING_WHITESPACE)
  pruefe("${name} ist \"${wert}\", nicht \"${erwartet}\"" wert STREQUAL erwartet)
endforeach()
# The libraries found by dpkg-shlibdeps, and Qt's platform plugins.
execute_process(COMMAND dpkg-deb --field "${paket}" Depends OUTPUT_VARIABLE abhaengig)
foreach(bibliothek libqt6widgets6 libsqlite3-0 libc6 qt6-qpa-plugins libmdb3)
  string(FIND "${abhaengig}" "${bibliothek}" stelle)
  pruefe("Depends nennt ${bibliothek} nicht: ${abhaengig}" stelle GREATER -1)
endforeach()

# Every file lies where the package manager and the desktop expect it: in /usr/bin only the
# command the user starts, the helper programs in the private folder; the uninstall script of a
# direct install and generated caches are not among them.
execute_process(COMMAND dpkg-deb --contents "${paket}" OUTPUT_VARIABLE liste)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" dateien "${liste}")
set(erwartet usr/bin/paukwerk usr/lib/paukwerk/UnInstall usr/lib/paukwerk/pwsql
             usr/lib/paukwerk/paukwerk-jet
             "usr/share/paukwerk/Leere PW-Datenbank" usr/share/paukwerk/Englisch.PW
             usr/share/paukwerk/PW-Richtig.bmp
             usr/share/paukwerk/help/Inhalt.htm
             usr/share/applications/org.example.paukwerk.desktop
             usr/share/metainfo/org.example.paukwerk.metainfo.xml
             usr/share/icons/hicolor/scalable/apps/paukwerk.svg
             usr/share/icons/hicolor/scalable/mimetypes/application-x-paukwerk.svg
             usr/share/mime/packages/paukwerk.xml usr/share/man/man1/paukwerk.1.gz
             usr/share/doc/paukwerk/copyright usr/share/doc/paukwerk/changelog.gz)
foreach(groesse 16 24 32 48 64 128 256)
  list(APPEND erwartet usr/share/icons/hicolor/${groesse}x${groesse}/apps/paukwerk.png)
endforeach()
foreach(datei IN LISTS erwartet)
  string(FIND "${liste}" " ./${datei}\n" stelle)
  pruefe("${datei} fehlt im Paket" stelle GREATER -1)
endforeach()
foreach(datei IN LISTS dateien)
  string(STRIP "${datei}" datei)
  pruefe("${datei} gehört nicht ins Paket"
         datei MATCHES "^\\./usr/(bin/paukwerk|lib/paukwerk/(UnInstall|pwsql|paukwerk-jet)|share/(paukwerk/.*|applications/org\\.example\\.paukwerk\\.desktop|metainfo/org\\.example\\.paukwerk\\.metainfo\\.xml|icons/hicolor/[^/]+/(apps|mimetypes)/[^/]+|mime/packages/paukwerk\\.xml|man/man1/paukwerk\\.1\\.gz|doc/paukwerk/(copyright|changelog\\.gz)))$")
endforeach()

execute_process(COMMAND dpkg-deb -x "${paket}" "${ZIEL}/wurzel" RESULT_VARIABLE ergebnis)
pruefe("dpkg-deb -x fehlgeschlagen" ergebnis EQUAL 0)

# mdbtools' library comes in through the Access reader only: the program never runs it.
execute_process(COMMAND readelf -d "${ZIEL}/wurzel/usr/bin/paukwerk" OUTPUT_VARIABLE dynamisch)
pruefe("paukwerk bindet libmdb" NOT dynamisch MATCHES "libmdb")
execute_process(COMMAND readelf -d "${ZIEL}/wurzel/usr/lib/paukwerk/paukwerk-jet"
                OUTPUT_VARIABLE dynamisch)
pruefe("paukwerk-jet bindet libmdb nicht" dynamisch MATCHES "libmdb")

# The changelog and the software centres' release name the package's version.
execute_process(COMMAND gzip -dc "${ZIEL}/wurzel/usr/share/doc/paukwerk/changelog.gz"
                OUTPUT_VARIABLE changelog)
pruefe("Das Changelog beginnt nicht mit paukwerk (${VERSION})"
       changelog MATCHES "^paukwerk \\(${VERSION}\\) ")
file(READ "${ZIEL}/wurzel/usr/share/metainfo/org.example.paukwerk.metainfo.xml" metainfo)
pruefe("Die erste Ausgabe in den Metadaten ist nicht ${VERSION}"
       metainfo MATCHES "<releases>[ \n]*<release version=\"${VERSION}\"")

# Debian's checker finds neither an error nor a warning.
find_program(lintian lintian)
pruefe("lintian fehlt (scripts/install-deps.sh)" lintian)
execute_process(COMMAND ${lintian} --fail-on error,warning "${paket}"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE meldung ERROR_VARIABLE meldung)
pruefe("lintian: ${meldung}" ergebnis EQUAL 0 AND NOT meldung MATCHES "(^|\n)[EW]: ")
file(REMOVE_RECURSE "${ZIEL}")
