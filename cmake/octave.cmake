# The module for GNU Octave: quillomar.mex built with Octave's mkoctfile from
# the module's own sources and the Octave adapter (host/octave/), placed with
# its m-files in one folder, ${CMAKE_BINARY_DIR}/octave, so that addpath of
# that folder is all an Octave user needs; and, with the tests, the Octave
# end-to-end tests, run by octave-cli.
#
# Octave is required unless the build is configured with
# -DQUILLOMAR_OCTAVE=OFF, so that a machine without it cannot pass the tests
# by leaving them out.

option(QUILLOMAR_OCTAVE "Build the module for GNU Octave and run its tests" ON)
if(NOT QUILLOMAR_OCTAVE)
  return()
endif()

find_program(QUILLOMAR_MKOCTFILE mkoctfile)
find_program(QUILLOMAR_OCTAVE_CLI octave-cli)
if(NOT QUILLOMAR_MKOCTFILE OR NOT QUILLOMAR_OCTAVE_CLI)
  message(FATAL_ERROR
    "GNU Octave was not found (mkoctfile: ${QUILLOMAR_MKOCTFILE}, octave-cli: ${QUILLOMAR_OCTAVE_CLI}).\n"
    "Install it with: sudo apt-get install octave liboctave-dev\n"
    "or configure with -DQUILLOMAR_OCTAVE=OFF to build and test without it.")
endif()

set(quillomar_octave_dir ${CMAKE_BINARY_DIR}/octave)
set(quillomar_octave_objects_dir ${CMAKE_BINARY_DIR}/octave-objects)

# The module's sources as every host gets them (the heap's checker is for
# tests only), the shipped allocation seam and the adapter.
file(GLOB quillomar_octave_heap_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/heap/*.cpp)
list(FILTER quillomar_octave_heap_sources EXCLUDE REGEX "/heap_check\\.cpp$")
file(GLOB quillomar_octave_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/propagation/*.cpp
  ${PROJECT_SOURCE_DIR}/gateway/*.cpp
  ${PROJECT_SOURCE_DIR}/host/octave/*.cpp)
list(PREPEND quillomar_octave_sources ${quillomar_octave_heap_sources})
list(APPEND quillomar_octave_sources ${PROJECT_SOURCE_DIR}/host/allocation_shipped.cpp)
file(GLOB quillomar_octave_headers CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/heap/*.h
  ${PROJECT_SOURCE_DIR}/propagation/*.h
  ${PROJECT_SOURCE_DIR}/host/*.h)

# mkoctfile takes its compiler flags from CXXFLAGS in the environment. Hidden
# visibility keeps everything but mexFunction inside the .mex; -DNDEBUG
# drops the module's debug checks, as for any shipped build.
set(quillomar_octave_cxxflags "-O2 -std=c++20 -fvisibility=hidden -fvisibility-inlines-hidden -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion")

# One object per source, so that the build runs in parallel and an edit
# rebuilds one file. Every object depends on every module header: the
# custom commands see no include graph.
set(quillomar_octave_objects)
foreach(source IN LISTS quillomar_octave_sources)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  string(REGEX REPLACE "\\.cpp$" ".o" object ${relative})
  set(object ${quillomar_octave_objects_dir}/${object})
  get_filename_component(object_dir ${object} DIRECTORY)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
    COMMAND ${CMAKE_COMMAND} -E env "CXXFLAGS=${quillomar_octave_cxxflags}"
            ${QUILLOMAR_MKOCTFILE} --mex -c -I${PROJECT_SOURCE_DIR} -DNDEBUG ${source} -o ${object}
    DEPENDS ${source} ${quillomar_octave_headers}
    COMMENT "mkoctfile ${relative}"
    VERBATIM)
  list(APPEND quillomar_octave_objects ${object})
endforeach()

set(quillomar_octave_mex ${quillomar_octave_dir}/quillomar.mex)
add_custom_command(OUTPUT ${quillomar_octave_mex}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${quillomar_octave_dir}
  COMMAND ${CMAKE_COMMAND} -E env "CXXFLAGS=${quillomar_octave_cxxflags}"
          ${QUILLOMAR_MKOCTFILE} --mex -o ${quillomar_octave_mex} ${quillomar_octave_objects}
  DEPENDS ${quillomar_octave_objects}
  COMMENT "mkoctfile --mex: octave/quillomar.mex"
  VERBATIM)

# The m-files beside it: the help text (help quillomar), quillomar_path and
# the demo. The MATLAB build script stays in m/.
set(quillomar_octave_files ${quillomar_octave_mex})
foreach(name quillomar.m quillomar_path.m quillomar_demo.m)
  add_custom_command(OUTPUT ${quillomar_octave_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/m/${name} ${quillomar_octave_dir}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/m/${name}
    VERBATIM)
  list(APPEND quillomar_octave_files ${quillomar_octave_dir}/${name})
endforeach()

add_custom_target(quillomar_octave ALL DEPENDS ${quillomar_octave_files})

if(NOT QUILLOMAR_TESTS)
  return()
endif()

# Each tests/octave/test_*.m is one function and one CTest test: octave-cli
# calls it with the module's folder and the tests on the path, and exits
# non-zero when it raises. The other files there (and in private/) serve the tests.
set(quillomar_octave_tests_dir ${PROJECT_SOURCE_DIR}/tests/octave)
set(quillomar_octave_command
  ${QUILLOMAR_OCTAVE_CLI} --norc --no-history --quiet --no-window-system)
set(quillomar_octave_environment
  "QUILLOMAR_OCTAVE_CLI=${QUILLOMAR_OCTAVE_CLI}"
  "QUILLOMAR_OCTAVE_DIR=${quillomar_octave_dir}"
  "QUILLOMAR_PACKAGE=${CMAKE_BINARY_DIR}/octave-dist/quillomar-${PROJECT_VERSION}.tar.gz"
  "QUILLOMAR_VERSION=${PROJECT_VERSION}")

file(GLOB quillomar_octave_tests CONFIGURE_DEPENDS ${quillomar_octave_tests_dir}/test_*.m)
foreach(test_file IN LISTS quillomar_octave_tests)
  get_filename_component(name ${test_file} NAME_WE)
  add_test(NAME octave_${name}
    COMMAND ${quillomar_octave_command} --eval
            "addpath('${quillomar_octave_dir}'); addpath('${quillomar_octave_tests_dir}'); ${name}();")
  set_tests_properties(octave_${name} PROPERTIES ENVIRONMENT "${quillomar_octave_environment}")
endforeach()

# The package test installs what `make dist` builds; the tarball is made
# afresh, into the build folder, before it runs.
if(TEST octave_test_package)
  add_test(NAME octave_package_dist
    COMMAND ${PROJECT_SOURCE_DIR}/tools/dist ${CMAKE_BINARY_DIR}/octave-dist)
  set_tests_properties(octave_package_dist PROPERTIES FIXTURES_SETUP quillomar_octave_dist)
  set_tests_properties(octave_test_package PROPERTIES FIXTURES_REQUIRED quillomar_octave_dist)
endif()

# The Octave module exports mexFunction and nothing else, and the host calls
# that the adapter redefines resolve inside it, not to Octave's exports.
add_test(NAME octave_module_symbols
  COMMAND sh ${quillomar_octave_tests_dir}/module_symbols.sh ${quillomar_octave_mex})

# The package's own tests, as a user runs them once it is installed: the
# package that `make dist` builds is installed into a temporary prefix and
# `pkg test quillomar` must report no failure and at least one pass
# (test_package ('self-tests') parses its summary).
if(TEST octave_test_package)
  add_test(NAME octave_package_self_tests
    COMMAND ${quillomar_octave_command} --eval
            "addpath('${quillomar_octave_dir}'); addpath('${quillomar_octave_tests_dir}'); test_package('self-tests');")
  set_tests_properties(octave_package_self_tests PROPERTIES
    ENVIRONMENT "${quillomar_octave_environment}"
    FIXTURES_REQUIRED quillomar_octave_dist)
endif()

# ---------------------------------------------------------------------------
# The module as m/build_quillomar.m builds it with Octave's mex, the way a
# user builds it: into ${CMAKE_BINARY_DIR}/octave-script, afresh, with the
# m-files beside it. Then the Octave end-to-end tests once more, each with
# that folder on the path instead of the CMake build's, and the symbol
# check on that module: a test added to tests/octave runs against both
# builds. Two tests are not about the module on the path and run once:
# test_package installs the package tools/dist makes (and takes the module's
# folder off the path), test_build_script runs the build script itself.
set(quillomar_script_dir ${CMAKE_BINARY_DIR}/octave-script)
add_test(NAME octave_script_build
  COMMAND ${quillomar_octave_command} --eval
          "confirm_recursive_rmdir (false); if (exist ('${quillomar_script_dir}', 'dir')) rmdir ('${quillomar_script_dir}', 's'); end; addpath ('${PROJECT_SOURCE_DIR}/m'); build_quillomar ('${quillomar_script_dir}');")
set_tests_properties(octave_script_build PROPERTIES FIXTURES_SETUP quillomar_octave_script)

set(quillomar_script_environment ${quillomar_octave_environment})
list(FILTER quillomar_script_environment EXCLUDE REGEX "^QUILLOMAR_OCTAVE_DIR=")
list(APPEND quillomar_script_environment "QUILLOMAR_OCTAVE_DIR=${quillomar_script_dir}")

set(quillomar_script_skipped_tests test_package test_build_script)
foreach(test_file IN LISTS quillomar_octave_tests)
  get_filename_component(name ${test_file} NAME_WE)
  if(name IN_LIST quillomar_script_skipped_tests)
    continue()
  endif()
  add_test(NAME octave_script_${name}
    COMMAND ${quillomar_octave_command} --eval
            "addpath('${quillomar_script_dir}'); addpath('${quillomar_octave_tests_dir}'); ${name}();")
  set_tests_properties(octave_script_${name} PROPERTIES
    ENVIRONMENT "${quillomar_script_environment}"
    FIXTURES_REQUIRED quillomar_octave_script)
endforeach()

add_test(NAME octave_script_module_symbols
  COMMAND sh ${quillomar_octave_tests_dir}/module_symbols.sh ${quillomar_script_dir}/quillomar.mex)
set_tests_properties(octave_script_module_symbols PROPERTIES FIXTURES_REQUIRED quillomar_octave_script)
