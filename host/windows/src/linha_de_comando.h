#pragma once

#include <string>
#include <vector>

namespace vallora::host {

// The process's arguments after its own name, in UTF-8, as the shell splits
// the command line; none when the command line cannot be read.
std::vector<std::string> argumentosDaLinhaDeComando();

} // namespace vallora::host
