# The module's sources, by one rule: every .cpp of heap/, propagation/ and
# gateway/. Every build of the module follows it: the CMake targets here,
# the Octave package (cmake/dist.cmake writes the list into the package) and
# m/build_quillomar.m, which lists the same folders. A new source file in
# one of those folders reaches every build without being named anywhere.
#
# The headers of heap/ and propagation/ go with them, but for the debug
# checkers: a header named *_check.h is a checker for the tests and the fuzz
# build, beside the structure it checks, which the module's code includes
# only in the fuzz build; the package leaves every one out.
#
# quillomar_module_sources(<variable> <root>): the absolute paths, sorted.
function(quillomar_module_sources variable root)
  set(patterns ${root}/heap/*.cpp ${root}/propagation/*.cpp ${root}/gateway/*.cpp)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB sources ${patterns})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  endif()
  list(SORT sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillomar_module_headers(<variable> <root>): the headers that the module's
# sources include, the checkers left out; absolute paths, sorted.
function(quillomar_module_headers variable root)
  file(GLOB headers ${root}/heap/*.h ${root}/propagation/*.h)
  list(FILTER headers EXCLUDE REGEX "_check\\.h$")
  list(SORT headers)
  set(${variable} ${headers} PARENT_SCOPE)
endfunction()
