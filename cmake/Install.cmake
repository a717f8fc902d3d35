# The installation folder's platform pieces: platform.ini beside the programs, the C: drive
# folder with the font the printouts add, and the CD folder (drive E:).
# An existing platform.ini is kept: it may hold the user's own settings.

find_file(PLOV_SANS_FONT LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation /usr/share/fonts/liberation-sans /usr/share/fonts/TTF
  NO_DEFAULT_PATH)
if(PLOV_SANS_FONT)
  install(FILES ${PLOV_SANS_FONT} DESTINATION C/Windows/fonts RENAME Arial.ttf)
else()
  message(WARNING "LiberationSans-Regular.ttf not found (package fonts-liberation): "
                  "the installation's C:\\Windows\\fonts\\Arial.ttf will be missing")
endif()

install(CODE [[
  set(plov_dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${plov_dest}/CD" "${plov_dest}/C/Windows/fonts")
  if(EXISTS "${plov_dest}/platform.ini")
    message(STATUS "Keeping the existing settings: ${plov_dest}/platform.ini")
  else()
    file(WRITE "${plov_dest}/platform.ini"
"# Settings of this installation. Each entry may also be given by an environment variable,
# PLOV_ and the key in capitals (PLOV_DRIVE_E=/media/cdrom), which wins over this file.
# Relative folders are taken against this folder.

# The registry file (both hives). Default: $XDG_CONFIG_HOME/Plov/registry.txt,
# that is ~/.config/Plov/registry.txt.
# registry = /path/to/registry.txt

# Where paths rooted at the current drive (\\smks\\...) are looked up.
drive_root = .

# Drive letters: drive_a ... drive_z. C: holds Windows\\fonts\\Arial.ttf, E: is the CD.
drive_c = C
drive_e = CD

# The desktop's handler for documents, folders and URLs.
# opener = xdg-open

# A folder that receives every print job, without the print dialog, as the next numbered
# PDF file (print-0001.pdf, ...). Unset: printing shows the print dialog.
# print_folder = Prints

# The broadcaster's web site and its streaming host (host or host:port) for the browser page,
# and the browser's home and search pages. The defaults lead nowhere.
# site_host = site.invalid
# stream_host = stream.invalid
# home_page = about:blank
# search_page = about:blank
")
  endif()
]])
