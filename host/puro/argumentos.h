#pragma once

// Command-line arguments of the Windows host, as the app receives them: UTF-8
// texts converted from the UTF-16 the system hands out. Portable C++, so that
// the conversion is checked on every platform.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vallora::host {

// At most this many UTF-16 units of one argument are read.
inline constexpr std::size_t maximoUnidadesArgumento = 32767;

// The UTF-8 form of `texto`, read up to its first NUL unit and at most
// `maximoUnidadesArgumento` units. A text that is not valid UTF-16 (an unpaired
// surrogate, also one left by the length limit) gives an empty text.
std::string utf16ParaUtf8(std::u16string_view texto);

// The app's entry-point arguments from the split command line: every argument
// after the program's own name, in order, each converted by utf16ParaUtf8.
std::vector<std::string> argumentosDoApp(std::span<const std::u16string_view> linhaDeComando);

} // namespace vallora::host
