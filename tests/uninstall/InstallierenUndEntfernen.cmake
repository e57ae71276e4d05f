# cmake -DBUILD=<build tree> -DZIEL=<empty folder> -P InstallierenUndEntfernen.cmake
# pruefe(TEXT CONDITION...): stops with TEXT unless the condition holds.
function(pruefe text)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${ZIEL}/prefix"
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
pruefe("Installation fehlgeschlagen" ergebnis EQUAL 0)
set(prefix "${ZIEL}/prefix")
foreach(datei bin/paukwerk lib/paukwerk/UnInstall lib/paukwerk/pwsql lib/paukwerk/paukwerk-jet
              lib/paukwerk/paukwerk-uninstall "share/paukwerk/Leere PW-Datenbank"
              share/paukwerk/Englisch.PW
              share/paukwerk/PW-Richtig.bmp share/paukwerk/help/Inhalt.htm
              share/applications/org.example.paukwerk.desktop
              share/metainfo/org.example.paukwerk.metainfo.xml
              share/icons/hicolor/scalable/apps/paukwerk.svg
              share/icons/hicolor/48x48/apps/paukwerk.png
              share/icons/hicolor/scalable/mimetypes/application-x-paukwerk.svg
              share/mime/packages/paukwerk.xml share/man/man1/paukwerk.1.gz
              share/doc/paukwerk/copyright share/doc/paukwerk/changelog.gz)
  pruefe("${datei} fehlt nach der Installation" EXISTS "${prefix}/${datei}")
endforeach()
# In bin only the command the user starts; the helpers lie in the private folder.
file(GLOB befehle RELATIVE "${prefix}" "${prefix}/bin/*")
pruefe("In bin liegt mehr als paukwerk: ${befehle}" befehle STREQUAL "bin/paukwerk")
file(GLOB helfer RELATIVE "${prefix}/lib/paukwerk" "${prefix}/lib/paukwerk/*")
list(JOIN helfer " " helfer)
pruefe("Im privaten Ordner liegt: ${helfer}"
       helfer STREQUAL "UnInstall paukwerk-jet paukwerk-uninstall pwsql")

# The command answers --help and --version in German, also without a display.
foreach(variable DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM)
  unset(ENV{${variable}})
endforeach()
foreach(fall "--version=^Paukwerk Version [0-9]+\\.[0-9]+\\.[0-9]+\n$"
             "--help=^Aufruf: paukwerk \\[DATEI\\]\n.*zeigt die Version und endet")
  string(REGEX MATCH "^[^=]*" option "${fall}")
  string(REGEX REPLACE "^[^=]*=" "" erwartet "${fall}")
  execute_process(COMMAND "${prefix}/bin/paukwerk" ${option} RESULT_VARIABLE ergebnis
                  OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler)
  pruefe("paukwerk ${option} endet mit ${ergebnis}: ${fehler}" ergebnis EQUAL 0)
  pruefe("paukwerk ${option} schreibt: ${ausgabe}" ausgabe MATCHES "${erwartet}")
endforeach()

# The desktop entry and the software centres' metadata are valid without a hint, and a desktop
# that reads this prefix knows card files by name and content, leaves other SQLite databases
# alone and opens card files with Paukwerk.
foreach(werkzeug desktop-file-validate appstreamcli xdg-mime sqlite3)
  find_program(${werkzeug} ${werkzeug})
  pruefe("${werkzeug} fehlt (scripts/install-deps.sh)" ${werkzeug})
endforeach()
execute_process(COMMAND ${desktop-file-validate}
                        "${prefix}/share/applications/org.example.paukwerk.desktop"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE meldung ERROR_VARIABLE meldung)
pruefe("desktop-file-validate: ${meldung}" ergebnis EQUAL 0 AND NOT meldung)
execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic
                        "${prefix}/share/metainfo/org.example.paukwerk.metainfo.xml"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE meldung ERROR_VARIABLE meldung)
pruefe("appstreamcli validate: ${meldung}" ergebnis EQUAL 0)

set(ENV{HOME} "${ZIEL}/heim")
set(ENV{XDG_DATA_HOME} "${ZIEL}/heim/.local/share")
set(ENV{XDG_CONFIG_HOME} "${ZIEL}/heim/.config")
set(ENV{XDG_DATA_DIRS} "${prefix}/share:/usr/share")
foreach(variable XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID)
  unset(ENV{${variable}})
endforeach()
file(COPY_FILE "${prefix}/share/paukwerk/Leere PW-Datenbank" "${ZIEL}/Latein.PW")
execute_process(COMMAND ${sqlite3} "${ZIEL}/Andere.PW" "CREATE TABLE t (x)")
file(COPY_FILE "${ZIEL}/Andere.PW" "${ZIEL}/andere.db")
foreach(fall "share/paukwerk/Leere PW-Datenbank=application/x-paukwerk"
             "../Latein.PW=application/x-paukwerk" "../Andere.PW=application/x-paukwerk"
             "../andere.db=application/vnd.sqlite3")
  string(REPLACE "=" ";" fall "${fall}")
  list(GET fall 0 datei)
  list(GET fall 1 erwartet)
  execute_process(COMMAND ${xdg-mime} query filetype "${prefix}/${datei}"
                  OUTPUT_VARIABLE typ OUTPUT_STRIP_TRAILING_WHITESPACE)
  pruefe("${datei} gilt als ${typ}, nicht als ${erwartet}" typ STREQUAL erwartet)
endforeach()
execute_process(COMMAND ${xdg-mime} query default application/x-paukwerk
                OUTPUT_VARIABLE programm OUTPUT_STRIP_TRAILING_WHITESPACE)
pruefe("Karteien öffnet \"${programm}\" statt Paukwerk"
       programm STREQUAL "org.example.paukwerk.desktop")
set(skript "${prefix}/lib/paukwerk/paukwerk-uninstall")
file(READ "${skript}" inhalt)
string(FIND "${inhalt}" "${ZIEL}/prefix/share/paukwerk/help/Umgang mit dem Programm.htm" stelle)
pruefe("Das Skript nennt nicht alle installierten Dateien" stelle GREATER -1)

# Without a yes, be it no answer at all, nothing is removed.
foreach(antwort "" "n\n" "nein\n" "jein\n")
  file(WRITE "${ZIEL}/antwort" "${antwort}")
  execute_process(COMMAND "${skript}" INPUT_FILE "${ZIEL}/antwort" RESULT_VARIABLE ergebnis
                  OUTPUT_VARIABLE ausgabe)
  pruefe("Ohne Ja meldet das Skript keinen Abbruch: '${antwort}'" NOT ergebnis EQUAL 0)
  pruefe("Das Skript fragt nicht auf Deutsch" ausgabe MATCHES "Soll Paukwerk .* entfernt werden")
  pruefe("Ohne Ja wurde etwas entfernt: '${antwort}'" EXISTS "${skript}"
         AND EXISTS "${ZIEL}/prefix/bin/paukwerk")
endforeach()

# A file of the user's next to the installation stays.
file(WRITE "${ZIEL}/prefix/share/eigene Datei.txt" "bleibt")
# UnInstall has asked already and says so with --ja.
file(WRITE "${ZIEL}/antwort" "")
execute_process(COMMAND "${skript}" --ja INPUT_FILE "${ZIEL}/antwort" RESULT_VARIABLE ergebnis
                OUTPUT_QUIET)
pruefe("Das Deinstallationsskript meldet einen Fehler" ergebnis EQUAL 0)
file(GLOB_RECURSE rest RELATIVE "${ZIEL}/prefix" "${ZIEL}/prefix/*")
pruefe("Nach der Deinstallation bleibt: ${rest}" rest STREQUAL "share/eigene Datei.txt")
foreach(ordner share/paukwerk lib/paukwerk share/doc/paukwerk)
  pruefe("${ordner} bleibt zurück" NOT EXISTS "${ZIEL}/prefix/${ordner}")
endforeach()

# A staged install writes the final paths into the script, not the staging folder.
set(ENV{DESTDIR} "${ZIEL}/stufe")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix /opt/paukwerk
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
pruefe("Installation mit DESTDIR fehlgeschlagen" ergebnis EQUAL 0)
file(READ "${ZIEL}/stufe/opt/paukwerk/lib/paukwerk/paukwerk-uninstall" inhalt)
string(FIND "${inhalt}" "/opt/paukwerk/bin/paukwerk\n" stelle)
pruefe("Das Skript nennt den endgültigen Pfad nicht" stelle GREATER -1)
string(FIND "${inhalt}" "${ZIEL}/stufe" stelle)
pruefe("Das Skript nennt den Zwischenordner" stelle EQUAL -1)
file(REMOVE_RECURSE "${ZIEL}")
