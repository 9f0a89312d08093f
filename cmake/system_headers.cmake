# korvale_system_headers(TARGET SCOPE DIR NAME PACKAGE): lets TARGET include
# <NAME/...> from the header-only library in DIR (e.g. /usr/include/boost)
# through a build-tree folder that holds only a link NAME -> DIR, so that the
# MinGW build does not see the Linux headers beside it in /usr/include.
# PACKAGE is the Debian package to install where DIR is missing.
function(korvale_system_headers target scope dir name package)
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "${name} is not in ${dir}: install ${package} (tools/install-deps.sh)")
  endif()
  set(folder ${CMAKE_BINARY_DIR}/system-headers/${name})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${dir} ${folder}/${name} SYMBOLIC)
  target_include_directories(${target} SYSTEM ${scope} ${folder})
endfunction()
