# velmira_tests(NAME SOURCES... LIBS ...): one GoogleTest executable registered in CTest.
function(velmira_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # One file at a time: test files keep their helpers and constants under short local names (kTol, Box).
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  # The test main's precompiled headers, where the program's flags are the test main's: pkg-config's
  # flags of the SDL libraries (-D_REENTRANT, the C library's feature macros) would not match them.
  if(VELMIRA_PCH AND NOT "${ARG_LIBS}" MATCHES "PkgConfig::SDL2_")
    target_precompile_headers(${name} REUSE_FROM velmira_test_main)
    target_compile_options(${name} PRIVATE ${VELMIRA_PCH_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmira_test_main)
  target_compile_definitions(${name} PRIVATE VELMIRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Stored settings of their own: a language or volume the developer chose while playing must not
  # reach the tests.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                       "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy\\;VELMIRA_PREFS_DIR=${PROJECT_BINARY_DIR}/test-prefs")
endfunction()

# velmira_bench(NAME SOURCES... LIBS ...): one Google Benchmark program.
function(velmira_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# velmira_fuzz(NAME SOURCES... LIBS ...): one libFuzzer target.
function(velmira_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)  # every fuzz target: `cmake --build build-fuzz --target fuzzers`
  endif()
  add_dependencies(fuzzers ${name})
endfunction()

# Adds every folder below the current one that holds a CMakeLists.txt, in name order, but those named
# (added already).
function(velmira_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  if(ARGN)
    list(REMOVE_ITEM children ${ARGN})
  endif()
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# velmira_game_library(PUBLIC libs... PRIVATE libs...): the library game_<folder> of the current folder's
# sources. It links exactly the libraries its files include: PUBLIC where its headers include them.
function(velmira_game_library)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(game_${folder} STATIC ${sources})
  target_include_directories(game_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(game_${folder} ${ARGN})
  # Only the parsers are fuzzed (their folder turns this off); the rest of the game needs no coverage.
  set_target_properties(game_${folder} PROPERTIES VELMIRA_NO_FUZZ_COVERAGE ON)
endfunction()

# velmira_check_link_floors(TARGETS...): stops the configure when a library of the project reaches itself
# through its links, naming the circle. CMake would accept a circle of static libraries silently (it
# repeats them on the link line), so this is what keeps the floors floors.
function(velmira_check_link_floors)
  set_property(GLOBAL PROPERTY VELMIRA_FLOORS_DONE "")
  foreach(target ${ARGN})
    _velmira_visit_floor(${target} "")
  endforeach()
endfunction()

function(_velmira_visit_floor target path)
  get_property(done GLOBAL PROPERTY VELMIRA_FLOORS_DONE)
  if(target IN_LIST done)
    return()
  endif()
  if(target IN_LIST path)
    list(FIND path ${target} start)
    list(SUBLIST path ${start} -1 circle)
    list(APPEND circle ${target})
    list(JOIN circle " -> " circle)
    message(FATAL_ERROR "Library circle: ${circle}")
  endif()
  list(APPEND path ${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  foreach(link ${links})
    if(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        _velmira_visit_floor(${link} "${path}")
      endif()
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELMIRA_FLOORS_DONE ${target})
endfunction()
