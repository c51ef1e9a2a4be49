# Installs the build into a fresh prefix and checks what a desktop needs to
# show the program in its menu: the program, a desktop entry whose Exec and
# Icon name the files installed beside it, and the icon.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DBINDIR=bin -DDATADIR=share
#         -P installcheck.cmake
foreach(var BUILD_DIR PREFIX BINDIR DATADIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installcheck: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()

set(entry "${PREFIX}/${DATADIR}/applications/mensurex.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(STRINGS "${entry}" lines)
list(GET lines 0 first)
if(NOT first STREQUAL "[Desktop Entry]")
  message(FATAL_ERROR "${entry} does not start with [Desktop Entry]: ${first}")
endif()
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z]+)=(.*)$")
    set(key_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(key Type Name Comment Exec Icon Categories)
  if(NOT DEFINED key_${key} OR key_${key} STREQUAL "")
    message(FATAL_ERROR "${entry} has no ${key}")
  endif()
endforeach()
if(NOT key_Type STREQUAL "Application")
  message(FATAL_ERROR "${entry}: Type=${key_Type}, not Application")
endif()
if(NOT key_Categories MATCHES "(^|;)Calculator;")
  message(FATAL_ERROR "${entry}: Categories=${key_Categories} has no Calculator")
endif()

# Exec names the installed program (found on the PATH, so any prefix works).
string(REGEX REPLACE " .*" "" program "${key_Exec}")
set(binary "${PREFIX}/${BINDIR}/${program}")
if(NOT EXISTS "${binary}" OR IS_DIRECTORY "${binary}")
  message(FATAL_ERROR "Exec=${key_Exec}, but ${binary} was not installed")
endif()
file(READ "${binary}" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "7f454c46")
  message(FATAL_ERROR "${binary} is not a program (starts ${magic})")
endif()

# Icon is a theme name: the scalable icon of that name in the hicolor theme.
if(key_Icon MATCHES "[/.]")
  message(FATAL_ERROR "Icon=${key_Icon} should be a theme icon name, not a path")
endif()
set(icon "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${key_Icon}.svg")
if(NOT EXISTS "${icon}")
  message(FATAL_ERROR "Icon=${key_Icon}, but ${icon} was not installed")
endif()
file(READ "${icon}" svg)
if(NOT svg MATCHES "<svg[ \n]")
  message(FATAL_ERROR "${icon} is not an SVG image")
endif()

# The desktop's own checker, where it is installed (desktop-file-utils).
find_program(validator desktop-file-validate)
if(validator)
  execute_process(COMMAND "${validator}" "${entry}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses ${entry}:\n${report}")
  endif()
endif()
message(STATUS "installed: ${binary}, ${entry}, ${icon}")
