// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A function of a library loaded at run time (dlopen), found by its name, for the
// libraries that the game loads only once speech may be wanted.
#include <dlfcn.h>

namespace zorvana::speech {

// False when the library has no function of that name.
template <typename Function>
bool findFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace zorvana::speech
