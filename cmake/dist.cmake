# The Octave package: cmake -DOUT=<folder> -P cmake/dist.cmake writes
# <folder>/quillomar-<version>.tar.gz (tools/dist runs it). Its layout is the
# one `pkg install` takes: DESCRIPTION, COPYING, INDEX and NEWS; src/ with
# packaging/src/Makefile, the modules' sources in their folders and their
# lists (src/sources.mk, by the rule of module_sources.cmake), the Octave
# adapter and the help texts of the compiled functions; inst/ with the other
# m-files. Octave builds the modules when it installs the package.
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${root}/cmake/version.cmake)
cmake_minimum_required(VERSION ${QUILLOMAR_CMAKE_MINIMUM})
include(${root}/cmake/module_sources.cmake)
if(NOT OUT)
  set(OUT ${root}/dist)
endif()
get_filename_component(OUT "${OUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")

set(name quillomar-${QUILLOMAR_VERSION})
string(RANDOM LENGTH 8 salt)
set(stage ${OUT}/.stage-${salt})
set(package ${stage}/${name})
file(MAKE_DIRECTORY ${package}/inst ${package}/src/help)

string(TIMESTAMP today "%Y-%m-%d" UTC)
file(READ ${root}/packaging/DESCRIPTION description)
string(REPLACE "@VERSION@" "${QUILLOMAR_VERSION}" description "${description}")
string(REPLACE "@DATE@" "${today}" description "${description}")
file(WRITE ${package}/DESCRIPTION "${description}")
file(COPY ${root}/packaging/INDEX ${root}/NEWS DESTINATION ${package})
file(COPY_FILE ${root}/LICENSE ${package}/COPYING)
file(COPY ${root}/packaging/src/Makefile DESTINATION ${package}/src)

# The module's sources (the host layer's among them), the headers they
# include, the shipped seams (host/shipped/) and the Octave adapter
# (host/octave/); the built-in host and the heaps' checkers
# (*_check.h, module_sources.cmake) are for the project's own tests.
quillomar_module_sources(sources ${root})
quillomar_module_names(modules ${root})
set(own_lists)
foreach(module IN LISTS modules)
  quillomar_module_own_sources(own ${root} ${module})
  list(APPEND sources ${own})
  set(own_listed)
  foreach(file IN LISTS own)
    file(RELATIVE_PATH relative ${root} ${file})
    list(APPEND own_listed ${relative})
  endforeach()
  list(JOIN own_listed " " own_text)
  string(APPEND own_lists "${module}_SOURCES := ${own_text}\n")
endforeach()
list(JOIN modules " " modules_text)
quillomar_module_folders(folders ${root})
list(JOIN folders " " folders_text)
quillomar_module_headers(headers ${root})
quillomar_shipped_sources(shipped ${root})
quillomar_octave_adapter_sources(adapter ${root})
set(listed)
foreach(file IN LISTS sources headers shipped adapter)
  file(RELATIVE_PATH relative ${root} ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  file(COPY ${file} DESTINATION ${package}/src/${folder})
  if(relative MATCHES "\\.cpp$" AND NOT relative MATCHES "^modules/")
    list(APPEND listed ${relative})
  endif()
endforeach()
list(JOIN listed " \\\n           " listed_text)
file(WRITE ${package}/src/sources.mk
  "# Written by cmake/dist.cmake: the loadable modules; the folders of the\n"
  "# sources they share (module_folders.txt); those sources, the shipped\n"
  "# seams and the Octave adapter; and each module's own sources.\n"
  "MODULES := ${modules_text}\n"
  "FOLDERS := ${folders_text}\n"
  "SOURCES := ${listed_text}\n"
  "${own_lists}")

# The help texts of the compiled functions must end up beside them; the
# Makefile puts them there when the package is installed.
foreach(module IN LISTS modules)
  file(COPY ${root}/m/${module}.m DESTINATION ${package}/src/help)
endforeach()
# Every other m-file but the MATLAB build script goes into inst/.
file(GLOB m_files ${root}/m/*.m)
foreach(file IN LISTS m_files)
  get_filename_component(function ${file} NAME_WE)
  if(NOT function IN_LIST modules AND NOT function STREQUAL "build_quillomar")
    file(COPY ${file} DESTINATION ${package}/inst)
  endif()
endforeach()

file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUT}/${name}.tar.gz ${name}
  WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
file(REMOVE_RECURSE ${stage})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${OUT}/${name}.tar.gz")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${OUT}/${name}.tar.gz)
