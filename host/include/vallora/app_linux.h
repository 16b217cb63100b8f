/*
 * The entry point of the `app` library on Linux, which the launcher
 * (gestor_patio) finds in the "data" folder beside itself and calls with its
 * own arguments. Plain C: only the arguments cross it, and no exception may
 * leave it.
 */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Name of the exported entry point, for dlsym. */
#define VL_APP_ENTRADA "vallora_app_executar"

/*
 * Runs the app until its window is closed and returns the process's exit code.
 * `argv[0]` is the launcher's path; `pasta_dados` is the absolute path of the
 * "data" folder the library was loaded from (UTF-8).
 */
typedef int (*VlAppExecutar)(int argc, char** argv, const char* pasta_dados);

#ifdef __cplusplus
}
#endif
