# The starter database: built from planner/data/Telvo.sql by plov_mkdb, installed as
# Baks/Telvo.Tlx only where the installation has no database yet, so that reinstalling never
# overwrites the user's data. Tests find the built file through PLOV_STARTER_DB.
set(PLOV_STARTER_SQL ${CMAKE_SOURCE_DIR}/planner/data/Telvo.sql)
set(PLOV_STARTER_DB ${CMAKE_BINARY_DIR}/planner/data/Telvo.Tlx CACHE INTERNAL "the built starter database")
add_custom_command(OUTPUT ${PLOV_STARTER_DB}
  COMMAND plov_mkdb ${PLOV_STARTER_SQL} ${PLOV_STARTER_DB}
  DEPENDS plov_mkdb ${PLOV_STARTER_SQL}
  COMMENT "Building the starter database"
  VERBATIM)
add_custom_target(starter_db ALL DEPENDS ${PLOV_STARTER_DB})

# The data folders and files hold personal data: the folders are 0700 and the files 0600,
# whatever the umask, also those an older installation left open to everyone. The install
# rules are the component "data".
install(CODE "
  set(plov_dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${plov_dest}/Baks\" \"\${plov_dest}/Dbas\")
  file(CHMOD \"\${plov_dest}/Baks\" \"\${plov_dest}/Dbas\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  if(EXISTS \"\${plov_dest}/Baks/Telvo.Tlx\")
    message(STATUS \"Keeping the existing database: \${plov_dest}/Baks/Telvo.Tlx\")
  else()
    file(INSTALL \"${PLOV_STARTER_DB}\" DESTINATION \"\${plov_dest}/Baks\" PERMISSIONS OWNER_READ OWNER_WRITE)
  endif()
  file(GLOB plov_data_files LIST_DIRECTORIES false \"\${plov_dest}/Baks/*\" \"\${plov_dest}/Dbas/*\")
  foreach(plov_file IN LISTS plov_data_files)
    if(NOT IS_SYMLINK \"\${plov_file}\")
      file(CHMOD \"\${plov_file}\" PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
  endforeach()
" COMPONENT data)
