# Runs at the end of the install step: writes bin/paukwerk-uninstall, a shell script that
# asks first and then removes every file this installation put in place (the files of
# install_manifest.txt), itself included, and then the program's emptied data folders. Card
# files and settings in the user's home stay.
set(skript "${CMAKE_INSTALL_PREFIX}/bin/paukwerk-uninstall")
set(datenordner "${CMAKE_INSTALL_PREFIX}/share/paukwerk")

# The installed paths as they will be after a staged (DESTDIR) install.
set(dateien)
string(LENGTH "$ENV{DESTDIR}" stufe)
foreach(datei IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  if(stufe GREATER 0)
    string(FIND "${datei}" "$ENV{DESTDIR}" stelle)
    if(stelle EQUAL 0)
      string(SUBSTRING "${datei}" ${stufe} -1 datei)
    endif()
  endif()
  list(APPEND dateien "${datei}")
endforeach()
list(APPEND dateien "${skript}")
list(REMOVE_DUPLICATES dateien)

set(ordner)
foreach(datei IN LISTS dateien)
  get_filename_component(o "${datei}" DIRECTORY)
  string(FIND "${o}/" "${datenordner}/" stelle)
  while(stelle EQUAL 0)
    list(APPEND ordner "${o}")
    get_filename_component(o "${o}" DIRECTORY)
    string(FIND "${o}/" "${datenordner}/" stelle)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES ordner)
list(SORT ordner)
list(REVERSE ordner) # a folder after the folders inside it

list(JOIN dateien "\n" dateiliste)
list(JOIN ordner "\n" ordnerliste)
file(WRITE "$ENV{DESTDIR}${skript}" "#!/bin/sh
# Removes the Paukwerk installation. Written by the install step; card files and settings in
# the user's home are left alone. Asks first, unless started with --ja (UnInstall asks in
# its own window); without an answer nothing is removed.
if [ \"$1\" != --ja ]; then
  printf '%s' 'Soll Paukwerk mit allen seinen Programmdateien entfernt werden? Die Karteien und die Einstellungen bleiben erhalten. (j/n) '
  antwort=
  read -r antwort
  case \"$antwort\" in
    [jJ]|[jJ][aA]) ;;
    *) echo 'Paukwerk wurde nicht entfernt.'; exit 1 ;;
  esac
fi
fehler=0
while IFS= read -r datei; do
  if [ -e \"$datei\" ] || [ -L \"$datei\" ]; then
    rm -f -- \"$datei\" || fehler=1
  fi
done <<'DATEIEN'
${dateiliste}
DATEIEN
while IFS= read -r ordner; do
  [ -d \"$ordner\" ] && rmdir -- \"$ordner\" 2>/dev/null
done <<'ORDNER'
${ordnerliste}
ORDNER
exit $fehler
")
file(CHMOD "$ENV{DESTDIR}${skript}"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
              WORLD_EXECUTE)
message(STATUS "Installing: $ENV{DESTDIR}${skript}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${skript}")
