/*
 * Creates, frees and checks the C handle that carries a driver name and a native connection across
 * the plug-in boundary.
 */
#include "platform/data/HostHandle.h"

#include <cstring>
#include <new>

extern "C" {

KorvaHostHandle* CreateHostHandle(const char* driverName, void* native)
{
    if (driverName == nullptr || native == nullptr) return nullptr;
    // A name of 16 bytes or more is refused, so the copy keeps its terminating NUL.
    if (std::strlen(driverName) >= KORVA_HOST_HANDLE_DRIVER_SIZE) return nullptr;
    // The handle is value-initialised, so the driver array starts zeroed and strncpy's copy stays
    // terminated.
    KorvaHostHandle* handle = new (std::nothrow) KorvaHostHandle{};
    if (handle == nullptr) return nullptr;
    handle->magic = KORVA_HOST_HANDLE_MAGIC;
    handle->version = KORVA_HOST_HANDLE_VERSION;
    std::strncpy(handle->driver, driverName, KORVA_HOST_HANDLE_DRIVER_SIZE - 1);
    handle->native = native;
    return handle;
}

void FreeHostHandle(KorvaHostHandle* handle)
{
    if (handle == nullptr) return;
    handle->magic = 0;
    handle->native = nullptr;
    delete handle;
}

const char* CheckHostHandle(const void* handle)
{
    if (handle == nullptr) return "no handle was given";
    const KorvaHostHandle* h = static_cast<const KorvaHostHandle*>(handle);
    if (h->magic != KORVA_HOST_HANDLE_MAGIC) return "not a KORVA database handle";
    if (h->version != KORVA_HOST_HANDLE_VERSION) return "unknown handle layout version";
    // The checks run in order and the first failure is returned; the driver array must hold a NUL
    // before it is read as text.
    if (std::memchr(h->driver, '\0', KORVA_HOST_HANDLE_DRIVER_SIZE) == nullptr) return "the handle's driver name is damaged";
    if (h->native == nullptr) return "the handle holds no connection";
    return nullptr;
}

}  // extern "C"
