#pragma once
// The calls the sound system makes into SDL, SDL_mixer and FluidSynth, resolved from their
// libraries when first needed rather than by the program's loader, each kept out of the global
// symbol scope. A program starts without the forty-odd libraries the sound stack brings with
// it; they are mapped once the sound system starts (on a thread of its own) or a sound needs
// them, whichever comes first.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace mss {

struct SdlApi {
  decltype(&::SDL_WasInit) SDL_WasInit;
  decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
  decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
  decltype(&::SDL_SetHint) SDL_SetHint;
  decltype(&::SDL_LogSetOutputFunction) SDL_LogSetOutputFunction;
  decltype(&::SDL_GetError) SDL_GetError;
  decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver;
  decltype(&::SDL_RWFromConstMem) SDL_RWFromConstMem;
  decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice;
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
  decltype(&::Mix_SetPostMix) Mix_SetPostMix;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio;
  decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk;
};

struct FluidApi {
  decltype(&::new_fluid_settings) new_fluid_settings;
  decltype(&::delete_fluid_settings) delete_fluid_settings;
  decltype(&::fluid_settings_setnum) fluid_settings_setnum;
  decltype(&::fluid_settings_setint) fluid_settings_setint;
  decltype(&::fluid_set_log_function) fluid_set_log_function;
  decltype(&::new_fluid_synth) new_fluid_synth;
  decltype(&::delete_fluid_synth) delete_fluid_synth;
  decltype(&::fluid_synth_sfload) fluid_synth_sfload;
  decltype(&::fluid_synth_system_reset) fluid_synth_system_reset;
  decltype(&::fluid_synth_all_notes_off) fluid_synth_all_notes_off;
  decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off;
  decltype(&::fluid_synth_write_float) fluid_synth_write_float;
  decltype(&::new_fluid_player) new_fluid_player;
  decltype(&::delete_fluid_player) delete_fluid_player;
  decltype(&::fluid_player_add_mem) fluid_player_add_mem;
  decltype(&::fluid_player_play) fluid_player_play;
  decltype(&::fluid_player_stop) fluid_player_stop;
  decltype(&::fluid_player_set_loop) fluid_player_set_loop;
  decltype(&::fluid_player_get_status) fluid_player_get_status;
};

// Loaded on the first call (thread-safe); NULL when a library cannot be loaded, then always.
const SdlApi* Sdl();
const FluidApi* Fluid();

}  // namespace mss
