#pragma once

// Libraries of the app loaded when first needed instead of with the app: a
// piece that brings big dependencies of its own (Tesseract, Qt Multimedia)
// lives in a library beside the app's, and only its one entry point is
// looked up.

namespace vallora {

// The entry point `entrada` of the library file `biblioteca`, looked for in
// the folder of the binary this function is part of (the app's library),
// loaded once by full path and never unloaded (what it made may outlive any
// caller); null when the library or the entry point is missing. Safe to
// call from any thread.
void* entradaDeModuloVizinho(const char* biblioteca, const char* entrada);

} // namespace vallora
