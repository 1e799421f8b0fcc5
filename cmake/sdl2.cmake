# SPDX-License-Identifier: GPL-2.0-or-later
# SDL2, which the sound and the window both use: its own CMake package where it
# has one, else its pkg-config description. Looked up once for the whole build, so
# that both find the same library; ZORVANA_SDL2_TARGET names it, or is empty when
# SDL2 is not there (then the game is silent and there is no window game).
set(ZORVANA_SDL2_TARGET "")
if(EMSCRIPTEN OR NOT (ZORVANA_SOUND OR ZORVANA_WINDOW))
  return()
endif()
find_package(SDL2 CONFIG QUIET)
if(TARGET SDL2::SDL2)
  set(ZORVANA_SDL2_TARGET SDL2::SDL2)
else()
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
    if(SDL2_FOUND)
      set(ZORVANA_SDL2_TARGET PkgConfig::SDL2)
    endif()
  endif()
endif()
