#pragma once

namespace vallora::host {

// Attaches to the parent process's console; without one, and only under a
// debugger, opens a console of its own and points stdout and stderr at it.
void prepararConsole();

} // namespace vallora::host
