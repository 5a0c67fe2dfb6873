# The module for GNU Octave: quillomar.mex built against Octave's own mex.h from
# the module's own sources and the Octave adapter (host/octave/), placed with
# its m-files in one folder, ${CMAKE_BINARY_DIR}/octave, so that addpath of
# that folder is all an Octave user needs; and, with the tests, the Octave
# end-to-end tests, run by octave-cli.
#
# Octave is required unless the build is configured with
# -DQUILLOMAR_OCTAVE=OFF, so that a machine without it cannot pass the tests
# by leaving them out. That holds for the project built on its own; as a
# subproject of another (add_subdirectory, FetchContent) the Octave build is
# off unless asked for, so that it cannot stop the other project's
# configuration.

option(QUILLOMAR_OCTAVE "Build the module for GNU Octave and run its tests" ${PROJECT_IS_TOP_LEVEL})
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

# What Octave's mkoctfile --mex would compile and link with, read once at
# configure time: Octave's include folders (given as system folders, so the
# project's warnings stay the project's) and the link flags of a module
# that Octave loads into itself (symbols bind to Octave at load time).
function(quillomar_mkoctfile_variable variable name)
  execute_process(COMMAND ${QUILLOMAR_MKOCTFILE} -p ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "mkoctfile -p ${name} failed (${status})")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${variable} ${value} PARENT_SCOPE)
endfunction()
quillomar_mkoctfile_variable(octave_include_flags INCFLAGS)
quillomar_mkoctfile_variable(octave_link_flags DL_LDFLAGS)
set(octave_include_dirs)
foreach(flag IN LISTS octave_include_flags)
  if(flag MATCHES "^-I(.+)$")
    list(APPEND octave_include_dirs ${CMAKE_MATCH_1})
  endif()
endforeach()
list(FILTER octave_link_flags EXCLUDE REGEX "^-shared$")  # a MODULE is shared already

# <module>.mex, one per folder of modules/ (quillomar.mex, quillomar_batch.mex):
# the module's sources, as every host gets them, compiled against Octave's
# own mex.h, with the shipped allocation seam and the Octave adapter; as
# shipped (-DNDEBUG), each exporting mexFunction alone. The shared sources
# are compiled once, into quillomar_octave_objects.
quillomar_octave_adapter_sources(quillomar_octave_adapter ${PROJECT_SOURCE_DIR})
add_library(quillomar_octave_objects OBJECT
  ${quillomar_sources} ${quillomar_shipped_sources} ${quillomar_octave_adapter})
target_include_directories(quillomar_octave_objects PRIVATE ${PROJECT_SOURCE_DIR})
target_include_directories(quillomar_octave_objects SYSTEM PRIVATE ${octave_include_dirs})
target_compile_definitions(quillomar_octave_objects PRIVATE NDEBUG)
# -O3 past the build type's -O2 (the test preset's RelWithDebInfo): the
# bench's core is built -O3, and at -O2 the whole call from Octave cost up
# to a fifth more on the rows that run on the Fibonacci heap. A Debug build
# keeps its own level.
set(quillomar_octave_optimisation $<$<NOT:$<CONFIG:Debug>>:-O3>)
target_compile_options(quillomar_octave_objects PRIVATE ${quillomar_octave_optimisation})
target_link_libraries(quillomar_octave_objects PRIVATE quillomar_warnings)
set_target_properties(quillomar_octave_objects PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

set(quillomar_octave_modules)
foreach(name IN LISTS quillomar_module_names)
  quillomar_module_own_sources(own_sources ${PROJECT_SOURCE_DIR} ${name})
  add_library(${name}_octave_mex MODULE ${own_sources} $<TARGET_OBJECTS:quillomar_octave_objects>)
  target_include_directories(${name}_octave_mex PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(${name}_octave_mex SYSTEM PRIVATE ${octave_include_dirs})
  target_compile_definitions(${name}_octave_mex PRIVATE NDEBUG)
  target_compile_options(${name}_octave_mex PRIVATE ${quillomar_octave_optimisation})
  target_link_libraries(${name}_octave_mex PRIVATE quillomar_warnings Threads::Threads)
  target_link_options(${name}_octave_mex PRIVATE ${octave_link_flags}
    "LINKER:--version-script=${PROJECT_SOURCE_DIR}/host/exports.map")
  set_target_properties(${name}_octave_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${quillomar_octave_dir}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  list(APPEND quillomar_octave_modules ${name})
endforeach()
set(quillomar_octave_mex $<TARGET_FILE:quillomar_octave_mex>)

# The m-files beside them: every one of m/ (the modules' help texts, help
# quillomar and the others, quillomar_path, the grid helpers and the demo)
# but the MATLAB build script, which stays in m/.
file(GLOB quillomar_m_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/m
     ${PROJECT_SOURCE_DIR}/m/*.m)
list(REMOVE_ITEM quillomar_m_files build_quillomar.m)
set(quillomar_octave_files)
foreach(name IN LISTS quillomar_m_files)
  add_custom_command(OUTPUT ${quillomar_octave_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/m/${name} ${quillomar_octave_dir}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/m/${name}
    VERBATIM)
  list(APPEND quillomar_octave_files ${quillomar_octave_dir}/${name})
endforeach()

add_custom_target(quillomar_octave ALL DEPENDS ${quillomar_octave_files})
foreach(name IN LISTS quillomar_octave_modules)
  add_dependencies(quillomar_octave ${name}_octave_mex)
endforeach()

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

# Each Octave module exports mexFunction and nothing else, and the host
# calls that the adapter redefines resolve inside it, not to Octave's exports.
foreach(name IN LISTS quillomar_octave_modules)
  quillomar_module_test_name(test_name octave_module_symbols ${name})
  add_test(NAME ${test_name}
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/module_symbols.sh $<TARGET_FILE:${name}_octave_mex> octave)
endforeach()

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

foreach(name IN LISTS quillomar_octave_modules)
  quillomar_module_test_name(test_name octave_script_module_symbols ${name})
  add_test(NAME ${test_name}
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/module_symbols.sh ${quillomar_script_dir}/${name}.mex octave)
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED quillomar_octave_script)
endforeach()
