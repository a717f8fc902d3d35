# The placeholder media: drawn at build time by mkmedia into the build tree (PLOV_MEDIA_DIR)
# and installed into the installation folder: Elements/, Audio/, Ball/ and School/ beside the
# programs and the clips on the CD folder (drive E:) as CD/smks/. The clips are not put under
# the installation folder's own \smks: the planner looks there first and then on the CD named
# by /cd=, where they belong. The media's install rules are the component "media".
#
# PLOV_MEDIA_RES_DIR holds pictures for the planner's resource script (splash, icon, the
# templates' pictures); they are not installed. The target "media" makes them.
set(PLOV_MEDIA_DIR ${CMAKE_BINARY_DIR}/media CACHE INTERNAL "the generated placeholder media")
set(PLOV_MEDIA_RES_DIR ${PLOV_MEDIA_DIR}/res/planner CACHE INTERNAL "pictures for the planner's resource script")
set(PLOV_MEDIA_STAMP ${CMAKE_BINARY_DIR}/media.stamp)
set(plov_media_sql ${CMAKE_SOURCE_DIR}/planner/data/Telvo.sql)

add_custom_command(OUTPUT ${PLOV_MEDIA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PLOV_MEDIA_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkmedia> ${PLOV_MEDIA_DIR} --sql ${plov_media_sql}
  COMMAND ${CMAKE_COMMAND} -E touch ${PLOV_MEDIA_STAMP}
  DEPENDS mkmedia ${plov_media_sql}
  COMMENT "Drawing the placeholder media"
  VERBATIM)
add_custom_target(media ALL DEPENDS ${PLOV_MEDIA_STAMP})

install(DIRECTORY ${PLOV_MEDIA_DIR}/Elements ${PLOV_MEDIA_DIR}/Audio ${PLOV_MEDIA_DIR}/Ball ${PLOV_MEDIA_DIR}/School
  DESTINATION . COMPONENT media MESSAGE_NEVER)
install(DIRECTORY ${PLOV_MEDIA_DIR}/CD/smks DESTINATION CD COMPONENT media MESSAGE_NEVER)

# As the saver's installer: "DIR" below the local machine's key names the installation folder.
# A staged installation (DESTDIR) is not the folder the programs will run in, so it is left out.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    get_filename_component(plov_dir \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    execute_process(COMMAND \${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                            \"$<TARGET_FILE:plov_regset>\" \"\${plov_dir}\" RESULT_VARIABLE plov_rc)
    if(NOT plov_rc EQUAL 0)
      message(WARNING \"The screen saver's DIR value could not be written\")
    endif()
  else()
    message(STATUS \"Staged installation: the screen saver's DIR value is not written\")
  endif()
" COMPONENT media)
