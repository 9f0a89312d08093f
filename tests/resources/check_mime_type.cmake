# After the install tree is laid out (korvale_install_tree): builds the MIME
# database of that prefix alone and asks xdg-mime, as a desktop would, for the
# type of a log by its name, of a log without its extension by its first
# record, and of a text that is no log. Called by CTest with -D PREFIX,
# SAMPLE, WORK_DIR, UPDATE_MIME_DATABASE, XDG_MIME and MIMETYPE; exits with 77
# (skipped) where a tool is missing.

set(type text/x-hardware-monitoring-log)
if(NOT XDG_MIME)
  message("SKIPPED: xdg-mime is not installed (package xdg-utils)")
  cmake_language(EXIT 77)
endif()
if(NOT MIMETYPE)
  # Outside a desktop session xdg-mime asks mimetype; without it, file(1),
  # which does not read the shared MIME database.
  message("SKIPPED: mimetype is not installed (package libfile-mimeinfo-perl)")
  cmake_language(EXIT 77)
endif()
if(NOT UPDATE_MIME_DATABASE)
  message(FATAL_ERROR "update-mime-database is not installed (package shared-mime-info)")
endif()

execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${PREFIX}/share/mime"
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed (${result}):\n${output}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY_FILE "${SAMPLE}" "${WORK_DIR}/run1.hml")
file(COPY_FILE "${SAMPLE}" "${WORK_DIR}/recording")
file(WRITE "${WORK_DIR}/data-line" "80, 01-01-2024 10:00:01, 59.9, 45\r\n")
file(WRITE "${WORK_DIR}/notes" "00, not a log at all\n")
file(WRITE "${WORK_DIR}/adapters" "01, 01-01-2024 10:00:00, GPU1\r\n")
file(WRITE "${WORK_DIR}/names" "02, 01-01-2024 10:00:00, Framerate, GPU usage\r\n")
file(WRITE "${WORK_DIR}/details" "03, 01-01-2024 10:00:00, 0, FPS\r\n")

set(errors "")
foreach(case "run1.hml=${type}" "recording=${type}" "data-line=${type}" "adapters=${type}" "names=${type}"
             "details=${type}" "notes=text/plain")
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  # No desktop session: xdg-mime takes its generic way, whatever machine runs this.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_CURRENT_DESKTOP --unset=DESKTOP_SESSION
            --unset=KDE_FULL_SESSION --unset=GNOME_DESKTOP_SESSION_ID
            "XDG_DATA_HOME=${PREFIX}/share" "XDG_DATA_DIRS=${PREFIX}/share:/usr/share"
            "${XDG_MIME}" query filetype "${WORK_DIR}/${name}"
    RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE error_output
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT found STREQUAL expected)
    string(APPEND errors "  ${name}: \"${found}\" (status ${result}), expected ${expected} ${error_output}\n")
  endif()
endforeach()
if(errors)
  message(FATAL_ERROR "xdg-mime query filetype:\n${errors}")
endif()
