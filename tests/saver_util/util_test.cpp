// The saver's small services: cursor switch, keys, files, log, boxes, shapes, rectangles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/crt/crt_rand.h"
#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "tests/support/temp_install.h"
#include "win_qt.h"
#include "windows.h"

// Leaks of the desktop's libraries that live for the whole process; a death test's child
// ends through exit() with them still held.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libQt6\nleak:libdbus\nleak:libglib\nleak:libSDL2\n"
         "leak:libasound\nleak:libpulse\nleak:libgobject\n";
}

namespace {

int CursorCount() {
  // ShowCursor returns the counter after changing it, so the value before is one less; the second
  // call undoes the change. Reading the count therefore leaves it as it was.
  int c = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return c;
}

void SetCursorCount(int n) {
  int c = CursorCount();
  while (c < n) c = ShowCursor(TRUE);
  while (c > n) c = ShowCursor(FALSE);
}

// Answers every box that comes up and keeps its caption and text.
struct BoxWatcher {
  std::vector<std::string> captions;
  std::vector<std::string> texts;
  QTimer timer;
  BoxWatcher() {
    // The caller is blocked inside the box while this runs: the box's own event loop fires the
    // timer every 20 ms. Closing the box lets the caller go on, so a test that expects one must
    // create the watcher first. Ticks with no modal box up do nothing.
    QObject::connect(&timer, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      captions.push_back(w->windowTitle().toStdString());
      std::string text;
      // The text may be spread over several labels, so they are joined and the tests search the
      // result instead of comparing it whole.
      for (QLabel* l : w->findChildren<QLabel*>()) text += l->text().toStdString();
      texts.push_back(text);
      w->close();
    });
    timer.start(20);
  }
};

class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are process-wide values that a former test may have changed: no CD root, no key, and
    // all four groups of directions allowed.
    g_szCdRoot[0] = 0;
    g_nKeypadKey = 0;
    SetKeypadAllowed(1, 1, 1, 1);
  }
  TempInstall install_;
};

// ---------------------------------------------------------------- cursor

TEST_F(UtilTest, HidingTwiceLeavesTheCounterAtMinusOne) {
  ASSERT_EQ(CursorCount(), 0);
  ShowMouseCursor(0);
  EXPECT_EQ(CursorCount(), -1);
  ShowMouseCursor(0);
  EXPECT_EQ(CursorCount(), -1);
  ShowMouseCursor(1);
  EXPECT_EQ(CursorCount(), 0);
  ShowMouseCursor(1);
  EXPECT_EQ(CursorCount(), 0);
}

TEST_F(UtilTest, CursorSwitchEndsAtExactlyZeroOrMinusOneFromAnyCount) {
  // The counter is moved up or down as far as needed, not by one step: from -6 showing still ends
  // at 0, and from 4 hiding still ends at -1. Mode 2 is neither show nor hide and leaves the count
  // alone.
  for (int start : {-6, -2, -1, 0, 1, 4}) {
    SetCursorCount(start);
    ShowMouseCursor(1);
    EXPECT_EQ(CursorCount(), 0) << start;
    SetCursorCount(start);
    ShowMouseCursor(0);
    EXPECT_EQ(CursorCount(), -1) << start;
    SetCursorCount(start);
    ShowMouseCursor(2);
    EXPECT_EQ(CursorCount(), start) << start;
  }
  // The counter belongs to the process, and the test above requires it to start at 0.
  SetCursorCount(0);
}

// ---------------------------------------------------------------- keys

TEST_F(UtilTest, KeypadPermissions) {
  // The four switches stand for 98 and 104, 100 and 102, 99 and 103, and 97 and 105, in that
  // order. Other keys, such as 101 and 50, are not allowed whatever the switches say.
  SetKeypadAllowed(1, 0, 1, 1);
  struct {
    int key, allowed;
  } rows[] = {{98, 1}, {104, 1}, {100, 0}, {102, 0}, {99, 1}, {103, 1}, {97, 1}, {105, 1}, {101, 0}, {50, 0}};
  for (const auto& r : rows) EXPECT_EQ(KeypadAllowed(r.key), r.allowed) << r.key;
  SetKeypadAllowed(0, 1, 0, 1);
  EXPECT_EQ(KeypadAllowed(98), 0);
  EXPECT_EQ(KeypadAllowed(104), 0);
  EXPECT_EQ(KeypadAllowed(99), 0);
  EXPECT_EQ(KeypadAllowed(103), 0);
  EXPECT_EQ(KeypadAllowed(97), 1);
  EXPECT_EQ(KeypadAllowed(105), 1);
}

TEST_F(UtilTest, FilterDropsABlockedDirectionOnly) {
  SetKeypadAllowed(1, 0, 1, 1);
  g_nKeypadKey = 100;
  FilterKeypadKey();
  EXPECT_EQ(g_nKeypadKey, 0);
  g_nKeypadKey = 98;
  FilterKeypadKey();
  EXPECT_EQ(g_nKeypadKey, 98);
  // KeypadAllowed gives 0 for keys outside the directions too, so the filter cannot clear on that
  // answer alone; it has to leave such a key in place.
  g_nKeypadKey = 65;  // not a direction key
  FilterKeypadKey();
  EXPECT_EQ(g_nKeypadKey, 65);
}

LRESULT CALLBACK QuitOnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Arrow keys held down through real Qt input on an engine window.
class ArrowTest : public UtilTest {
 protected:
  void SetUp() override {
    UtilTest::SetUp();
    // IsKeyDown and ReadArrowKeys report state rather than messages, so the test needs a real
    // focused window whose widget can be sent key events.
    ASSERT_EQ(CreateEngineWindow(&w_, QuitOnDestroy, "SaverArrowTest", "Engine", 0, 0, 100, 100, SW_SHOW), 1);
    SetFocus(w_.window);
  }
  void TearDown() override {
    // Key state outlives the window, so the held keys are released while the window can still
    // receive the events. A key left down would disturb the later test that expects no arrow.
    for (int k : held_) Send(QEvent::KeyRelease, k);
    DestroyWindow(w_.window);
  }
  void Send(QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the key state can be read right after
    // Hold without running an event loop.
    QApplication::sendEvent(WinWidget(w_.window), &e);
  }
  void Hold(std::initializer_list<int> keys) {
    for (int k : keys) {
      Send(QEvent::KeyPress, k);
      held_.push_back(k);
    }
  }
  EngineWindow w_ = {};
  std::vector<int> held_;
};

struct ArrowCase {
  std::vector<int> keys;
  int direction;
};

class ArrowCombinationTest : public ArrowTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowCombinationTest, HeldArrowsGiveTheKeypadDirection) {
  // The keys go down in the order listed, yet the result must not depend on it: Left is pressed
  // before Right in two of the cases and Right still wins.
  for (int k : GetParam().keys) Hold({k});
  EXPECT_EQ(ReadArrowKeys(), GetParam().direction);
  EXPECT_EQ(g_nKeypadKey, GetParam().direction);
}

// One vertical and one horizontal key are chosen first and then combined. Up, Left and Right
// together drop Left and give 105, the same as Up with Right.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowCombinationTest,
    ::testing::Values(ArrowCase{{Qt::Key_Up}, 104}, ArrowCase{{Qt::Key_Up, Qt::Key_Right}, 105},
                      ArrowCase{{Qt::Key_Up, Qt::Key_Left}, 103}, ArrowCase{{Qt::Key_Down}, 98},
                      ArrowCase{{Qt::Key_Down, Qt::Key_Right}, 99}, ArrowCase{{Qt::Key_Down, Qt::Key_Left}, 97},
                      ArrowCase{{Qt::Key_Right}, 102}, ArrowCase{{Qt::Key_Left}, 100},
                      ArrowCase{{Qt::Key_Up, Qt::Key_Down}, 104},         // Up wins
                      ArrowCase{{Qt::Key_Left, Qt::Key_Right}, 102},      // Right wins
                      ArrowCase{{Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}, 105}));

TEST_F(ArrowTest, BlockedDirectionReadsZero) {
  // The second switch blocks Left and Right. Permission affects the direction reported, while
  // IsKeyDown goes on showing the key itself as held.
  SetKeypadAllowed(1, 0, 1, 1);
  Hold({Qt::Key_Left});
  EXPECT_EQ(ReadArrowKeys(), 0);
  EXPECT_EQ(IsKeyDown(VK_LEFT), 1);
  EXPECT_EQ(IsKeyDown(VK_RIGHT), 0);
}

TEST_F(UtilTest, NoArrowHeldReadsZero) {
  EXPECT_EQ(ReadArrowKeys(), 0);
  EXPECT_EQ(g_nKeypadKey, 0);
}

// ---------------------------------------------------------------- files and data

TEST_F(UtilTest, PathJoinCutsAt63) {
  EXPECT_STREQ(PathJoin("Ball", "Ball.smk"), "Ball\\Ball.smk");
  // The folder and the backslash take 5 characters, so 58 of the 80 are kept to make 63.
  std::string longName(80, 'n');
  EXPECT_EQ(std::strlen(PathJoin("Ball", longName.c_str())), 63u);
}

void Touch(const std::string& path, long seconds) {
  // The first field is the access time and the second the modification time. Fixed values set the
  // order of the files without waiting between writes.
  utimbuf t = {seconds, seconds};
  ASSERT_EQ(utime(path.c_str(), &t), 0) << path;
}

TEST_F(UtilTest, NewestFilesNewestFirstCutAtTheirDot) {
  install_.write("Saves/alpha.sav", "a");
  install_.write("Saves/beta.sav", "b");
  install_.write("Saves/gamma.x.sav", "c");
  install_.write("Saves/delta.txt", "d");
  Touch(install_.path("Saves/alpha.sav"), 1000000);
  Touch(install_.path("Saves/beta.sav"), 3000000);
  Touch(install_.path("Saves/gamma.x.sav"), 2000000);
  Touch(install_.path("Saves/delta.txt"), 4000000);
  char out[4 * 9];
  // The filler makes the last check meaningful: the fourth entry reads as empty because it was
  // written, not because the memory was zero. delta.txt is the newest file but does not match the
  // pattern, and gamma.x.sav is cut at its first dot. The returned pointer lies past all four
  // entries, 4 * 9 = 36, although three names were found.
  std::memset(out, 'z', sizeof out);
  char* end = FindNewestFiles(out, "Saves", "*.sav", 4, 9);
  EXPECT_EQ(end, out + 36);
  EXPECT_STREQ(out, "beta");
  EXPECT_STREQ(out + 9, "gamma");
  EXPECT_STREQ(out + 18, "alpha");
  EXPECT_STREQ(out + 27, "");  // a pass that finds nothing leaves an empty entry
}

TEST_F(UtilTest, NewestFilesSkipsATieAndCutsLongNames) {
  install_.write("Saves/first.sav", "a");
  install_.write("Saves/second.sav", "b");
  Touch(install_.path("Saves/first.sav"), 5000000);
  Touch(install_.path("Saves/second.sav"), 5000000);
  char out[3 * 4];
  // A later pass looks for a file strictly older than the last one found, so the second of two
  // equal times is passed over and its entry stays empty. Which of the two comes first is left
  // open.
  char* end = FindNewestFiles(out, "Saves", "*.sav", 3, 4);
  EXPECT_EQ(end, out + 12);
  // A name that fills its entry has no terminating zero, so exactly 4 bytes are compared. Reading
  // it as a C string would run on into the next entry.
  EXPECT_TRUE(std::string(out, 4) == "firs" || std::string(out, 4) == "seco") << std::string(out, 4);
  EXPECT_EQ(std::string(out + 4, 4), std::string(4, '\0'));
}

TEST_F(UtilTest, NewestFilesWithNoMatchIsMinusOne) {
  install_.mkdirs("Saves");
  char out[16];
  // No match is reported as a pointer of -1, not as null, so a caller testing for null would miss
  // it.
  EXPECT_EQ(FindNewestFiles(out, "Saves", "*.sav", 2, 8), reinterpret_cast<char*>(-1));
}

TEST_F(UtilTest, DeleteDataFile) {
  install_.write("Saves/game.sav", "x");
  EXPECT_EQ(DeleteDataFile("Saves", "game", ".sav"), 0);
  EXPECT_FALSE(install_.exists("Saves/game.sav"));
  EXPECT_EQ(DeleteDataFile("Saves", "game", ".sav"), -1);
}

// ShuffledOrder worked by hand: the generator's own recurrence and the swap rule.
std::vector<int> ExpectedOrder(unsigned seed, int count) {
  unsigned s = seed;
  auto next = [&s] {
    // The unsigned product wraps at 32 bits, which the recurrence relies on, and the result is
    // bits 16 to 30. Seed 1234 gives s = 266623053 and a first value of 4068, so i is 4068 % 7 = 1
    // for a count of 7 and 68 for 100.
    s = s * 214013u + 2531011u;
    return static_cast<int>((s >> 16) & 0x7fff);
  };
  std::vector<int> v(count);
  for (int i = 0; i < count; ++i) v[i] = i;
  for (int k = 0; k < 1000; ++k) {
    // The two draws stand in separate statements because their order matters: inside one call it
    // would not be fixed. When i equals j the swap changes nothing, but both numbers are still
    // used up.
    int i = next() % count;
    int j = next() % count;
    std::swap(v[i], v[j]);
  }
  return v;
}

TEST_F(UtilTest, ShuffledOrderIsTheSwapRuleOverTheGenerator) {
  for (int count : {1, 2, 7, 100}) {
    // Seeding inside the loop starts each count from the same sequence; otherwise the numbers used
    // by the count before would shift the result away from ExpectedOrder.
    crt::srand(1234);
    int* order = ShuffledOrder(count, nullptr);
    EXPECT_EQ(std::vector<int>(order, order + count), ExpectedOrder(1234, count)) << count;
  }
}

TEST_F(UtilTest, ShuffledOrderGivesTheValuesNewPlace) {
  crt::srand(99);
  // The argument works both ways: it goes in as the value to follow and comes back as the index
  // where that value ended up.
  int value = 3;
  int* order = ShuffledOrder(10, &value);
  ASSERT_GE(value, 0);
  ASSERT_LT(value, 10);
  EXPECT_EQ(order[value], 3);
}

TEST_F(UtilTest, ShuffledOrderStaysInItsTable) {
  crt::srand(5);
  // A count of 250 is more than the table holds. The first 100 entries must still be 0 to 99 once
  // each, which would fail if larger values had been shuffled in among them.
  int* order = ShuffledOrder(250, nullptr);
  std::vector<int> v(order, order + 100);
  std::sort(v.begin(), v.end());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(v[i], i);
  ShuffledOrder(0, nullptr);  // nothing to shuffle, no division by zero
}

// ---------------------------------------------------------------- CD data folder

TEST_F(UtilTest, CdFolderNotNeededWhenTheFileIsHere) {
  install_.write("Telvo.cd", "x");
  // With the file in the current folder mode 0 stops before looking at the drives, so the root
  // stays empty. The log pads its tag to 15 characters, hence the gap before the colons.
  EXPECT_EQ(FindCdDataFolder(0, "Telvo.cd", "Insert the disc"), 0);
  EXPECT_STREQ(g_szCdRoot, "");
  EXPECT_EQ(install_.read("message.txt"), "CD CHECK        :: NO CD NEEDED\n");
}

TEST_F(UtilTest, CdFolderModeTwoScansTheDrivesEvenWhenTheFileIsHere) {
  install_.write("Telvo.cd", "x");
  // The test install's CD folder appears as drive E. The marker file is looked for at the drive's
  // root, while the stored path is that root with CDDATA and a closing backslash added, so file
  // names can be appended directly.
  install_.write("CD/Telvo.cd", "x");
  EXPECT_EQ(FindCdDataFolder(2, "Telvo.cd", "Insert the disc"), 0);
  EXPECT_STREQ(g_szCdRoot, "E:\\CDDATA\\");
  EXPECT_EQ(install_.read("message.txt"), "CD CHECK        :: CD PATH = E:\\CDDATA\\\n");
}

TEST_F(UtilTest, CdFolderFirstDriveThatHasTheFile) {
  // C and E both hold the file, and the drive with the earlier letter is taken.
  install_.write("C/Telvo.cd", "x");
  install_.write("CD/Telvo.cd", "x");
  EXPECT_EQ(FindCdDataFolder(1, "Telvo.cd", "Insert the disc"), 0);
  EXPECT_STREQ(g_szCdRoot, "C:\\CDDATA\\");
}

TEST_F(UtilTest, CdFolderModeZeroFailsQuietly) {
  // The watcher is here to prove that no box appears; it would also close one, so a failure could
  // not hang the run.
  BoxWatcher boxes;
  EXPECT_EQ(FindCdDataFolder(0, "Telvo.cd", "Insert the disc"), 1);
  EXPECT_TRUE(boxes.captions.empty());
  EXPECT_EQ(install_.read("message.txt"), "CD CHECK        :: Invalid CD path = ''\n");
}

TEST_F(UtilTest, CdFolderModeOneAsksBeforeTheSecondAndThirdScan) {
  // With the file nowhere, mode 1 scans three times and asks between scans, which makes two boxes.
  // The watcher has to dismiss them, because the search waits until a box is closed.
  BoxWatcher boxes;
  EXPECT_EQ(FindCdDataFolder(1, "Telvo.cd", "Insert the disc"), 1);
  ASSERT_EQ(boxes.captions.size(), 2u);
  EXPECT_EQ(boxes.captions[0], "Attention");
  EXPECT_NE(boxes.texts[0].find("Insert the disc"), std::string::npos);
}

TEST_F(UtilTest, CdFolderKnownRootHoldingTheFile) {
  install_.write("CD/Telvo.cd", "x");
  // A root that is already known is given as the bare drive. Finding the file there extends it
  // with the data folder, the same form that a scan stores.
  std::strcpy(g_szCdRoot, "E:\\");
  EXPECT_EQ(FindCdDataFolder(1, "Telvo.cd", "Insert the disc"), 0);
  EXPECT_STREQ(g_szCdRoot, "E:\\CDDATA\\");
  EXPECT_EQ(install_.read("message.txt"), "CD CHECK        :: CD PATH = E:\\CDDATA\\\n");
}

// ---------------------------------------------------------------- log and boxes

TEST_F(UtilTest, LogEndsEveryEntryWithALineEnd) {
  LogMessage("%-15.15s :: %s", "TAG", "one");
  LogMessage("two %d", 2);
  EXPECT_EQ(install_.read("message.txt"), "TAG             :: one\ntwo 2\n");
}

TEST_F(UtilTest, LogThatCannotOpenItsFileDoesNothing) {
  // A folder with the log's name makes opening the file fail. The message is lost, but the caller
  // goes on as usual.
  install_.mkdirs("message.txt");
  LogMessage("lost");
  EXPECT_TRUE(install_.exists("message.txt"));
}

TEST_F(UtilTest, WarningBoxShowsAndReturns) {
  BoxWatcher boxes;
  WarningBox("Disk %d is %s", 2, "full");
  ASSERT_EQ(boxes.captions.size(), 1u);
  EXPECT_EQ(boxes.captions[0], "Warning");
  EXPECT_NE(boxes.texts[0].find("Disk 2 is full"), std::string::npos);
}

TEST_F(UtilTest, FatalErrorShowsItsBoxAndEnds) {
  // This style starts the test program afresh for the child instead of going on from a fork, which
  // matters once the desktop libraries have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [] {
          // FatalError does not return, so the box has to be read from a timer while it is up.
          // Caption and text go to stderr, where the death test matches them against its pattern,
          // and closing the box lets the process end with status 255.
          if (QWidget* w = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "[%s]", w->windowTitle().toUtf8().constData());
            for (QLabel* l : w->findChildren<QLabel*>()) std::fprintf(stderr, "<%s>", l->text().toUtf8().constData());
            std::fprintf(stderr, "\n");
            w->close();
          }
        });
        timer->start(20);
        FatalError("broken %s", "table");
      },
      ::testing::ExitedWithCode(255), "\\[Error\\].*<broken table>");
}

// ---------------------------------------------------------------- drawing and rectangles

struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas(int w, int h) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    // The DC's first bitmap is kept because it has to be selected again before the new one is
    // deleted: a bitmap still selected into a DC cannot be deleted.
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, w, h};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  QColor at(int x, int y) {
    // The bitmap is taken out of the DC while its pixels are read and put back afterwards, so a
    // test can go on drawing after a check.
    SelectObject(dc, old);
    QImage img = WinBitmapImage(bitmap);
    SelectObject(dc, bitmap);
    return img.pixelColor(x, y);
  }
};

TEST_F(UtilTest, FillRectColorIsInclusive) {
  Canvas c(20, 20);
  // Columns 2 to 5 and rows 3 to 7 are painted. The system's own FillRect leaves out the right and
  // bottom edges, so the helper has to allow for one more in both directions.
  FillRectColor(c.dc, RGB(255, 0, 0), 2, 3, 5, 7);
  EXPECT_EQ(c.at(2, 3), QColor(255, 0, 0));
  EXPECT_EQ(c.at(5, 7), QColor(255, 0, 0));
  EXPECT_EQ(c.at(6, 7), QColor(255, 255, 255));
  EXPECT_EQ(c.at(5, 8), QColor(255, 255, 255));
  EXPECT_EQ(c.at(1, 3), QColor(255, 255, 255));
}

TEST_F(UtilTest, LineAndHollowCircle) {
  Canvas c(40, 40);
  HGDIOBJ pen = GetCurrentObject(c.dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(c.dc, OBJ_BRUSH);
  DrawLine(c.dc, POINT{0, 5}, POINT{30, 5}, RGB(0, 0, 255));
  EXPECT_EQ(c.at(10, 5), QColor(0, 0, 255));
  EXPECT_EQ(c.at(10, 7), QColor(255, 255, 255));
  DrawCircle(c.dc, POINT{20, 25}, 8, RGB(0, 128, 0));
  EXPECT_EQ(c.at(20, 25), QColor(255, 255, 255));  // hollow
  // The centre is x 20 and the radius 8, so the outline crosses this row at 12. The test asks just
  // for a pixel that is not white, since the exact shade at a curved edge may vary.
  QColor edge = c.at(12, 25);
  EXPECT_NE(edge, QColor(255, 255, 255));
  // The DC has its own pen and brush back.
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), brush);
}

TEST_F(UtilTest, TextDrawsInItsColours) {
  Canvas c(120, 30);
  SetTextColors(c.dc, RGB(0, 0, 0), RGB(255, 255, 0));
  DrawTextFmt(c.dc, 0, 0, 120, 30, DT_LEFT | DT_TOP | DT_SINGLELINE, "%s %d", "WWW", 88);
  // Fonts differ between machines, so pixels are counted instead of compared by place. Dark ones
  // are counted by lightness because the edges of letters may be blended with the background.
  int dark = 0, yellow = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      QColor p = c.at(x, y);
      dark += p.lightness() < 60;
      yellow += p == QColor(255, 255, 0);
    }
  EXPECT_GT(dark, 10);
  EXPECT_GT(yellow, 10);  // opaque background
}

TEST_F(UtilTest, TextEntryStepEditsByTheLastKey) {
  Canvas c(200, 30);
  char buf[6] = "AB";
  // A size of -1 puts the caret at the end of the text, here 2 for "AB", before the first key is
  // handled.
  TextEntryStep(c.dc, buf, -1, 0, 0, 200, 30, RGB(0, 0, 0), 1);
  EXPECT_EQ(g_nTextCaret, 2);
  struct Step {
    int key;
    const char* text;
    int caret;
  } steps[] = {
      {'C', "ABC", 3},   {'D', "ABCD", 4},  {'E', "ABCD", 4},  // at most size - 2 characters
      {37, "ABCD", 3},   {8, "ABD", 2},     {36, "ABD", 0},    {8, "ABD", 0},
      {37, "ABD", 0},    {'7', "7ABD", 1},  {35, "7ABD", 4},   {39, "7ABD", 4},
      {'a', "7ABD", 4},  {' ', "7ABD", 4},  {0, "7ABD", 4},
  };
  for (const Step& s : steps) {
    g_nLastKey = s.key;
    TextEntryStep(c.dc, buf, 6, 0, 0, 200, 30, RGB(0, 0, 0), 1);
    EXPECT_STREQ(buf, s.text) << s.key;
    EXPECT_EQ(g_nTextCaret, s.caret) << s.key;
  }
  g_nTextCaret = 99;  // beyond the text
  g_nLastKey = 0;
  TextEntryStep(c.dc, buf, 6, 0, 0, 200, 30, RGB(0, 0, 0), 1);
  // A caret beyond the text goes back to the start, not to the end.
  EXPECT_EQ(g_nTextCaret, 0);
}

TEST_F(UtilTest, TextEntryOnAFullBufferStaysInside) {
  Canvas c(200, 30);
  // For a size of 4 the limit is 2 characters, and the text already has 3. The check has to hold
  // for texts above the limit as well as exactly at it, or the insertion would write past the
  // array.
  char buf[4] = "ABC";  // already longer than size - 2
  g_nTextCaret = 1;
  g_nLastKey = 'X';
  TextEntryStep(c.dc, buf, 4, 0, 0, 200, 30, RGB(0, 0, 0), 1);
  EXPECT_STREQ(buf, "ABC");
}

TEST_F(UtilTest, RectangleHelpers) {
  RECT r = {10, 20, 5, 2};
  RectNormalize(&r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.bottom, 20);
  int w = 0, h = 0;
  // Both edges count as part of the rectangle: 10 - 5 + 1 = 6 and 20 - 2 + 1 = 19.
  RectSize(&r, &w, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 19);
  RECT a = {0, 0, 10, 10}, b = {5, 5, 20, 20}, c = {30, 30, 40, 40}, out;
  EXPECT_TRUE(RectIntersectOpt(&out, &a, &b));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.right, 10);
  // The result rectangle may be null when the caller wants just the answer.
  EXPECT_FALSE(RectIntersectOpt(nullptr, &a, &c));
  EXPECT_TRUE(RectUnionOpt(&out, &a, &c));
  EXPECT_EQ(out.right, 40);
  EXPECT_TRUE(RectUnionOpt(nullptr, &a, &b));
}

// ---------------------------------------------------------------- window, playfield, waits

LRESULT CALLBACK QuitOnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without the quit message the loop in EngineShutdown would have nothing to end it once the
  // window is gone.
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(UtilTest, EngineWindowIsAVisiblePopupWithItsDc) {
  EngineWindow w = {};
  ASSERT_EQ(CreateEngineWindow(&w, QuitOnDestroy, "SaverEngineTest", "Engine", 10, 20, 320, 240, SW_SHOW), 1);
  EXPECT_NE(w.atom, 0);
  EXPECT_TRUE(IsWindow(w.window));
  EXPECT_TRUE(IsWindowVisible(w.window));
  EXPECT_NE(w.dc, nullptr);
  EXPECT_EQ(w.style, static_cast<UINT>(CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS));
  DWORD style = static_cast<DWORD>(GetWindowLongA(w.window, GWL_STYLE));
  EXPECT_EQ(style & static_cast<DWORD>(WS_POPUP | WS_VISIBLE), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  RECT rc;
  GetClientRect(w.window, &rc);
  EXPECT_EQ(rc.right, 320);
  EXPECT_EQ(rc.bottom, 240);
  ShowEngineWindow(w.window, 0);
  EXPECT_FALSE(IsWindowVisible(w.window));
  ShowEngineWindow(w.window, 5);
  EXPECT_TRUE(IsWindowVisible(w.window));
  ShowEngineWindow(nullptr, 5);
  // The playfield on its DC, then the shut-down that ends the loop.
  g_hEngineWnd = w.window;
  g_hEngineDC = w.dc;
  g_nPlayfieldX = g_nPlayfieldY = 0;
  // The window is painted white first, so the black pixel read below can be put down to
  // ClearPlayfield.
  FillRectColor(w.dc, RGB(255, 255, 255), 0, 0, 319, 239);
  ClearPlayfield();
  QImage shot = WinGrabWindow(w.window);
  EXPECT_EQ(shot.pixelColor(100, 100), QColor(0, 0, 0));
  EngineShutdown();
  EXPECT_FALSE(IsWindow(w.window));
  g_hEngineWnd = nullptr;
  g_hEngineDC = nullptr;
}

TEST_F(UtilTest, StartupClearsTheLogAndMeasuresTheScreen) {
  install_.write("message.txt", "old");
  EngineStartup();
  EXPECT_FALSE(install_.exists("message.txt"));
  EXPECT_EQ(g_nScreenMaxX, GetSystemMetrics(SM_CXSCREEN) - 1);
  EXPECT_EQ(g_nScreenMaxY, GetSystemMetrics(SM_CYSCREEN) - 1);
  g_hEngineDC = nullptr;
  CenterPlayfield();
  // The playfield is 640 by 480 and the maxima are last coordinates, so both sides are one less
  // than a size: a screen 1920 wide gives (1919 - 639) / 2 = 640.
  EXPECT_EQ(g_nPlayfieldX, (g_nScreenMaxX - 639) / 2);
  EXPECT_EQ(g_nPlayfieldY, (g_nScreenMaxY - 479) / 2);
  g_nPlayfieldX = g_nPlayfieldY = 0;
}

TEST_F(UtilTest, PlayfieldCursorIsHeldInsideThePlayfield) {
  EngineWindow w = {};
  ASSERT_EQ(CreateEngineWindow(&w, QuitOnDestroy, "SaverCursorTest", "Engine", 0, 0, 800, 600, SW_SHOW), 1);
  g_hEngineWnd = w.window;
  // With the window and the playfield both at (0, 0), screen and playfield coordinates are the
  // same numbers. The width is passed in and the height of 480 is not. The real cursor is moved
  // back too, not just the point returned.
  g_nPlayfieldX = g_nPlayfieldY = 0;
  SetCursorPos(700, 550);
  POINT p = {-1, -1};
  GetPlayfieldCursor(&p, 640);
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 479);
  POINT now;
  GetCursorPos(&now);
  EXPECT_EQ(now.x, 639);
  EXPECT_EQ(now.y, 479);
  SetCursorPos(100, 50);
  GetPlayfieldCursor(&p, 640);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);
  DestroyWindow(w.window);
  g_hEngineWnd = nullptr;
}

TEST_F(UtilTest, WaitOrClickSeesAQueuedPressWithoutTakingIt) {
  EngineWindow w = {};
  ASSERT_EQ(CreateEngineWindow(&w, QuitOnDestroy, "SaverWaitTest", "Engine", 0, 0, 100, 100, SW_SHOW), 1);
  EXPECT_EQ(WaitOrClick(w.window, 1, 30), 0);
  // The press is posted to the queue rather than sent, so it stays there for the calls below. With
  // the second argument 0 the wait runs its full time in spite of it; with 1 it ends long before
  // the 5000 ms.
  PostMessageA(w.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(WaitOrClick(w.window, 0, 30), 0);  // not looked for
  DWORD start = GetTickCount();
  EXPECT_EQ(WaitOrClick(w.window, 1, 5000), 1);
  EXPECT_LT(GetTickCount() - start, 2000u);
  MSG msg;
  // Removing the press here succeeds because WaitOrClick left it in the queue, where the window's
  // own handling would still find it.
  EXPECT_TRUE(PeekMessageA(&msg, w.window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  DestroyWindow(w.window);
}

TEST_F(UtilTest, StopwatchKeepsTheTick) {
  StartStopwatch();
  // The difference is unsigned, so it stays right even if the tick counter wraps between the two
  // readings.
  EXPECT_LE(GetTickCount() - g_nStopwatchTick, 100u);
}

}  // namespace
