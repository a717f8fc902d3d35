// Every sound the programs play by number: the planner's two dialog effects and its title
// character's voice lines (the character lines, the sort criteria, the single lines, the facts'
// lines and the profile questions' lines), and the saver's splats, engines and runner voices.
#include <cstdio>
#include <set>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_synth.h"

namespace mkmedia {

namespace {

// Voice lines of the planner that are not data: the character-line categories, the sort
// criteria and the lines played by number.
const int kPlannerVoices[] = {
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,  // months
    116, 117, 118, 119, 120, 121, 123, 124,                                          // misc
    174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 190, 191, 192,  // sort
    566, 567, 568, 569, 570, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583,
    584, 585, 586, 587, 588, 589, 591, 592, 593, 594, 595, 596, 597, 598, 599, 600,
};

std::string Name(const char* folder, const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return std::string(folder) + "/" + buf;
}

}  // namespace

void MakeSounds(Output& out, const StarterRows& rows) {
  out.wav(Name("Audio", "SFEX%4.4d.Wav", 10), MakeEffect(Effect::Close));
  out.wav(Name("Audio", "SFEX%4.4d.Wav", 11), MakeEffect(Effect::Open));

  std::set<int> voices(std::begin(kPlannerVoices), std::end(kPlannerVoices));
  for (int s : rows.factSounds) voices.insert(s + 200);
  for (const StarterRows::Question& q : rows.questions) voices.insert(q.handle);
  const Speaker telvo{205, 1.12, 1.0, 0.05};
  for (int v : voices)
    if (v >= 0 && v < 10000) out.wav(Name("Audio", "CHAR%4.4d.Wav", v), Voice(v, telvo));

  // The paint-ball field: two splats and the runners' lines, each runner with a voice of
  // its own.
  out.wav(Name("Ball", "SFEX%4.4d.Wav", 30), MakeEffect(Effect::Splat));
  out.wav(Name("Ball", "SFEX%4.4d.Wav", 31), MakeEffect(Effect::Splosh));
  const Speaker pravo{130, 0.95, 0.95, 0.06}, lorva{250, 1.2, 1.05, 0.04}, gelbrin{100, 0.88, 0.9, 0.08},
      mirt{300, 1.3, 1.15, 0.03};
  struct Line {
    int number;
    const Speaker* speaker;
  };
  const Line lines[] = {{1, &telvo}, {2, &telvo}, {3, &gelbrin}, {4, &gelbrin}, {5, &gelbrin}, {6, &mirt},
                        {7, &mirt},  {8, &mirt},  {9, &mirt},    {10, &pravo},  {11, &lorva}};
  for (const Line& l : lines) out.wav(Name("Ball", "CHAR%4.4d.Wav", l.number), Voice(l.number, *l.speaker));

  // The school street: the engines of the cab, the van and the blue car, and the title
  // character's steps; each loops until its crossing ends.
  out.wav(Name("School", "SFEX%4.4d.Wav", 35), MakeEffect(Effect::Cab));
  out.wav(Name("School", "SFEX%4.4d.Wav", 36), MakeEffect(Effect::Van));
  out.wav(Name("School", "SFEX%4.4d.Wav", 37), MakeEffect(Effect::Steps));
  out.wav(Name("School", "SFEX%4.4d.Wav", 38), MakeEffect(Effect::Car));
}

}  // namespace mkmedia
