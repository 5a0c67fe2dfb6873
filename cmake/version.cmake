# The project's version, in one place: CMakeLists.txt gives it to project(),
# and the package script (cmake/dist.cmake) names the package by it.
set(QUILLOMAR_VERSION 1.1.0)
