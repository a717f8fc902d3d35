// Script faults fail the build naming the file, the line and the problem.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tool_rc/rc_test_util.h"

using namespace rctest;

namespace {

// One faulty script and what its error must say. The line counts from 1 within the script text,
// and the message is searched for as a substring, so a row can leave out parts that vary, such as
// the folder in a path.
struct ErrorCase {
  const char* script;
  int line;
  const char* message;  // a part of the message
};

const ErrorCase kErrors[] = {
    {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 1, \"FancyList\", 0, 1, 2, 3, 4\nEND\n", 3,
     "unknown control class \"FancyList\""},
    {"1 DIALOG 0, 0, 10, 10\nBEGIN\n\n  CONTROL \"\", 1, \"{00000000-0000-0000-0000-000000000000}\", 0, 1, 2, 3, 4\nEND\n",
     4, "unknown ActiveX control {00000000-0000-0000-0000-000000000000}"},
    {"\n299 BITMAP \"missing.bmp\"\n", 2, "bitmap file 'missing.bmp' not found"},
    {"128 ICON \"nowhere.ico\"\n", 1, "icon file 'nowhere.ico' not found"},
    {"299 BITMAP \"not_a_bitmap.txt\"\n", 1, "is not a BMP file"},
    {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\" 1, 2, 3, 4, 5\nEND\n", 3, "expected ',' after the control's text"},
    {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", IDC_UNKNOWN, 2, 3, 4, 5\nEND\n", 3, "undefined symbol 'IDC_UNKNOWN'"},
    {"IDD_MISSING DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 1, "undefined symbol 'IDD_MISSING'"},
    {"STRINGTABLE\nBEGIN\n  1 \"never closed\nEND\n", 3, "unterminated string"},
    {"1 VERSIONINFO\nBEGIN\nEND\n", 1, "unknown resource type 'VERSIONINFO'"},
    {"#if 1\nSTRINGTABLE BEGIN 1 \"x\" END\n", 1, "#if without #endif"},
    {"#endif\n", 1, "#endif without #if"},
    {"#include \"absent.h\"\n", 1, "cannot open include file 'absent.h'"},
    {"1 DIALOG 0, 0, 1, 1 BEGIN END\n\n1 DIALOG 0, 0, 1, 1 BEGIN END\n", 3, "duplicate DIALOG 1"},
    {"STRINGTABLE BEGIN\n 7 \"a\"\n 7 \"b\"\nEND\n", 3, "duplicate string 7"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"\", 1, 0, 0, 1, 1\n  OCXPROPS BEGIN SHORT 1, 2 END\nEND\n", 4,
     "OCXPROPS must follow the CONTROL line of an ActiveX control"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}\", 0, 0, 0, 1, 1\n"
     "  OCXPROPS\n  BEGIN\n    PICTURE 24, \"gone.bmp\"\n  END\nEND\n",
     6, "picture file 'gone.bmp' not found"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}\", 0, 0, 0, 1, 1\n"
     "  OCXPROPS\n  BEGIN\n    DOUBLE 24, 1.0\n  END\nEND\n",
     6, "unknown property type 'DOUBLE'"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}\", 0, 0, 0, 1, 1\n"
     "  OCXPROPS\n  BEGIN\n    SHORT 24, 70000\n  END\nEND\n",
     6, "SHORT value 70000 is out of range"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  ICON 5, -1, 0, 0\nEND\n", 3, "icon 5 is not defined"},
    {"1 DIALOG 0, 0, 1, 1\nMENU 9\nBEGIN\nEND\n", 1, "names menu 9, which the script does not define"},
    {"1 MENU\nBEGIN\n  MENUITEM \"x\", 1, CHECKED, BOLD\nEND\n", 3, "unknown menu item option 'BOLD'"},
    {"1 ACCELERATORS\nBEGIN\n  \"PQ\", 1, VIRTKEY\nEND\n", 3, "must be one character"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  SPINNER 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'SPINNER'"},
    {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1\n", 3, "expected END of dialog"},
    {"#error the script is not finished\n", 1, "#error the script is not finished"},
    {"0 DIALOG 0, 0, 1, 1 BEGIN END\n", 1, "resource id 0 is out of range"},
    {"\n#if 'ABCDE' == 0\n#endif\n", 2, "character constant 'ABCDE... is longer than an int"},
    {"#define LONG_ONE 'abcdefghijklmnopqrstuvwxyz'\n#if LONG_ONE\n#endif\n", 1, "is longer than an int"},
    {"#if '\\n\\t\\r\\a\\b' == 0\n#endif\n", 1, "is longer than an int"},
    {"#if '' == 0\n#endif\n", 1, "empty character constant"},
    {"#if 'AB\n#endif\n", 1, "unterminated character constant"},
};

}  // namespace

// Every row is compiled under the same file name in one folder, each script overwriting the last.
// Failures here are non-fatal, so one wrong row does not hide the rows after it.
TEST(RcErrors, EachFaultNamesItsLineAndProblem) {
  TempDir dir;
  // This file must exist, or the row that names it would fail as a missing bitmap instead of
  // reaching the check of its contents.
  dir.write("not_a_bitmap.txt", std::string("plain text, not a picture"));
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.script);
    try {
      compile(dir, c.script, "broken.rc");
      // Reached only when the compile returned normally, which for these scripts is itself the
      // failure.
      ADD_FAILURE() << "no error";
    } catch (const rc::CompileError& e) {
      EXPECT_EQ(e.pos().line, c.line) << e.what();
      // The position holds the path that was compiled, temporary folder included, so only the name
      // is searched for.
      EXPECT_NE(e.pos().file.find("broken.rc"), std::string::npos) << e.what();
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
      std::string what = e.what();
      // Requiring index 0 pins the whole prefix, for example "<path>/broken.rc:3: error: ", with
      // nothing printed ahead of it.
      EXPECT_EQ(what.find(e.pos().file + ":" + std::to_string(c.line) + ": error: "), 0u) << what;
    }
  }
}

TEST(RcErrors, FaultInAnIncludedHeaderNamesTheHeader) {
  TempDir dir;
  dir.write("resource.h", "#define A 1\n\n#if A +\n#endif\n");
  try {
    compile(dir, "#include \"resource.h\"\n");
    ADD_FAILURE() << "no error";
  } catch (const rc::CompileError& e) {
    EXPECT_NE(e.pos().file.find("resource.h"), std::string::npos) << e.what();
    EXPECT_EQ(e.pos().line, 3);
  }
}

namespace {

// Exit code of a finished run, or -1 if the process did not exit normally, with everything it
// wrote to stderr.
struct RunResult {
  int status;
  std::string err;
};

// Runs the real executable through the shell. Paths are in single quotes so that spaces survive,
// and the dependency file is always the output path plus ".d", which the callers rely on. Leak
// detection is off so that a leak report in a sanitized build cannot change the exit code being
// tested.
RunResult runCompiler(const TempDir& dir, const std::string& script, const std::string& out) {
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + PLOV_RC_EXE + "' -I '" + PLOV_SOURCE_DIR +
                    "/platform/win/include' --pre windows.h --pre win_ctl.h --symbol plov_rc_t -o '" + out +
                    "' --depfile '" + out + ".d' '" + script + "' 2> '" + dir.file("stderr.txt") + "'";
  // system() hands back only a wait status, so the error text has to travel through a file in the
  // test's folder.
  int status = system(cmd.c_str());
  std::ifstream in(dir.file("stderr.txt"));
  std::stringstream s;
  s << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, s.str()};
}

// A file that cannot be opened yields an empty string, so the searches that follow fail as
// ordinary expectations.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(RcTool, BrokenScriptFailsTheBuildStepWithFileAndLine) {
  TempDir dir;
  dir.write("Plov.rc", "STRINGTABLE\nBEGIN\n  1 \"ok\"\nEND\n1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"Gauge\", 0, 0, 0, 1, 1\nEND\n");
  RunResult r = runCompiler(dir, dir.file("Plov.rc"), dir.file("out.cpp"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Plov.rc:7: error: unknown control class \"Gauge\""), std::string::npos) << r.err;
  EXPECT_FALSE(std::ifstream(dir.file("out.cpp")).good()) << "no output for a broken script";
}

TEST(RcTool, GoodScriptWritesTablesAndDependencies) {
  TempDir dir;
  dir.write("resource.h", "#define IDB_SPLASH 299\n");
  dir.write("splash.bmp", makeBmp(2, 2, 0, 0, 0));
  dir.write("Plov.rc", "#include \"resource.h\"\nIDB_SPLASH BITMAP \"splash.bmp\"\n");
  RunResult r = runCompiler(dir, dir.file("Plov.rc"), dir.file("out.cpp"));
  EXPECT_EQ(r.status, 0) << r.err;
  std::string cpp = slurp(dir.file("out.cpp"));
  // The number in the name shows that IDB_SPLASH was resolved through the included header.
  EXPECT_NE(cpp.find("kBitmap299"), std::string::npos);
  std::string deps = slurp(dir.file("out.cpp.d"));
  // The dependency file must open with the output path and a colon, the form of a make rule's
  // target.
  EXPECT_EQ(deps.find(dir.file("out.cpp") + ":"), 0u) << deps;
  EXPECT_NE(deps.find("resource.h"), std::string::npos) << deps;
  EXPECT_NE(deps.find("splash.bmp"), std::string::npos) << deps;
  EXPECT_NE(deps.find("Plov.rc"), std::string::npos) << deps;
  // The script never names this header. It comes in through --pre and still has to be listed, or
  // changing it would not trigger a rebuild.
  EXPECT_NE(deps.find("win_ctl.h"), std::string::npos) << deps;
}

// Wrong usage exits with 2, which keeps it apart from the 1 of a broken script.
TEST(RcTool, MissingArgumentsShowUsage) {
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + PLOV_RC_EXE + "' > /dev/null 2>&1";
  int status = system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}
