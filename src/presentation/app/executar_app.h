#pragma once

// The app's entry point, which a host calls with its command line (the
// arguments go to the UI toolkit only; the app reads none of them).
//
// Environment:
//   VALLORA_DADOS             a folder that takes the place of the user's data
//                             folder (the app keeps its files in
//                             "<folder>/Vallora"), for tests and demos;
//   VALLORA_RELATORIO_INICIO  a file where the app writes, after the first
//                             frame and on every route change, the time to the
//                             first frame (also as the system's monotonic
//                             clock, primeiroQuadroMonotonicoNs) and the
//                             current location;
//   VALLORA_SAIR_NO_PRIMEIRO_QUADRO  "1": with the report above, the app ends
//                             once the first frame's report is written;
//   VALLORA_JANELA            the window's size in pixels, "LARGURAxALTURA";
//   VALLORA_CAPTURA           a PNG file: the window is saved there
//                             VALLORA_CAPTURA_MS (default 1500) ms after its
//                             first frame, and the app quits.

namespace vallora {

// Runs the app until its window is closed; returns the exit code. Failures
// propagate (the C entry point turns them into exit code 1).
int executarApp(int argc, char** argv, const char* pastaDados);

} // namespace vallora
