// Loads the sound libraries by the names (sonames) the build found them under.
#include "platform/mss/src/mss_libs.h"

#include <dlfcn.h>

#include <mutex>

namespace mss {
namespace {

// Stores the address under the field's own pointer type. A missing name gives false, which ends
// the loader's && chain at that point.
template <class T>
bool Bind(void* lib, const char* name, T* out) {
  *out = reinterpret_cast<T>(dlsym(lib, name));
  return *out != nullptr;
}

// The name serves twice, as text for dlsym and as the field of the same name; lib and api must
// exist where it is used.
#define MSS_BIND(name) Bind(lib, #name, &api->name)

// SDL comes with the mixer, which needs it: one handle answers for both.
bool LoadSdl(SdlApi* api) {
  // dlsym on this handle also searches the libraries the mixer depends on, so the SDL_ names
  // resolve without opening SDL itself.
  void* lib = dlopen(MSS_SDL_MIXER_SONAME, RTLD_LAZY | RTLD_LOCAL);
  return lib && MSS_BIND(SDL_WasInit) && MSS_BIND(SDL_InitSubSystem) && MSS_BIND(SDL_QuitSubSystem) &&
         MSS_BIND(SDL_SetHint) && MSS_BIND(SDL_LogSetOutputFunction) && MSS_BIND(SDL_GetError) &&
         MSS_BIND(SDL_GetCurrentAudioDriver) && MSS_BIND(SDL_RWFromConstMem) && MSS_BIND(Mix_OpenAudioDevice) &&
         MSS_BIND(Mix_AllocateChannels) && MSS_BIND(Mix_SetPostMix) && MSS_BIND(Mix_CloseAudio) &&
         MSS_BIND(Mix_LoadWAV_RW) && MSS_BIND(Mix_FreeChunk);
}

bool LoadFluid(FluidApi* api) {
  void* lib = dlopen(MSS_FLUIDSYNTH_SONAME, RTLD_LAZY | RTLD_LOCAL);
  return lib && MSS_BIND(new_fluid_settings) && MSS_BIND(delete_fluid_settings) && MSS_BIND(fluid_settings_setnum) &&
         MSS_BIND(fluid_settings_setint) && MSS_BIND(fluid_set_log_function) && MSS_BIND(new_fluid_synth) &&
         MSS_BIND(delete_fluid_synth) && MSS_BIND(fluid_synth_sfload) && MSS_BIND(fluid_synth_system_reset) &&
         MSS_BIND(fluid_synth_all_notes_off) && MSS_BIND(fluid_synth_all_sounds_off) &&
         MSS_BIND(fluid_synth_write_float) && MSS_BIND(new_fluid_player) && MSS_BIND(delete_fluid_player) &&
         MSS_BIND(fluid_player_add_mem) && MSS_BIND(fluid_player_play) && MSS_BIND(fluid_player_stop) &&
         MSS_BIND(fluid_player_set_loop) && MSS_BIND(fluid_player_get_status);
}

#undef MSS_BIND

// The statics belong to each instance of the template, so SdlApi and FluidApi have separate
// tables, flags and load attempts.
template <class Api>
const Api* Once(bool (*load)(Api*)) {
  static Api api;
  static bool ok = false;
  static std::once_flag once;
  // Threads arriving during the load wait here, so none gets a half-filled table. A failed load is
  // not tried again.
  std::call_once(once, [&] { ok = load(&api); });
  return ok ? &api : nullptr;
}

}  // namespace

const SdlApi* Sdl() { return Once<SdlApi>(LoadSdl); }
const FluidApi* Fluid() { return Once<FluidApi>(LoadFluid); }

}  // namespace mss
