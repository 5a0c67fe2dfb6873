# The module's sources, by one rule. The loadable modules are the folders of
# modules/: modules/<name>/ holds what is <name>'s alone (its mexFunction),
# and module <name> is built from every .cpp of the shared folders, which
# module_folders.txt lists (the code every module shares, the modules'
# entries included), and every .cpp of modules/<name>/. Every build of the
# modules follows it: the CMake targets here, the Octave package
# (cmake/dist.cmake writes the lists into the package) and
# m/build_quillomar.m, which reads the same list. A new source file, or a
# new module folder, reaches every build without being named anywhere; a
# new shared folder is named in module_folders.txt alone.
#
# The headers of the shared folders go with them, but for the debug
# checkers: a header named *_check.h is a checker for the tests and the fuzz
# build, beside the structure it checks, which the module's code includes
# only in the fuzz build; the package leaves every one out.
#
# quillomar_module_folders(<variable> <root>): the shared folders, as
# module_folders.txt lists them (from the lowest layer up), relative to
# <root>. A change to the list configures the build again.
function(quillomar_module_folders variable root)
  file(STRINGS ${root}/module_folders.txt lines)
  set(folders)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line AND NOT line MATCHES "^#")
      list(APPEND folders ${line})
    endif()
  endforeach()
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/module_folders.txt)
  endif()
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()

# quillomar_module_sources(<variable> <root>): the shared sources, absolute
# paths, sorted.
function(quillomar_module_sources variable root)
  quillomar_module_folders(folders ${root})
  list(TRANSFORM folders PREPEND ${root}/ OUTPUT_VARIABLE patterns)
  list(TRANSFORM patterns APPEND /*.cpp)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB sources ${patterns})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  endif()
  list(SORT sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The host layer's seams that a build picks, beside the shared sources:
# each is a folder of host/ whose every .cpp goes in whole, so that a new
# file reaches every build that picks the folder without being named.
#
# quillomar_shipped_sources(<variable> <root>): the seams as shipped
# (host/shipped/: the allocations, the parallel front's tuning), which
# every loadable module links and the tests, the fuzzer and the benchmarks
# replace with their own; absolute paths, sorted.
function(quillomar_shipped_sources variable root)
  quillomar_folder_sources(sources ${root}/host/shipped)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillomar_octave_adapter_sources(<variable> <root>): the Octave adapter
# (host/octave/), which every module built for Octave adds; absolute paths,
# sorted.
function(quillomar_octave_adapter_sources variable root)
  quillomar_folder_sources(sources ${root}/host/octave)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillomar_folder_sources(<variable> <folder>): every .cpp of <folder>,
# sorted.
function(quillomar_folder_sources variable folder)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB sources ${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  list(SORT sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillomar_module_names(<variable> <root>): the loadable modules, one per
# folder of modules/, sorted (quillomar, quillomar_batch, quillomar_grid, ...).
function(quillomar_module_names variable root)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root}/modules ${root}/modules/*)
  set(names)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${root}/modules/${entry})
      list(APPEND names ${entry})
    endif()
  endforeach()
  list(SORT names)
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

# quillomar_module_own_sources(<variable> <root> <name>): what module <name>
# adds to the shared sources: every .cpp of modules/<name>/, sorted.
function(quillomar_module_own_sources variable root name)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB sources ${root}/modules/${name}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${root}/modules/${name}/*.cpp)
  endif()
  list(SORT sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillomar_module_headers(<variable> <root>): the headers that the module's
# sources include, the checkers left out; absolute paths, sorted.
function(quillomar_module_headers variable root)
  quillomar_module_folders(folders ${root})
  list(TRANSFORM folders PREPEND ${root}/ OUTPUT_VARIABLE patterns)
  list(TRANSFORM patterns APPEND /*.h)
  file(GLOB headers ${patterns})
  list(FILTER headers EXCLUDE REGEX "_check\\.h$")
  list(SORT headers)
  set(${variable} ${headers} PARENT_SCOPE)
endfunction()

# quillomar_module_test_name(<variable> <prefix> <name>): the name of a test
# of module <name>: <prefix> itself for quillomar, <prefix>_<name> for any
# other, so that quillomar's tests keep the names they have always had.
function(quillomar_module_test_name variable prefix name)
  if(name STREQUAL "quillomar")
    set(${variable} ${prefix} PARENT_SCOPE)
  else()
    set(${variable} ${prefix}_${name} PARENT_SCOPE)
  endif()
endfunction()
