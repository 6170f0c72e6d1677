# Helpers shared by every folder of the tree.
#
# cc_folder_library(<target> [DEPS <targets...>] [PUBLIC_LIBS <libs...>] [TEST_DEPS <targets...>])
#   Makes one library from the *.cpp files of the current folder (tests, fuzzers and benchmarks
#   excluded). Its *_test.cpp files become one GoogleTest program, <target>_test, registered with
#   CTest under the label "unit" (none with BUILD_TESTING off). A folder without sources gives an INTERFACE library.
#   Dependencies are PUBLIC so that a floor sees the floors below it; a floor that calls upwards
#   fails to link because nothing links it to the floor above.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()

set(CC_WARNINGS -Wall -Wextra -Wpedantic)
if(CC_WERROR)
  list(APPEND CC_WARNINGS -Werror)
endif()

if(CC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(cc_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS;TEST_DEPS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_srcs "")
  set(_tests "")
  foreach(f IN LISTS _all)
    if(f MATCHES "_test\\.cpp$")
      list(APPEND _tests "${f}")
    elseif(f MATCHES "_fuzz\\.cpp$" OR f MATCHES "_bench\\.cpp$")
      # built by their own rules
    else()
      list(APPEND _srcs "${f}")
    endif()
  endforeach()

  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${CC_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS} Threads::Threads)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS} Threads::Threads)
  endif()

  if(_tests AND BUILD_TESTING)
    add_executable(${target}_test ${_tests})
    target_compile_options(${target}_test PRIVATE ${CC_WARNINGS})
    target_link_libraries(${target}_test PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${target} COMMAND ${target}_test)
    set_tests_properties(${target} PROPERTIES LABELS unit TIMEOUT 300
      ENVIRONMENT "CC_SOURCE_DIR=${PROJECT_SOURCE_DIR};CC_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

# cc_fuzzer(<name> SOURCES <files...> DEPS <targets...>)
#   A libFuzzer program, built only in the fuzz preset (clang). DEPS are instrumented as well.
function(cc_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT CC_FUZZ)
    return()
  endif()
  foreach(src IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT EXISTS "${src}")
      message(STATUS "fuzzer ${name} skipped: ${src} does not exist")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined ${CC_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  # The libraries under test get coverage and sanitizer checks too. (Not every library: clang 14
  # cannot add coverage to coroutine bodies, so the engine's routine code stays uninstrumented.)
  foreach(dep IN LISTS ARG_DEPS)
    target_compile_options(${dep} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY CC_FUZZERS ${name})
endfunction()
