# korvale_node_program(TARGET): in the WebAssembly build, links the program
# TARGET for node to run from the command line, as `node TARGET.js ARGS`:
# it reads and writes the host's files by their paths (NODERAWFS), sees
# node's environment, and ends with its exit status once its output is
# flushed. Elsewhere it does nothing; a page links its targets its own way.
function(korvale_node_program target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  set(pre_js ${PROJECT_SOURCE_DIR}/cmake/node_program.js)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${pre_js}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
endfunction()
