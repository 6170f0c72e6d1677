# Runs one driver script with a fresh data folder: cmake -DEXE= -DSCRIPT= -DWORK= -DARGS= -P run_script.cmake
# Lines of the script read here (the driver skips them as comments):
#   #expect-exit N          the run must end with exit code N (default 0)
#   #expect-stderr TEXT     the run's standard error must hold TEXT
#   #data-file PATH         an empty file is put at PATH inside the data folder before the run
#   #long-list SLOT N       the run reads a copy of the project's assets (ASSETS) whose catalogue
#                           has N more items of SLOT after its own ("<slot>/long_<k>", no picture
#                           of their own), through --assets
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(STRINGS "${SCRIPT}" _long REGEX "^#long-list ")
if(_long)
  string(REGEX REPLACE "^#long-list +" "" _long "${_long}")
  separate_arguments(_long UNIX_COMMAND "${_long}")
  list(GET _long 0 _slot)
  list(GET _long 1 _count)
  file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
  string(TOLOWER "${_slot}" _key)
  set(_items "")
  math(EXPR _last "${_count} - 1")
  foreach(_k RANGE ${_last})
    math(EXPR _shade "(${_k} * 37) % 100")
    string(APPEND _items ",{\"_skin\":\"${_key}/long_${_k}\",\"_type\":\"${_slot}\",\"_characterType\":1,\"_color\":[0.${_shade},0.4,0.7]}")
  endforeach()
  file(READ "${WORK}/assets/config/CostumeCatalogue.json" _catalogue)
  # The items go at the end of the top-level item list, before the outfits.
  string(REGEX REPLACE "\\][ \t\r\n]*,[ \t\r\n]*\"_costumeCharacters\"" "${_items}],\"_costumeCharacters\"" _catalogue "${_catalogue}")
  file(WRITE "${WORK}/assets/config/CostumeCatalogue.json" "${_catalogue}")
  list(APPEND ARGS --assets "${WORK}/assets")
endif()
file(STRINGS "${SCRIPT}" _exit REGEX "^#expect-exit ")
file(STRINGS "${SCRIPT}" _stderr REGEX "^#expect-stderr ")
file(STRINGS "${SCRIPT}" _files REGEX "^#data-file ")
set(_want 0)
if(_exit)
  string(REGEX REPLACE "^#expect-exit +" "" _want "${_exit}")
endif()
foreach(_f IN LISTS _files)
  string(REGEX REPLACE "^#data-file +" "" _f "${_f}")
  file(TOUCH "${WORK}/data/${_f}")
endforeach()
execute_process(
  COMMAND "${EXE}" ${ARGS} --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
# The run's standard error still reaches the test log.
message("${err}")
if(NOT rc STREQUAL "${_want}")
  message(FATAL_ERROR "driver script ${SCRIPT} ended with exit code ${rc}, expected ${_want}")
endif()
foreach(_s IN LISTS _stderr)
  string(REGEX REPLACE "^#expect-stderr +" "" _s "${_s}")
  string(FIND "${err}" "${_s}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "driver script ${SCRIPT}: standard error does not hold '${_s}'")
  endif()
endforeach()
