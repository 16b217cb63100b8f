// A library in the place of the app that lacks the entry point.
extern "C" __attribute__((visibility("default"))) int outra_funcao() { return 0; }
