#include "platform/QuietAlsa.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
namespace {
// snd_lib_error_handler_t, as ALSA's error.h declares it.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(ErrorHandler);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void quietAlsa() {
    // SDL opens the same library by name later and gets this copy of it, so
    // the handler holds for SDL's calls. It stays loaded for good: SDL keeps
    // using it and a second load would only count up.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&sayNothing);
}
#else
void quietAlsa() {}
#endif

} // namespace platform
