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

install(CODE "
  set(plov_dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${plov_dest}/Dbas\")
  if(EXISTS \"\${plov_dest}/Baks/Telvo.Tlx\")
    message(STATUS \"Keeping the existing database: \${plov_dest}/Baks/Telvo.Tlx\")
  else()
    file(INSTALL \"${PLOV_STARTER_DB}\" DESTINATION \"\${plov_dest}/Baks\")
  endif()
")
