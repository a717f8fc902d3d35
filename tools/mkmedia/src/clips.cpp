// The video clips on the CD: "CIN%4.4d.smk", 0 to 73, each a two-second animation with a
// tune of its own. The number picks the kind of animation, the colours and the tune, and a
// caption names the clip.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"
#include "tools/mkmedia/src/media_synth.h"
#include "tools/smkwrite/smkwrite.h"

namespace mkmedia {

namespace {

constexpr int kClipW = 320, kClipH = 240;
// At kFps frames a second, 20 frames last 20 / 10 = 2 seconds. MakeClips sizes the tune from the
// same two constants, so picture and sound keep the same length.
constexpr int kFrames = 20;
constexpr int kFps = 10;
constexpr int kClips = 74;

// ClipFrame picks from this table with a literal % 12, so the number there has to follow any
// change in length.
const Glyph kParade[] = {Glyph::Heart, Glyph::Star, Glyph::Sun, Glyph::Flower, Glyph::Apple, Glyph::Bell,
                         Glyph::Gift, Glyph::Snowflake, Glyph::Bulb, Glyph::Envelope, Glyph::Tv, Glyph::Clock};

// The remainder of a negative number is negative in C++, so 360 is added and the remainder taken
// again: -30 gives 330 and 659 gives 299. Callers can therefore add any offset to a hue.
QColor Hue(int deg, int s, int v) { return QColor::fromHsv(((deg % 360) + 360) % 360, s, v); }

QImage ClipFrame(int n, int f) {
  const int kind = n % 6;
  // 47 and 360 share no factor, so no two clips have the same base hue; clip 8 gets 376 % 360 =
  // 16.
  const int hue = (n * 47) % 360;
  // Dividing by kFrames - 1 makes t reach both ends: frame 0 gives 0 and frame 19 gives exactly 1.
  const double t = static_cast<double>(f) / (kFrames - 1);
  QImage img = NewImage(kClipW, kClipH, Hue(hue, 90, 200));
  QPainter p(&img);
  Prepare(p);
  QLinearGradient bg(QPointF(0, 0), QPointF(0, kClipH));
  bg.setColorAt(0, Hue(hue, 120, 120));
  bg.setColorAt(1, Hue(hue + 40, 60, 230));
  p.fillRect(QRectF(0, 0, kClipW, kClipH), bg);
  // Floor.
  p.setPen(Qt::NoPen);
  p.setBrush(Hue(hue + 180, 80, 150));
  p.drawRect(QRectF(0, 170, kClipW, 40));
  GlyphStyle s;
  s.fill = Hue(hue + 180, 160, 250);
  s.accent = Hue(hue + 120, 200, 230);
  s.line = QColor(20, 20, 20);
  s.lineWidth = 3;
  switch (kind) {
    case 0: {  // a ball bouncing across
      // The absolute sine has three humps over the clip, so the ball touches down at t = 0, 1/3,
      // 2/3 and 1. The shadow narrows from 20 to 12 as the ball rises.
      const double x = 30 + t * 260, bounce = std::fabs(std::sin(t * M_PI * 3));
      const double y = 160 - bounce * 110;
      p.setBrush(QColor(0, 0, 0, 70));
      p.drawEllipse(QPointF(x, 172), 20 - bounce * 8, 5);
      QRadialGradient rg(QPointF(x - 8, y - 10), 30);
      rg.setColorAt(0, QColor(255, 255, 255));
      rg.setColorAt(1, s.accent);
      p.setBrush(rg);
      p.setPen(QPen(QColor(30, 30, 30), 2));
      p.drawEllipse(QPointF(x, y), 22, 22);
      break;
    }
    case 1: {  // the title character pops up and grows
      // The box is placed by its lower edge at 176, so the face grows upwards from the floor, from
      // 60 to about 146 pixels, with a small wobble.
      const double sz = 60 + 90 * std::sin(t * M_PI * 0.5) + 8 * std::sin(t * 12);
      s.fill = QColor(250, 170, 60);
      s.accent = QColor(90, 60, 160);
      DrawGlyph(p, Glyph::Face, QRectF(160 - sz / 2, 176 - sz, sz, sz), s);
      break;
    }
    case 2: {  // fireworks
      for (int k = 0; k < 3; ++k) {
        // Bursts start a quarter of the clip apart and last half of it. At t = 0.5 the first is at
        // u = 1, the second at 0.5 and the third, at 0, is skipped.
        const double start = k * 0.25, u = (t - start) / 0.5;
        if (u <= 0 || u > 1) continue;
        const QPointF c(70 + 90 * k, 60 + 25 * (k % 2));
        for (int r = 0; r < 10; ++r) {
          const double a = r * 2 * M_PI / 10 + k;
          const QPointF q(c.x() + std::cos(a) * 60 * u, c.y() + std::sin(a) * 60 * u + 20 * u * u);
          p.setBrush(Hue(hue + 60 * k + 20 * r, 200, 255));
          p.setPen(Qt::NoPen);
          p.drawEllipse(q, 4 * (1 - u) + 1.5, 4 * (1 - u) + 1.5);
        }
      }
      break;
    }
    case 3: {  // a car drives along the floor
      // x runs from -80 to 380 and the car reaches 40 to each side, so it starts and ends outside
      // the 320-pixel picture.
      const double x = -80 + t * 460;
      p.setPen(QPen(QColor(30, 30, 30), 2));
      p.setBrush(s.accent);
      p.drawRoundedRect(QRectF(x - 40, 140, 80, 24), 8, 8);
      p.drawRoundedRect(QRectF(x - 22, 124, 44, 20), 6, 6);
      p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QPointF(x - 24, 166), 9, 9);
      p.drawEllipse(QPointF(x + 24, 166), 9, 9);
      break;
    }
    case 4: {  // a parade of pictures on a wave
      for (int k = 0; k < 3; ++k) {
        const Glyph g = kParade[(n + k * 5) % 12];
        // The wrap at 400 keeps x between -40 and 360. A picture is 60 wide, so it jumps back only
        // while out of sight.
        const double x = -40 + std::fmod(t * 300 + k * 120, 400), y = 90 + 30 * std::sin(t * 6 + k);
        DrawGlyph(p, g, QRectF(x - 30, y - 30, 60, 60), s);
      }
      break;
    }
    default: {  // a spinning star
      // Moving the origin first makes the star turn about its own centre; the restore keeps the
      // caption upright.
      p.save();
      p.translate(160, 100);
      p.rotate(t * 360);
      DrawGlyph(p, (n % 2) ? Glyph::Star : Glyph::Sun, QRectF(-70, -70, 140, 140), s);
      p.restore();
      break;
    }
  }
  // Caption band.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 30));
  p.drawRect(QRectF(0, 212, kClipW, 28));
  char caption[32];
  std::snprintf(caption, sizeof caption, "Clip %d", n);
  CentredText(p, QRectF(8, 214, kClipW - 16, 24), QString::fromLatin1(caption), QColor(250, 240, 200), 18, true);
  return img;
}

}  // namespace

void MakeClips(Output& out) {
  // 22050 / 10 divides evenly into 2205 samples, so the per-frame slices leave no remainder.
  const int perFrame = kSoundRate / kFps;
  for (int n = 0; n < kClips; ++n) {
    std::vector<QImage> frames;
    ColourSet set;
    for (int f = 0; f < kFrames; ++f) {
      frames.push_back(ClipFrame(n, f));
      set.add(frames.back());
    }
    // The table is built only after all the frames have been added. They share it, which is why
    // only frame 0 carries a palette.
    set.build(256, 0);
    std::array<std::uint8_t, 768> pal6{};
    for (size_t i = 0; i < set.colours().size(); ++i) {
      // The clip's palette has 6 bits a channel, so 255 becomes 63. Entries past the last colour
      // stay black.
      pal6[i * 3] = set.colours()[i].r >> 2;
      pal6[i * 3 + 1] = set.colours()[i].g >> 2;
      pal6[i * 3 + 2] = set.colours()[i].b >> 2;
    }
    const std::vector<std::uint8_t> audio = ToPcm8(Jingle(n, perFrame * kFrames, perFrame));
    smkwrite::Clip clip;
    clip.width = kClipW;
    clip.height = kClipH;
    clip.frameRate = smkwrite::FrameRateForFps(kFps);
    clip.audioRate = kSoundRate;
    clip.audioBits = 8;
    clip.audioChannels = 1;
    for (int f = 0; f < kFrames; ++f) {
      smkwrite::Frame fr;
      fr.pixels = Map(frames[f], set, false).pixels;
      fr.hasPalette = f == 0;
      fr.palette6 = pal6;
      // Frame 3 takes samples 6615 to 8819. The tune must hold at least 44100 samples, or the last
      // slices would run past its end.
      fr.audio.assign(audio.begin() + static_cast<long>(f) * perFrame, audio.begin() + static_cast<long>(f + 1) * perFrame);
      clip.frames.push_back(std::move(fr));
    }
    char name[48];
    std::snprintf(name, sizeof name, "CD/smks/CIN%4.4d.smk", n);
    out.smk(name, clip);
  }
}

}  // namespace mkmedia
