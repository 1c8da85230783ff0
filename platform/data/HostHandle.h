#pragma once

#include <stdint.h>

// The database handle handed to a plug-in by its host: a small C struct that the data layer
// creates from one of its open connections. `TDatabase::AttachHandle` accepts only a handle
// made by `CreateHostHandle` whose magic number, layout version and driver name it knows.
// The handle never owns the connection: freeing it leaves the connection open.

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KORVA_HOST_HANDLE_MAGIC = 0x4B525641, /* "KRVA" */
    KORVA_HOST_HANDLE_VERSION = 1,
    KORVA_HOST_HANDLE_DRIVER_SIZE = 16
};

typedef struct KorvaHostHandle {
    uint32_t magic;                              /* KORVA_HOST_HANDLE_MAGIC */
    uint32_t version;                            /* KORVA_HOST_HANDLE_VERSION */
    char driver[KORVA_HOST_HANDLE_DRIVER_SIZE];  /* "SQLITE", NUL-terminated */
    void* native;                                /* the engine's connection (sqlite3*) */
} KorvaHostHandle;

/* A new handle for `native`, or NULL when the driver name does not fit or native is NULL.
   Free it with FreeHostHandle. */
KorvaHostHandle* CreateHostHandle(const char* driverName, void* native);

/* Clears the magic number and frees the handle; NULL is ignored. */
void FreeHostHandle(KorvaHostHandle* handle);

/* NULL when `handle` is a valid handle; otherwise a short English text naming what is wrong
   ("not a KORVA database handle", "unknown handle layout version", ...). */
const char* CheckHostHandle(const void* handle);

#ifdef __cplusplus
}
#endif
