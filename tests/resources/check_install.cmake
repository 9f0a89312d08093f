# Runs `cmake --install BUILD_DIR --prefix PREFIX` and checks what it laid out.
# Called by CTest with -D BUILD_DIR, CONFIG, PREFIX, RESOURCES_DIR, APPSTREAM_ID,
# DESKTOP_FILE_VALIDATE and APPSTREAMCLI.

set(errors "")
macro(fail text)
  string(APPEND errors "  ${text}\n")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
set(config_args "")
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(desktop_file "${PREFIX}/share/applications/korvale.desktop")
set(metainfo_file "${PREFIX}/share/metainfo/${APPSTREAM_ID}.metainfo.xml")
foreach(path bin/korvale bin/korvale-cli)
  if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
    fail("missing program ${path}")
  endif()
endforeach()
foreach(path "${desktop_file}" "${metainfo_file}" "${PREFIX}/share/mime/packages/korvale.xml"
             "${PREFIX}/share/man/man1/korvale.1.gz" "${PREFIX}/share/man/man1/korvale-cli.1.gz"
             "${PREFIX}/share/doc/korvale/changelog.gz")
  if(NOT EXISTS "${path}")
    fail("missing ${path}")
  endif()
endforeach()

# Each themed icon must be the picture of its own size, not merely some PNG.
foreach(size 128 64 48 32 24 16)
  set(installed "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/korvale.png")
  if(NOT EXISTS "${installed}")
    fail("missing icon ${installed}")
    continue()
  endif()
  file(SHA256 "${installed}" installed_hash)
  file(SHA256 "${RESOURCES_DIR}/icons/korvale-${size}.png" source_hash)
  if(NOT installed_hash STREQUAL source_hash)
    fail("${installed} is not icons/korvale-${size}.png")
  endif()
endforeach()

set(copyright "${PREFIX}/share/doc/korvale/copyright")
if(NOT EXISTS "${copyright}")
  fail("missing ${copyright}")
else()
  file(SHA256 "${copyright}" installed_hash)
  file(SHA256 "${RESOURCES_DIR}/../LICENSE" source_hash)
  if(NOT installed_hash STREQUAL source_hash)
    fail("${copyright} is not LICENSE")
  endif()
endif()

if(EXISTS "${desktop_file}")
  file(STRINGS "${desktop_file}" desktop_lines)
  foreach(line "Name=Korvale" "Exec=korvale %f" "Icon=korvale" "Type=Application"
               "MimeType=text/x-hardware-monitoring-log;")
    list(FIND desktop_lines "${line}" found)
    if(found EQUAL -1)
      fail("korvale.desktop lacks the line ${line}")
    endif()
  endforeach()
endif()

macro(run_validator what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("${what} failed (${result}):\n${output}")
  else()
    message(STATUS "${what}: passed")
  endif()
endmacro()

if(NOT DESKTOP_FILE_VALIDATE)
  fail("desktop-file-validate is not installed (package desktop-file-utils)")
elseif(EXISTS "${desktop_file}")
  run_validator("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}" "${desktop_file}")
endif()
if(NOT APPSTREAMCLI)
  fail("appstreamcli is not installed (package appstream)")
elseif(EXISTS "${metainfo_file}")
  run_validator("appstreamcli validate" "${APPSTREAMCLI}" validate --no-net "${metainfo_file}")
  # the tree as a whole: the metainfo's launchable must name the installed .desktop
  run_validator("appstreamcli validate-tree" "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}")
endif()

if(errors)
  message(FATAL_ERROR "installed tree under ${PREFIX}:\n${errors}")
endif()
