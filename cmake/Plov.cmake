# Shared build settings and helpers.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

set(CMAKE_AUTOMOC OFF)
find_package(GTest)

# Every test runs headless: Qt offscreen, SDL without a sound card unless a test asks for
# the disk driver itself. The sanitizer runtime of this compiler takes some dynamic TLS blocks
# of today's glibc for an old layout and its leak check then crashes; it is told not to look.
set(PLOV_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Less for the loader to do at every start: no library a program does not call into, the
# relative relocations packed, and our own symbols resolved inside the program.
add_link_options(LINKER:--as-needed LINKER:-O1)
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" PLOV_HAVE_RELR)
if(PLOV_HAVE_RELR)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()
if(PLOV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every listed folder must exist: a folder that went missing fails the configure step.
function(plov_require_dir d)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${d}/CMakeLists.txt)
    message(FATAL_ERROR "${d}: the folder or its CMakeLists.txt is missing")
  endif()
endfunction()

function(plov_subdirs)
  foreach(d ${ARGN})
    plov_require_dir(${d})
    add_subdirectory(${d})
  endforeach()
endfunction()

# Adds every sub-folder of the current folder (test and benchmark programs, one per folder);
# a sub-folder without a CMakeLists.txt is an error, not skipped.
function(plov_each_subdir)
  cmake_parse_arguments(A "" "" "EXCEPT" ${ARGN})
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${dirs})
    get_filename_component(n ${d} NAME)
    if(IS_DIRECTORY ${d} AND NOT n IN_LIST A_EXCEPT)
      if(NOT EXISTS ${d}/CMakeLists.txt)
        message(FATAL_ERROR "${d}: a folder without a CMakeLists.txt")
      endif()
      add_subdirectory(${n})
    endif()
  endforeach()
endfunction()

# Fails the configure step when the libraries of ours link each other in a loop. Walks the
# link lists of every target of this build that is not imported.
function(plov_link_deps target out)
  set(deps)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(l ${target} LINK_LIBRARIES)
    if(l)
      list(APPEND deps ${l})
    endif()
  endif()
  get_target_property(i ${target} INTERFACE_LINK_LIBRARIES)
  if(i)
    list(APPEND deps ${i})
  endif()
  set(own)
  foreach(d ${deps})
    if(TARGET ${d})
      get_target_property(imported ${d} IMPORTED)
      if(NOT imported)
        list(APPEND own ${d})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own)
  set(${out} ${own} PARENT_SCOPE)
endfunction()

function(plov_assert_acyclic)
  set(done)
  foreach(root ${ARGN})
    if(root IN_LIST done)
      continue()
    endif()
    # iterative depth-first walk; the path is the chain of targets being visited
    set(path ${root})
    set(pending_${root})
    plov_link_deps(${root} pending_${root})
    while(path)
      list(GET path -1 top)
      if(pending_${top})
        list(POP_FRONT pending_${top} next)
        if(next IN_LIST path)
          string(REPLACE ";" " -> " chain "${path};${next}")
          message(FATAL_ERROR "libraries link each other in a loop: ${chain}")
        endif()
        if(NOT next IN_LIST done)
          list(APPEND path ${next})
          plov_link_deps(${next} pending_${next})
        endif()
      else()
        list(POP_BACK path)
        list(APPEND done ${top})
      endif()
    endwhile()
  endforeach()
endfunction()

# Every library target below a folder, for the loop check of the whole build.
function(plov_collect_libraries dir out)
  set(all)
  get_property(ts DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${ts})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "LIBRARY")
      list(APPEND all ${t})
    endif()
  endforeach()
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    plov_collect_libraries(${s} more)
    list(APPEND all ${more})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# plov_library(name [LINK libs...]): a library from every .cpp in the folder and its src/.
# Headers live in the folder itself or its include/ folder.
function(plov_library name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  # Our own headers are named by their path from the repository root. Only the stand-in
  # platform's public headers (windows.h, afxwin.h, mss.h ...) are found by their plain names.
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(here MATCHES "^platform/")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
      target_include_directories(${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR}/include)
    else()
      target_include_directories(${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
  endif()
  if(A_LINK)
    target_link_libraries(${name} ${scope} ${A_LINK})
  endif()
endfunction()

# plov_test(name [LINK libs...]): one GoogleTest program from every .cpp in tests/<folder>.
function(plov_test name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: a test program without sources")
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LINK} test_support GTest::gtest GTest::gmock)
  include(GoogleTest)
  # gtest_discover_tests hands on only the first entry of a list-valued ENVIRONMENT, so the
  # environment travels in the command that runs each test instead.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${PLOV_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()

# Build-time tools and install rules, each kept in its own file.
include(${CMAKE_CURRENT_LIST_DIR}/PlovRc.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)
