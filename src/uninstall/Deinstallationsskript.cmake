# Runs at the end of the install step: writes paukwerk-uninstall into the program's private
# folder (privatordner, set by the install step) beside UnInstall, a shell script that asks
# first and then removes every file this installation put in place (the files of
# install_manifest.txt), itself included, and then the program's emptied folders. Card files
# and settings in the user's home stay.
set(skript "${CMAKE_INSTALL_PREFIX}/${privatordner}/paukwerk-uninstall")
# The folders that belong to Paukwerk alone; they go when they are empty.
set(eigeneordner "${CMAKE_INSTALL_PREFIX}/share/paukwerk" "${CMAKE_INSTALL_PREFIX}/${privatordner}"
                 "${CMAKE_INSTALL_PREFIX}/share/doc/paukwerk")
set(mimeordner "${CMAKE_INSTALL_PREFIX}/share/mime")
set(menueordner "${CMAKE_INSTALL_PREFIX}/share/applications")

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
  foreach(eigenes IN LISTS eigeneordner)
    get_filename_component(o "${datei}" DIRECTORY)
    string(FIND "${o}/" "${eigenes}/" stelle)
    while(stelle EQUAL 0)
      list(APPEND ordner "${o}")
      get_filename_component(o "${o}" DIRECTORY)
      string(FIND "${o}/" "${eigenes}/" stelle)
    endwhile()
  endforeach()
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
# The desktop forgets the menu entry and the file type. Caches that describe nothing else any
# more go with them.
IFS= read -r mime <<'PFAD'
${mimeordner}
PFAD
if ls \"$mime\"/packages/*.xml >/dev/null 2>&1; then
  command -v update-mime-database >/dev/null && update-mime-database \"$mime\" 2>/dev/null
elif [ -f \"$mime/mime.cache\" ]; then
  for datei in aliases generic-icons globs globs2 icons magic mime.cache subclasses treemagic \\
               types version XMLnamespaces application/x-paukwerk.xml; do
    rm -f -- \"$mime/$datei\"
  done
  rmdir -- \"$mime/application\" \"$mime/packages\" \"$mime\" 2>/dev/null
fi
IFS= read -r menue <<'PFAD'
${menueordner}
PFAD
if [ -n \"$(find \"$menue\" -name '*.desktop' 2>/dev/null)\" ]; then
  command -v update-desktop-database >/dev/null && update-desktop-database -q \"$menue\"
else
  rm -f -- \"$menue/mimeinfo.cache\"
fi
exit $fehler
")
file(CHMOD "$ENV{DESTDIR}${skript}"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
              WORLD_EXECUTE)
message(STATUS "Installing: $ENV{DESTDIR}${skript}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${skript}")
