# plov_rc(<target> <script.rc> [INCLUDE dirs...]): compiles a resource script at build time into
# a C++ file of tables (added to <target>) that register themselves with the resource runtime
# of platform_win. The script reads the platform's constants from platform/win's headers; the
# generated depfile makes edits of the script, its headers and the BMP/ICO files it names
# rebuild it. A static library target keeps the tables when it is linked (-u of their symbol).
function(plov_rc target script)
  cmake_parse_arguments(A "" "" "INCLUDE" ${ARGN})
  get_filename_component(abs ${script} ABSOLUTE)
  get_filename_component(name ${script} NAME_WE)
  string(MAKE_C_IDENTIFIER "plov_rc_${target}_${name}" symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_${target}_rc.cpp)
  set(includes -I ${CMAKE_SOURCE_DIR}/platform/win/include -I ${CMAKE_SOURCE_DIR})
  foreach(dir ${A_INCLUDE})
    get_filename_component(d ${dir} ABSOLUTE)
    list(APPEND includes -I ${d})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:plov_rc> ${includes} --pre windows.h --pre win_ctl.h
            --symbol ${symbol} -o ${out} --depfile ${out}.d ${abs}
    DEPENDS plov_rc ${abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resource script ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PUBLIC platform_win)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # Stays: resources are looked up by id, as a module's are, and no code names the tables to keep them.
    target_link_options(${target} INTERFACE "LINKER:-u,${symbol}")
  endif()
endfunction()
