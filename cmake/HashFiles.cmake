# Writes OUT, a header naming in GLIMMERPOP_CONTENT_INPUTS a hash of the
# files in INPUTS: the code that draws the game's pictures and makes its
# sounds. The cache of what they make is keyed by it, so a change to that
# code is never met with pictures or sounds made by the old one.
# Run as: cmake -DOUT=... -DINPUTS=a;b;c -P HashFiles.cmake
set(all "")
list(SORT INPUTS)
foreach(f IN LISTS INPUTS)
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 total "${all}")
string(SUBSTRING "${total}" 0 16 short)
set(text "// Made by the build (cmake/HashFiles.cmake): a hash of the code that makes the art and sounds.\n#pragma once\n#define GLIMMERPOP_CONTENT_INPUTS \"${short}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
