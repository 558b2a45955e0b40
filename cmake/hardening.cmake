# The hardened build that distributions ship: stack protector and stack clash protection,
# control-flow protection, glibc's fortified calls,
# the GOT read-only after start-up (-z relro -z now) and a position-independent executable.
# GCC and clang on ELF only; the sanitizer and fuzzing builds have their own instrumentation.
# Ours come first on each command line, so that a packager's own flags, which follow, win.
option(GLIMMET_HARDENING "Harden the build: stack protector, _FORTIFY_SOURCE, -z relro -z now, PIE" ON)
if(GLIMMET_HARDENING AND NOT GLIMMET_SANITIZE AND NOT GLIMMET_FUZZ
   AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Stack clash and control-flow protection where the compiler has them for this target
  # (-fcf-protection is x86's), as dpkg-buildflags gives them.
  include(CheckCXXCompilerFlag)
  set(hardening_flags -fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "GLIMMET_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      list(APPEND hardening_flags ${flag})
    endif()
  endforeach()
  list(JOIN hardening_flags " " hardening_flags)
  string(PREPEND CMAKE_CXX_FLAGS "${hardening_flags} ")
  foreach(kind EXE SHARED MODULE)
    string(PREPEND CMAKE_${kind}_LINKER_FLAGS "-Wl,-z,relro -Wl,-z,now ")
  endforeach()
  # glibc fortifies only an optimised build, and a second, different definition of a
  # packager's own would warn: theirs, when they give one, is the only one.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
endif()
