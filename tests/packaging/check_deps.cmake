cmake_minimum_required(VERSION 3.25)
# The dependency check on this build tree: it passes with the project's install list, and a
# list without libspng-dev fails, naming the file that needs it and the package.
#   cmake -DSRC=<source dir> -DBUILD=<build dir> -DWORK=<scratch dir> -P check_deps.cmake
execute_process(COMMAND bash ${SRC}/scripts/check-deps.sh ${BUILD}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(rc EQUAL 77)
  message(STATUS "not a Debian system: skipped")
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the dependency check fails on this tree (exit ${rc})")
endif()

execute_process(COMMAND bash ${SRC}/scripts/install-deps.sh --list OUTPUT_VARIABLE list RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install-deps.sh --list failed")
endif()
string(REGEX REPLACE "(^|\n)libspng-dev\n" "\\1" gap "${list}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/list-without-spng.txt "${gap}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env CHECK_DEPS_LIST=${WORK}/list-without-spng.txt
    bash ${SRC}/scripts/check-deps.sh ${BUILD}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a list without libspng-dev should fail the check (exit ${rc}):\n${out}${err}")
endif()
if(NOT out MATCHES "libspng[^\n]* libspng-dev")
  message(FATAL_ERROR "the failure should name a libspng file and libspng-dev:\n${out}")
endif()
if(NOT out MATCHES "libspng0")
  message(FATAL_ERROR "without libspng-dev its run-time library is unaccounted for too:\n${out}")
endif()
