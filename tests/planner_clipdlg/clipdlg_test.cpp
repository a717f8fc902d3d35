// The video-clip dialog run for real, offscreen, in a test installation: clips written into the
// drive root's smks folder or the CD's, watched in grabs of the dialog while they play; the
// sound engine on SDL's dummy driver, a cue counting as played once its slot is loaded.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "planner/dialogs/VidClipDilg.h"
#include "tests/support/audio_fixture.h"
#include "platform/crt/crt_rand.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"
#include "tests/support/qt_fixture.h"
#include "planner/res/resource.h"
#include "tools/smkwrite/smkwrite.h"

using namespace qtest_support;

namespace {

// Clips are numbered 0 to 73, which also makes this the divisor that turns a random number into a
// clip.
constexpr int kClips = 74;
const char kCdMessage[] = "Let's try putting in the CD first";
const char kMsgCaption[] = "Hang on a sec...";

// Clip n shows palette index n + 1; each index has a colour of its own.
std::array<std::uint8_t, 768> ClipPalette() {
  // Three bytes for each of 256 entries, in six-bit values of 0 to 63. Entries not set here stay
  // black.
  std::array<std::uint8_t, 768> p{};
  for (int i = 1; i <= kClips; ++i) {
    // The colour is the index written in base 8: index 10 has red 2 * 9 = 18, green 1 * 9 = 9 and
    // blue 63. From index 64 on red and green repeat, and blue falls to 33 to keep the colours
    // apart.
    p[i * 3] = static_cast<std::uint8_t>(i % 8 * 9);
    p[i * 3 + 1] = static_cast<std::uint8_t>(i / 8 % 8 * 9);
    p[i * 3 + 2] = static_cast<std::uint8_t>(63 - i / 64 * 30);
  }
  return p;
}

QRgb ClipColour(int n) {
  // Built once at the first call; the probes ask for these colours at each grab.
  static const auto p = ClipPalette();
  int i = n + 1;
  // qRgb sets the alpha byte, so it is masked off here and in the colours compared with this.
  return qRgb(smkwrite::Expand6(p[i * 3]), smkwrite::Expand6(p[i * 3 + 1]), smkwrite::Expand6(p[i * 3 + 2])) &
         0xFFFFFF;
}

// The clip whose colour this is, or -1.
int ClipOfColour(QRgb c) {
  for (int n = 0; n < kClips; ++n)
    if (ClipColour(n) == (c & 0xFFFFFF)) return n;
  return -1;
}

// The generator as the runtime library defines it, from its start-up seed.
std::vector<int> ExpectedPicks(int count) {
  std::vector<int> out;
  // One step from seed 1 gives 2745024, whose upper part is 41, and 41 % 74 is clip 41. The next
  // numbers are 18467 and 6334, so the picks begin 41, 41, 44. The multiplication is meant to wrap
  // in unsigned arithmetic.
  unsigned seed = 1;
  for (int i = 0; i < count; ++i) {
    seed = seed * 214013u + 2531011u;
    out.push_back(static_cast<int>((seed >> 16) & 0x7FFF) % kClips);
  }
  return out;
}

// Does act once, from inside whatever loop runs, when a visible window with this caption
// exists.
class WhenShown {
 public:
  // Start it before DoModal: the timer fires from the modal loop, which holds the test up until
  // something closes the dialog.
  WhenShown(const char* caption, std::function<void(HWND)> act) : caption_(caption), act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      HWND h = ::FindWindowA(nullptr, caption_.c_str());
      if (h && ::IsWindowVisible(h)) {
        // Stopped before act_ runs, so a loop inside act_ cannot set it off a second time.
        timer_.stop();
        ran = true;
        act_(h);
      }
    });
    timer_.start();
  }
  // Tells the test whether the window ever appeared, since otherwise act_ would have been skipped
  // silently.
  bool ran = false;

 private:
  std::string caption_;
  std::function<void(HWND)> act_;
  QTimer timer_;
};

// Watches a dialog while it is up: every few milliseconds a grab, from which a probe takes
// what it wants.
class Watcher {
 public:
  // Keeps a reference to the dialog, so declare the watcher after it; it is then destroyed first
  // and its timer cannot reach a dead dialog.
  Watcher(const CWnd& dlg, std::function<void(const QImage&)> probe) : dlg_(dlg), probe_(std::move(probe)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      HWND h = dlg_.GetSafeHwnd();
      // The timer also runs before the dialog has a window and after it has lost it.
      if (!h || !::IsWindow(h) || !::IsWindowVisible(h)) return;
      QImage shot = Grab(h);
      if (!shot.isNull()) probe_(shot);
    });
    timer_.start();
  }

 private:
  const CWnd& dlg_;
  std::function<void(const QImage&)> probe_;
  QTimer timer_;
};

class ClipDialog : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // These globals outlive a test, and the flag left by a finished clip changes what closing the
    // dialog does.
    g_bClipPlaying = 0;
    g_szCdRoot[0] = 0;
    g_nLastKey = 0;
    crt::srand(1);  // the generator as the program starts with it
    // 594 and 595 are the lines spoken on closing; the files have to exist, because a cue counts
    // as played only once it is loaded.
    for (int n : {594, 595}) Sound("Audio/CHAR%4.4d.Wav", n);
    for (int n : {10, 11}) Sound("Audio/SFEX%4.4d.Wav", n);
    g_bSoundOn = 1;
    ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the engine is shut down while the base fixture is still up.
    SndShutdown();
    g_szCdRoot[0] = 0;
    QtFixture::TearDown();
  }

  void Sound(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    // An eight-bit tone of 40 ms at the rate SndInit is given, with a pitch that depends on the
    // number.
    audiotest::Bytes wav = audiotest::ToneWav8(22050, 400 + n, 40);
    install().write(name, std::string(wav.begin(), wav.end()));
  }
  static bool Played(int n) { return pSS && pSS->m_pHSnds[n] != nullptr; }
  // Either of the two lines may be chosen, so a test can ask only whether one of them was.
  static bool CloseLinePlayed() { return Played(594) || Played(595); }

  // Clip n below folder (relative to the installation): frames of its own colour, w x h.
  void WriteClip(const std::string& folder, int n, int frames = 5, int fps = 25, int w = 64, int h = 48) {
    smkwrite::Clip clip;
    clip.width = w;
    clip.height = h;
    clip.frameRate = smkwrite::FrameRateForFps(fps);
    for (int f = 0; f < frames; ++f) {
      smkwrite::Frame fr;
      // Every pixel holds n + 1, so one pixel of a grab is enough to name the clip.
      fr.pixels.assign(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(n + 1));
      // The palette travels with the first frame and holds for the frames after it.
      if (f == 0) {
        fr.hasPalette = true;
        fr.palette6 = ClipPalette();
      }
      clip.frames.push_back(std::move(fr));
    }
    char name[32];
    std::snprintf(name, sizeof name, "/CIN%4.4d.smk", n);
    install().mkdirs(folder);
    std::string err;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(smkwrite::WriteFile(clip, install().path(folder + name), &err)) << err;
  }
  void WriteAllClips(const std::string& folder) {
    for (int n = 0; n < kClips; ++n) WriteClip(folder, n);
  }

  // Runs one dialog; the clip it showed at (31, 31), or -1 when none was seen.
  int RunAndSee(int* result = nullptr) {
    VidClipDilg dlg;
    int seen = -1;
    // The clip starts at (27, 27) and is 64 by 48, so (31, 31) is inside it. Colours of the
    // dialog's own picture give -1 and are passed over, and the last clip seen stays.
    Watcher w(dlg, [&seen](const QImage& shot) {
      int n = ClipOfColour(shot.pixel(31, 31));
      if (n >= 0) seen = n;
    });
    int r = dlg.DoModal();
    if (result) *result = r;
    return seen;
  }
};

TEST_F(ClipDialog, ClipsComeInTheSameOrderEveryRun) {
  WriteAllClips("smks");
  const std::vector<int> expected = ExpectedPicks(5);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Both runs start the generator at seed 1, so equal picks show that the choice depends on
    // nothing else.
    crt::srand(1);  // a new start of the program
    std::vector<int> picks;
    for (int i = 0; i < 5; ++i) {
      int result = 0;
      picks.push_back(RunAndSee(&result));
      EXPECT_EQ(result, -1) << "a played clip ends the dialog";
    }
    EXPECT_EQ(picks, expected);
  }
}

TEST_F(ClipDialog, ClipPlaysIntoTheDialogOverItsPicture) {
  const int n = ExpectedPicks(1)[0];
  WriteClip("smks", n, 6, 20);
  VidClipDilg dlg;
  QImage during;
  Watcher w(dlg, [&](const QImage& shot) {
    // Keeps the first grab that shows the clip and ignores the later ones.
    if (during.isNull() && ClipOfColour(shot.pixel(27, 27)) == n) during = shot;
  });
  EXPECT_EQ(dlg.DoModal(), -1);
  ASSERT_FALSE(during.isNull()) << "the clip never showed";
  SavePng(during, "playing");
  const QRgb c = ClipColour(n);
  EXPECT_EQ(during.pixel(27, 27) & 0xFFFFFF, c);
  // The clip covers x from 27 to 90 and y from 27 to 74. This checks the far corner, and the next
  // checks the pixels just outside at 91, 75 and 26.
  EXPECT_EQ(during.pixel(27 + 63, 27 + 47) & 0xFFFFFF, c) << "the clip's last pixel";
  EXPECT_NE(during.pixel(27 + 64, 27) & 0xFFFFFF, c) << "the picture beside the clip";
  EXPECT_NE(during.pixel(27, 27 + 48) & 0xFFFFFF, c);
  EXPECT_NE(during.pixel(26, 26) & 0xFFFFFF, c);
  // The flag stays 1 after a clip has run to its end; stopping a clip sets it to 0.
  EXPECT_EQ(g_bClipPlaying, 1) << "played to its end";
  EXPECT_FALSE(CloseLinePlayed());
}

TEST_F(ClipDialog, DialogIsTheTemplatesTelevisionSet) {
  VidClipDilg dlg;
  char caption[64] = "?";
  RECT client{}, poster{}, units{0, 0, 250, 183};
  // Starts in dialog units; MapDialogRect turns it into pixels in place, so the size is compared
  // without assuming a font.
  bool posterVisible = false;
  // There are no clips here, so the CD message opens, and the dialog is measured while it stands
  // behind that message.
  WhenShown msg(kMsgCaption, [&](HWND box) {
    HWND h = dlg.GetSafeHwnd();
    ::GetWindowTextA(h, caption, sizeof caption);
    ::GetClientRect(h, &client);
    ::MapDialogRect(h, &units);
    // The poster's rectangle comes in screen coordinates and is mapped to the dialog's client area
    // as two points, so that (0, 0) means its corner.
    if (HWND p = ::GetDlgItem(h, IDC_VIDCLIP_POSTER)) {
      ::GetWindowRect(p, &poster);
      ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&poster), 2);
      posterVisible = ::IsWindowVisible(p);
    }
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Runs a little later, after the posted OK has closed the message and the dialog is back in
    // its own loop.
    QTimer::singleShot(20, [h] { CloseBox(h); });
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_TRUE(msg.ran);
  EXPECT_STREQ(caption, "");
  EXPECT_EQ(client.right, units.right) << "250 dialog units wide";
  EXPECT_EQ(client.bottom, units.bottom) << "183 dialog units high";
  EXPECT_TRUE(posterVisible);
  EXPECT_EQ(poster.left, 0);
  EXPECT_EQ(poster.top, 0);
  EXPECT_EQ(poster.right, client.right) << "the picture fills the dialog";
  EXPECT_EQ(poster.bottom, client.bottom);
}

TEST_F(ClipDialog, NoClipFilesGivesTheCdMessageAndTheDialogStaysOpen) {
  struct Case {
    const char* name;
    const char* cdRoot;
    const char* clipFolder;  // where a clip lies that the dialog must not find; NULL: none
  } cases[] = {
      {"no clips, no CD root", "", nullptr},
      {"a CD root without clips", "E:\\", nullptr},
      {"clips in another folder", "E:\\", "CD/smk"},
      {"another clip number only", "", "smks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new seed the second case would get the next pick, and the clip numbers worked out
    // from n would no longer fit.
    crt::srand(1);
    const int n = ExpectedPicks(1)[0];
    std::snprintf(g_szCdRoot, sizeof g_szCdRoot, "%s", c.cdRoot);
    // For the folder "smks", which is searched, the clip gets the number after the pick, 42 for
    // 41, so the file looked for is still missing. In "CD/smk" the right number lies in the wrong
    // folder.
    if (c.clipFolder) WriteClip(c.clipFolder, std::strcmp(c.clipFolder, "smks") == 0 ? (n + 1) % kClips : n);
    VidClipDilg dlg;
    std::string text = "<not shown>";
    bool openBehind = false, stillOpen = false;
    WhenShown msg(kMsgCaption, [&](HWND box) {
      char buf[128] = "";
      ::GetDlgItemTextA(box, IDC_MSG_TEXT, buf, sizeof buf);
      text = buf;
      HWND h = dlg.GetSafeHwnd();
      openBehind = h && ::IsWindowVisible(h);
      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
      // After the message the video dialog waits for the user.
      QTimer::singleShot(300, [&stillOpen, h] {
        // The handle was taken earlier and may be dead by now, so IsWindow is asked first.
        stillOpen = ::IsWindow(h) && ::IsWindowVisible(h);
        CloseBox(h);
      });
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "closed by the user";
    EXPECT_TRUE(msg.ran);
    EXPECT_EQ(text, kCdMessage);
    EXPECT_TRUE(openBehind) << "the video dialog shows behind the message";
    EXPECT_TRUE(stillOpen) << "the dialog stays after the message";
    EXPECT_EQ(g_bClipPlaying, 0);
    EXPECT_FALSE(CloseLinePlayed()) << "no clip played, so closing says nothing";
  }
}

TEST_F(ClipDialog, ClipOnTheCdPlays) {
  // With this root the dialog finds clips in the installation's CD folder, as the clip shown below
  // proves.
  std::snprintf(g_szCdRoot, sizeof g_szCdRoot, "%s", "E:\\");
  WriteAllClips("CD/smks");
  int result = 0;
  EXPECT_EQ(RunAndSee(&result), ExpectedPicks(1)[0]);
  EXPECT_EQ(result, -1);
}

TEST_F(ClipDialog, ClipInTheDriveRootWinsOverTheCd) {
  std::snprintf(g_szCdRoot, sizeof g_szCdRoot, "%s", "E:\\");
  const int n = ExpectedPicks(1)[0];
  WriteClip("smks", n);
  // The CD's clip of the same name shows another colour.
  smkwrite::Clip other;
  other.width = 64;
  other.height = 48;
  other.frames.resize(5);
  // For n = 41 this is palette index 44, the colour of clip 43. Had the CD's file been taken,
  // RunAndSee would return 43 and not 41.
  for (auto& f : other.frames) f.pixels.assign(64 * 48, static_cast<std::uint8_t>((n + 2) % kClips + 1));
  other.frames[0].hasPalette = true;
  other.frames[0].palette6 = ClipPalette();
  char name[32];
  std::snprintf(name, sizeof name, "CD/smks/CIN%4.4d.smk", n);
  install().mkdirs("CD/smks");
  ASSERT_TRUE(smkwrite::WriteFile(other, install().path(name)));
  EXPECT_EQ(RunAndSee(), n);
}

TEST_F(ClipDialog, ClipThatCannotBeDecodedEndsTheDialogAsAPlayedOne) {
  const int n = ExpectedPicks(1)[0];
  char name[32];
  std::snprintf(name, sizeof name, "smks/CIN%4.4d.smk", n);
  // An empty file, one with a plausible start that breaks off, and 4096 bytes of 0xFF: they fail
  // at different depths of the reading.
  for (const std::string& content : {std::string(), std::string("SMK2 not really a clip"), std::string(4096, '\xff')}) {
    SCOPED_TRACE(content.size());
    crt::srand(1);
    install().write(name, content);
    VidClipDilg dlg;
    bool message = false;
    // Not expected to run; if the message does appear, this closes both windows, so the test fails
    // and does not hang in DoModal.
    WhenShown msg(kMsgCaption, [&](HWND box) {
      message = true;
      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
      HWND h = dlg.GetSafeHwnd();
      QTimer::singleShot(20, [h] { CloseBox(h); });
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(message) << "the file is there, so no CD message";
    EXPECT_EQ(g_bClipPlaying, 1) << "the player returned as for a clip at its end";
    EXPECT_FALSE(CloseLinePlayed());
  }
}

TEST_F(ClipDialog, CloseBoxWhilePlayingStopsTheClipWithACloseLine) {
  const int n = ExpectedPicks(1)[0];
  // 100 frames at 10 a second, so a return within five seconds proves that the clip was cut short.
  WriteClip("smks", n, 100, 10);  // ten seconds
  VidClipDilg dlg;
  bool shown = false;
  Watcher w(dlg, [&](const QImage& shot) {
    // Closes only after the clip has been seen, and once: shown keeps later grabs from starting
    // more timers.
    if (!shown && ClipOfColour(shot.pixel(27, 27)) == n) {
      shown = true;
      QTimer::singleShot(50, [&] { CloseBox(dlg.GetSafeHwnd()); });
    }
  });
  QElapsedTimer t;
  t.start();
  // Closing during a clip returns -1, like a clip that ended, while closing the waiting dialog
  // returns IDCANCEL.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_LT(t.elapsed(), 5000) << "the clip was stopped";
  EXPECT_TRUE(shown);
  EXPECT_TRUE(CloseLinePlayed()) << "a line of category 10";
  EXPECT_EQ(g_bClipPlaying, 0) << "stopped before its end";
}

TEST_F(ClipDialog, FlagLeftByAFinishedClipMakesClosingTheCdMessageSpeak) {
  // Only the first pick's clip is there; the generator may pick it again before another.
  const std::vector<int> picks = ExpectedPicks(kClips);
  WriteClip("smks", picks[0]);
  size_t i = 0;
  // The picks begin 41, 41, 44, so this plays clip 41 twice and stops at 44, which has no file.
  // The generator is not seeded again, so each dialog takes the next pick and stays in step with
  // i.
  for (; picks[i] == picks[0]; ++i) {
    int result = 0;
    EXPECT_EQ(RunAndSee(&result), picks[0]);
    EXPECT_EQ(result, -1);
  }
  EXPECT_EQ(g_bClipPlaying, 1);
  EXPECT_FALSE(CloseLinePlayed());

  // Takes the pick whose clip is missing. Nothing has reset the flag since the last clip ended.
  VidClipDilg dlg;
  WhenShown msg(kMsgCaption, [&](HWND box) {
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND h = dlg.GetSafeHwnd();
    QTimer::singleShot(50, [h] { CloseBox(h); });
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(msg.ran);
  // The same closing is silent when the flag is 0, as the test for missing clips shows.
  EXPECT_TRUE(CloseLinePlayed()) << "the flag was still set";
}

}  // namespace
