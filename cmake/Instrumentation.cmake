# The instrumented builds: MAGBEAD_SANITIZE (scripts/test.sh --sanitize) and MAGBEAD_FUZZ
# (scripts/fuzz.sh). Both are off in the normal build.

# AddressSanitizer + UndefinedBehaviorSanitizer over everything (scripts/test.sh --sanitize):
# any report stops the program, so a test or a level run that trips one fails. g++ leaves a
# float converted to an integer that cannot hold it out of "undefined" (clang has it in), so
# it is asked for by name.
option(MAGBEAD_SANITIZE "Build with ASan and UBSan" OFF)
set(MAGBEAD_TEST_ENVIRONMENT "")
if(MAGBEAD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # SDL loads Mesa's EGL driver for the picture tests and unloads it when its video
  # subsystem quits; what the driver never freed is then unreachable, from a module that is
  # gone, and LeakSanitizer can tell it neither from ours nor by module. Loaded with each test
  # program, the driver stays, and so do the pointers to its memory. (The sanitizer's own
  # runtime must come first on that list.)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_library(mesa_egl NAMES libEGL_mesa.so.0 EGL_mesa)
  find_file(mesa_swrast swrast_dri.so PATHS /usr/lib/x86_64-linux-gnu/dri /usr/lib64/dri /usr/lib/dri)
  set(preload "")
  foreach(lib IN ITEMS ${asan_runtime} ${mesa_egl} ${mesa_swrast})
    if(IS_ABSOLUTE "${lib}" AND EXISTS "${lib}")
      string(APPEND preload " ${lib}")
    endif()
  endforeach()
  string(STRIP "${preload}" preload)
  if(preload)
    set(MAGBEAD_TEST_ENVIRONMENT "LD_PRELOAD=${preload}")
  endif()
endif()

# libFuzzer targets in fuzz/ (scripts/fuzz.sh): clang only; everything is built with coverage
# and ASan + UBSan so that the fuzzer sees into the libraries it drives.
option(MAGBEAD_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
if(MAGBEAD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MAGBEAD_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
