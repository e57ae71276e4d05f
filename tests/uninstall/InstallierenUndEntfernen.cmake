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
set(skript "${ZIEL}/prefix/bin/paukwerk-uninstall")
foreach(datei bin/Paukwerk bin/UnInstall bin/paukwerk-uninstall
              "share/paukwerk/Leere PW-Datenbank" share/paukwerk/PW-Richtig.bmp
              share/paukwerk/help/Inhalt.htm)
  pruefe("${datei} fehlt nach der Installation" EXISTS "${ZIEL}/prefix/${datei}")
endforeach()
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
         AND EXISTS "${ZIEL}/prefix/bin/Paukwerk")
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
pruefe("Der Datenordner bleibt zurück" NOT EXISTS "${ZIEL}/prefix/share/paukwerk")

# A staged install writes the final paths into the script, not the staging folder.
set(ENV{DESTDIR} "${ZIEL}/stufe")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix /opt/paukwerk
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
pruefe("Installation mit DESTDIR fehlgeschlagen" ergebnis EQUAL 0)
file(READ "${ZIEL}/stufe/opt/paukwerk/bin/paukwerk-uninstall" inhalt)
string(FIND "${inhalt}" "/opt/paukwerk/bin/Paukwerk\n" stelle)
pruefe("Das Skript nennt den endgültigen Pfad nicht" stelle GREATER -1)
string(FIND "${inhalt}" "${ZIEL}/stufe" stelle)
pruefe("Das Skript nennt den Zwischenordner" stelle EQUAL -1)
file(REMOVE_RECURSE "${ZIEL}")
