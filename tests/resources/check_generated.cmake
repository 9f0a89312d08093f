# Runs tools/gen_images.py into a scratch folder and checks that it makes the
# very files kept in resources/, so that the committed pictures can be remade.
# Called by CTest with -D PYTHON, SOURCE_DIR and OUT.

file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${PYTHON}" "${SOURCE_DIR}/tools/gen_images.py" --out "${OUT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_images.py failed (${result}):\n${output}")
endif()

set(files korvale.ico logo.bmp)
foreach(size 128 64 48 32 24 16)
  list(APPEND files icons/korvale-${size}.png)
endforeach()
set(differing "")
foreach(name IN LISTS files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${SOURCE_DIR}/resources/${name}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    string(APPEND differing "  ${name}\n")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "resources/ differs from what tools/gen_images.py makes now "
                      "(run it and commit the result):\n${differing}")
endif()
