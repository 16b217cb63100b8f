/*
 * The interface between the Windows host (gestor_patio.exe) and the engine
 * library it loads from the "data" folder beside the executable. In Vallora the
 * engine is the `app` library itself: it runs the UI toolkit and the app.
 *
 * Plain C on purpose: only integers, UTF-8 texts and opaque handles cross it.
 * Whoever allocates a thing frees it, a pointer handed in is valid only for the
 * call unless said otherwise, and no exception may leave a function on either
 * side. Window, monitor and message values are the Win32 ones, carried as
 * void* and fixed-width integers so that this header needs no <windows.h>.
 *
 * The library exports one function, VL_MOTOR_API_ENTRADA, that returns the
 * table of operations for the version the host was built against (or NULL when
 * it does not speak that version). Every operation is called on the host's one
 * thread (the one running the message loop), and the engine calls back into
 * the host only on that thread.
 *
 * A plug-in library exports one function, VL_PLUGIN_ENTRADA, which the host
 * calls with the registrar the engine hands out for the plug-in's name.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define VL_EXPORTA __declspec(dllexport)
#else
#define VL_EXPORTA __attribute__((visibility("default")))
#endif

/* Version of the operation table below. */
#define VL_MOTOR_API_VERSAO 1u

/* Names of the exported entry points, for GetProcAddress. */
#define VL_MOTOR_API_ENTRADA "vallora_motor_api"
#define VL_PLUGIN_ENTRADA "vallora_plugin_registrar"

typedef struct VlMotor VlMotor;             /* the engine running the app */
typedef struct VlControlador VlControlador; /* the view controller; owns its engine */
typedef struct VlVista VlVista;             /* the view the engine draws into */

/*
 * What the engine runs. The three paths are relative to the executable's
 * folder (the engine resolves them there); the arguments are the app's
 * entry-point arguments, without the program's own name. Everything is UTF-8
 * and is copied by the engine during motor_criar.
 */
typedef struct VlProjeto {
    uint32_t tamanho; /* sizeof(VlProjeto) */
    const char* pasta_recursos;
    const char* arquivo_dados;
    const char* biblioteca_app;
    const char* const* argumentos;
    uint32_t quantidade_argumentos;
} VlProjeto;

/* Called once, on the host's thread, after the next frame was rendered. */
typedef void (*VlAoQuadro)(void* dados);

/*
 * A plug-in answers calls from the app on a named channel. The answer goes
 * back through `responder` before the handler returns: codigo 0 for success,
 * anything else for an error, with an optional UTF-8 text.
 */
typedef void (*VlResponder)(void* contexto_resposta, int32_t codigo, const char* texto);
typedef void (*VlTratadorPlugin)(void* dados, const char* metodo, const char* argumento,
                                 VlResponder responder, void* contexto_resposta);

/* Handed out by the engine for one plug-in; owned by the engine. */
typedef struct VlRegistrador VlRegistrador;
struct VlRegistrador {
    uint32_t tamanho;        /* sizeof(VlRegistrador) */
    const char* nome_plugin; /* the name it was asked for */
    void* contexto;          /* the engine's own */
    /* The top-level window the view lives in (HWND), or NULL before it has one. */
    void* (*janela)(VlRegistrador* registrador);
    /* Routes the calls of `canal` to `tratador`; `dados` is handed back to it. */
    void (*definir_tratador)(VlRegistrador* registrador, const char* canal,
                             VlTratadorPlugin tratador, void* dados);
};

/* The registration function of a plug-in library (VL_PLUGIN_ENTRADA). */
typedef void (*VlRegistrarPlugin)(VlRegistrador* registrador);

typedef struct VlMotorApi {
    uint32_t tamanho; /* sizeof(VlMotorApi) as the library knows it */
    uint32_t versao;  /* VL_MOTOR_API_VERSAO */

    /* A new engine for the project, or NULL when it cannot start. */
    VlMotor* (*motor_criar)(const VlProjeto* projeto);
    /* Frees an engine that was never handed to a controller. */
    void (*motor_destruir)(VlMotor* motor);

    /*
     * A view controller of the given size in physical pixels on `motor`, which
     * it takes over (also when `motor` is NULL, or when creation fails). NULL
     * only when nothing could be allocated.
     */
    VlControlador* (*controlador_criar)(int32_t largura, int32_t altura, VlMotor* motor);
    /* Releases the controller; this shuts the engine and the app down. */
    void (*controlador_destruir)(VlControlador* controlador);
    /* The controller's engine and view; NULL when it has none. */
    VlMotor* (*controlador_motor)(VlControlador* controlador);
    VlVista* (*controlador_vista)(VlControlador* controlador);
    /*
     * Lets the controller handle a message of the top-level window first.
     * Returns nonzero when it handled it, and then its result is in *resultado.
     */
    int32_t (*controlador_tratar_mensagem)(VlControlador* controlador, void* janela,
                                           uint32_t mensagem, uintptr_t wparam, intptr_t lparam,
                                           intptr_t* resultado);
    /* Renders a frame soon, even when nothing else asks for one. */
    void (*controlador_redesenhar)(VlControlador* controlador);

    /* The view's native window (HWND), a child-capable window. */
    void* (*vista_janela)(VlVista* vista);

    /* The set of installed fonts changed: reload the system fonts. */
    void (*motor_recarregar_fontes)(VlMotor* motor);
    /* Calls `ao_quadro` once after the next rendered frame. */
    void (*motor_ao_proximo_quadro)(VlMotor* motor, VlAoQuadro ao_quadro, void* dados);
    /* The registrar for the plug-in named `nome_plugin` (UTF-8); owned by the engine. */
    VlRegistrador* (*motor_registrador)(VlMotor* motor, const char* nome_plugin);

    /* The DPI of a monitor (HMONITOR); 96 when it cannot be told. */
    uint32_t (*dpi_do_monitor)(void* monitor);
    /* Points the engine's output streams at the process's current stdout and stderr. */
    void (*ressincronizar_saidas)(void);
} VlMotorApi;

/* The engine library's one export (VL_MOTOR_API_ENTRADA). */
typedef const VlMotorApi* (*VlObterMotorApi)(uint32_t versao);

#ifdef __cplusplus
}
#endif
