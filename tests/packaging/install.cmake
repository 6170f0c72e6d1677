cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix, moves the prefix elsewhere (nothing may point back at
# the source or build tree), and plays a short script with the installed game.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DSCRIPT=<driver script> -P install.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/staging"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME "${WORK}/staging" "${WORK}/moved")
set(prefix "${WORK}/moved")
foreach(f
    bin/cosplay-closet
    share/applications/com.zintra.cosplaycloset.desktop
    share/icons/hicolor/16x16/apps/com.zintra.cosplaycloset.png
    share/icons/hicolor/256x256/apps/com.zintra.cosplaycloset.png
    share/cosplay-closet/settings
    share/cosplay-closet/config
    share/cosplay-closet/locales
    share/cosplay-closet/skeleton
    share/cosplay-closet/audio)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
file(STRINGS "${prefix}/share/applications/com.zintra.cosplaycloset.desktop" entry)
foreach(line "Exec=cosplay-closet" "Icon=com.zintra.cosplaycloset" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK}/run/data")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    "${prefix}/bin/cosplay-closet" --seed 5 --data-dir "${WORK}/run/data" --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}/run"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed its script (${rc}):\n${out}\n${err}")
endif()
if(err MATCHES "no asset folders found|cannot load|no default font")
  message(FATAL_ERROR "the installed game misses files:\n${err}")
endif()
