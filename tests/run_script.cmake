# Runs one driver script with a fresh data folder: cmake -DEXE= -DSCRIPT= -DWORK= -DARGS= -P run_script.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND "${EXE}" ${ARGS} --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "driver script ${SCRIPT} failed with exit code ${rc}")
endif()
