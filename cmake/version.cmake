# The project's version and the CMake it needs, each in one place:
# CMakeLists.txt gives the version to project(), and the package script
# (cmake/dist.cmake) names the package by it; both require the CMake below,
# and tools/require checks for it (reading it from this file). 3.21:
# CMakePresets.json of version 3, which tools/ configures through,
# PROJECT_IS_TOP_LEVEL and file(COPY_FILE).
set(QUILLOMAR_VERSION 1.4.0)
set(QUILLOMAR_CMAKE_MINIMUM 3.21)
