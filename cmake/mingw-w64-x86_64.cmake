# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, the posix thread
# model (std::thread and std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GLIMMET_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GLIMMET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GLIMMET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GLIMMET_MINGW_TRIPLE}-windres)

# The compiler's own sysroot and the prefix of the cross-built libraries
# (scripts/windows_build.sh passes it); try_compile's projects get it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GLIMMET_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${GLIMMET_MINGW_TRIPLE} ${GLIMMET_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests built for Windows run under wine, in the project's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine_run.sh")
