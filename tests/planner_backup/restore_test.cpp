// Backup and restore as the user meets them: the question, the file dialogs, what lands on the
// disk, byte for byte, and what the document shows afterwards.
#include "tests/planner_backup/backup_fixture.h"

#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace backuptest;

namespace {

TEST_F(BackupTest, CancelAtTheQuestionChangesNothing) {
  // The document is made before the bytes are read, so anything its making does to the files is
  // not counted against the restore.
  Doc();
  std::string db = Bytes("Baks/Telvo.Tlx"), jrn = Bytes("Baks/Telvo.jrn");
  Boxes boxes({IDCANCEL});
  EXPECT_FALSE(Doc()->RestoreDBas());
  // The leading ? is put there by Boxes for a box that has a No button; it is not part of the
  // planner's text.
  EXPECT_EQ(boxes.said, (std::vector<std::string>{"?This will overwrite your current data!\nDo you wish to save it first?"}));
  EXPECT_TRUE(FileDialogs::Log().empty());
  // Cancel ends the restore before the safety copy is made, unlike No in the next test.
  EXPECT_FALSE(install().exists("Baks/Telvo.bak"));
  EXPECT_EQ(Bytes("Baks/Telvo.Tlx"), db);
  EXPECT_EQ(Bytes("Baks/Telvo.jrn"), jrn);
}

TEST_F(BackupTest, NoThenCancelLeavesTheSafetyPairAndTheWorkingPairAsTheyWere) {
  Doc();
  std::string db = Bytes("Baks/Telvo.Tlx"), jrn = Bytes("Baks/Telvo.jrn");
  Boxes boxes({IDNO});
  // An empty answer makes the hook return FALSE, as Cancel does.
  FileDialogs::Answers() = {""};
  EXPECT_FALSE(Doc()->RestoreDBas());
  ASSERT_EQ(FileDialogs::Log().size(), 1u);
  const auto& asked = FileDialogs::Log()[0];
  EXPECT_TRUE(asked.open);
  EXPECT_EQ(asked.initialDir, ".\\Dbas");
  EXPECT_EQ(asked.defExt, "tlx");
  // The hook writes a bar for each zero that ends a part of the filter, hence the one at the end.
  EXPECT_EQ(asked.filter, "Telvo databases (*.Tlx)|*.Tlx|");
  // The safety pair is written before a file is chosen, so it is there even though the dialog was
  // cancelled.
  EXPECT_EQ(Bytes("Baks/Telvo.bak"), db);
  EXPECT_EQ(Bytes("Baks/TelvoJrnl.bak"), jrn);
  EXPECT_EQ(Bytes("Baks/Telvo.Tlx"), db);
  EXPECT_EQ(Bytes("Baks/Telvo.jrn"), jrn);
}

TEST_F(BackupTest, YesOffersASaveFirstAndTheRestoreGoesOnEitherWay) {
  MakeSaved("Old", "Restored");
  Doc();
  Boxes boxes({IDOK});
  // The answers are used in order: the first cancels the save, the second picks the file to
  // restore.
  FileDialogs::Answers() = {"", install().path("Dbas/Old.Tlx")};
  EXPECT_TRUE(Doc()->RestoreDBas());
  ASSERT_EQ(FileDialogs::Log().size(), 2u);
  EXPECT_FALSE(FileDialogs::Log()[0].open) << "the save dialog first";
  EXPECT_TRUE(FileDialogs::Log()[1].open);
  EXPECT_EQ(Contacts().find("Restored") != std::string::npos, true) << Contacts();
}

// After a restore the current password opens the data; the restored default question stays.
TEST_F(BackupTest, TheCurrentPasswordIsCarriedIntoTheRestoredData) {
  MakeSaved("Old", "Restored");
  // Read before the restore; the saved pair holds 'other hash', so an equal value afterwards can
  // only have been carried over.
  std::string hash = Value("SELECT [PassWord] FROM [Password]");
  Doc();
  Boxes boxes({IDNO});
  // The odd spelling of the ending shows that its case does not matter. The file itself gets this
  // name in the next line, before the restore looks for it.
  FileDialogs::Answers() = {install().path("Dbas/Old.tLx")};
  std::filesystem::rename(install().path("Dbas/Old.Tlx"), install().path("Dbas/Old.tLx"));
  EXPECT_TRUE(Doc()->RestoreDBas());
  EXPECT_EQ(Value("SELECT [PassWord] FROM [Password]"), hash);
  // The fixture hashed "Current", so this also shows that the case of a password does not count.
  EXPECT_TRUE(SecretMatches("CURRENT", Value("SELECT [PassWord] FROM [Password]").c_str()));
  EXPECT_EQ(Value("SELECT [DefaultDailyQuestion] FROM [Password]"), "4");
  EXPECT_EQ(Value("SELECT [Password Set] FROM [Password]"), "1");
  EXPECT_EQ(Bytes("Baks/Telvo.jrn"), "saved");
  EXPECT_NE(Contacts().find("Restored"), std::string::npos);
  EXPECT_EQ(Contacts().find("Working"), std::string::npos);
  // This file marks a restore under way; one left behind would make the next start put the old
  // pair back.
  EXPECT_FALSE(install().exists("Baks/Telvo.restoring"));
}

// Every refused file leaves the working pair byte for byte as it was, with a message.
TEST_F(BackupTest, AFileThatIsNotOursChangesNothing) {
  // The right ending and a journal beside it, so only its content can give it away.
  install().write("Dbas/text.Tlx", "just some text, not a database");
  install().write("Dbas/text.jrn", "x");
  std::filesystem::copy_file(PLOV_STARTER_DB, install().path("Dbas/nojournal.Tlx"));
  // Opening the path creates the file, so this is a sound SQLite database that merely lacks the
  // planner's tables.
  RunOn(install().path("Dbas/other.Tlx"), "CREATE TABLE [Something Else] (x INTEGER)");
  install().write("Dbas/other.jrn", "x");
  install().write("Dbas/wrong.txt", "x");
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"Dbas/wrong.txt", "That's not my kind of file!"},
      {"Dbas/text.Tlx", "That's not my kind of file!"},
      {"Dbas/other.Tlx", "That's not my kind of file!"},
      {"Dbas/nojournal.Tlx", "I can't find its journal, nojournal.jrn, in the Dbas folder, so nothing was restored."},
      {"Baks/Telvo.Tlx", "That's the data you're working on already!"},
  };
  Doc();
  std::string db = Bytes("Baks/Telvo.Tlx"), jrn = Bytes("Baks/Telvo.jrn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // New for each case, so the texts counted below belong to this case alone.
    Boxes boxes({IDNO});
    FileDialogs::Answers() = {install().path(c.file)};
    EXPECT_FALSE(Doc()->RestoreDBas());
    // Two more ticks of the 20 ms timer, enough to notice a further box that should not have come.
    PumpFor(50);
    ASSERT_EQ(boxes.said.size(), 2u);
    EXPECT_EQ(boxes.said[1], c.says);
    EXPECT_EQ(Bytes("Baks/Telvo.Tlx"), db);
    EXPECT_EQ(Bytes("Baks/Telvo.jrn"), jrn);
    // The document still reads its old data, so a refusal leaves the working database usable and
    // not just unchanged on the disk.
    EXPECT_EQ(Contacts(), "Working;");
  }
}

TEST_F(BackupTest, ABackupAnywhereKeepsItsJournalInDbasAndALaterRestoreFindsIt) {
  Doc();
  install().mkdirs("elsewhere");
  FileDialogs::Answers() = {install().path("elsewhere/Mine.Tlx")};
  ::umask(022);
  {
    // In a scope of its own, so that its timer is gone before the second Boxes begins; with two of
    // them both would answer the question.
    Boxes boxes;
    EXPECT_TRUE(Doc()->BackupDBas());
    EXPECT_TRUE(boxes.said.empty());
  }
  EXPECT_EQ(Bytes("elsewhere/Mine.Tlx"), Bytes("Baks/Telvo.Tlx"));
  // The journal takes the backup's name but goes to Dbas, wherever the database went; the restore
  // below looks for it there.
  EXPECT_EQ(Bytes("Dbas/Mine.jrn"), Bytes("Baks/Telvo.jrn"));
  // With the umask of 022 a file made in the ordinary way would be 0644, so 0600 shows that the
  // backup narrows the rights itself.
  EXPECT_EQ(Mode(install().path("elsewhere/Mine.Tlx")), 0600);
  EXPECT_EQ(Mode(install().path("Dbas/Mine.jrn")), 0600);

  // Changes both halves of the working pair after the backup, so that the restore has something to
  // undo in each.
  Exec("INSERT INTO [Address] ([First Name]) VALUES ('Later')");
  install().write("Baks/Telvo.jrn", "later journal");
  Boxes again({IDNO});
  FileDialogs::Answers() = {install().path("elsewhere/Mine.Tlx")};
  EXPECT_TRUE(Doc()->RestoreDBas());
  EXPECT_EQ(Contacts(), "Working;");
  // Sixteen bytes with the zero at the end: a journal copied as text up to the first zero would be
  // one byte short.
  EXPECT_EQ(Bytes("Baks/Telvo.jrn"), std::string("working journal\0", 16));
  EXPECT_EQ(Mode(install().path("Baks/Telvo.bak")), 0600);
}

TEST_F(BackupTest, ABackupOntoTheWorkingDatabaseOrIntoNowhereIsRefusedAndSaid) {
  Doc();
  std::string db = Bytes("Baks/Telvo.Tlx");
  {
    Boxes boxes;
    FileDialogs::Answers() = {install().path("Baks/Telvo.Tlx")};
    EXPECT_FALSE(Doc()->BackupDBas());
    PumpFor(50);
    ASSERT_EQ(boxes.said.size(), 1u);
    EXPECT_EQ(boxes.said[0], "That's the data you're working on! Pick another name for the backup.");
  }
  {
    // A plain file cannot have anything inside it, so the save fails whatever rights the user
    // running the test has.
    install().write("afile", "x");
    Boxes boxes;
    std::string target = install().path("afile/inside.Tlx");
    FileDialogs::Answers() = {target};
    EXPECT_FALSE(Doc()->BackupDBas());
    PumpFor(50);
    ASSERT_EQ(boxes.said.size(), 1u);
    EXPECT_EQ(boxes.said[0], "I couldn't save your data to " + target + ". Nothing was backed up.");
  }
  EXPECT_EQ(Bytes("Baks/Telvo.Tlx"), db);
}

// Before the first journal entry there is no journal file: the backup saves an empty one, and
// restoring that pair works.
TEST_F(BackupTest, ABackupBeforeAnyJournalEntryRestores) {
  // Takes away the journal that SetUp wrote, to get the state before a first entry.
  std::remove(install().path("Baks/Telvo.jrn").c_str());
  Doc();
  FileDialogs::Answers() = {install().path("Dbas/Early.tlx")};
  {
    Boxes boxes;
    EXPECT_TRUE(Doc()->BackupDBas());
  }
  EXPECT_TRUE(install().exists("Dbas/Early.jrn"));
  EXPECT_EQ(Bytes("Dbas/Early.jrn"), "");
  Boxes boxes({IDNO});
  FileDialogs::Answers() = {install().path("Dbas/Early.tlx")};
  EXPECT_TRUE(Doc()->RestoreDBas());
  // A complaint about a missing journal would have been a second text.
  EXPECT_EQ(boxes.said.size(), 1u) << "the question only";
}

TEST_F(BackupTest, ARestoredFileWithoutItsPasswordRowGetsOne) {
  MakeSaved("Bare", "Bare contact");
  RunOn(install().path("Dbas/Bare.Tlx"), "DELETE FROM [Password]");
  Doc();
  Boxes boxes({IDNO});
  FileDialogs::Answers() = {install().path("Dbas/Bare.Tlx")};
  EXPECT_TRUE(Doc()->RestoreDBas());
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Password]"), "1");
  // The added row holds the current password, so the restored data opens with it although the file
  // brought none.
  EXPECT_TRUE(SecretMatches("current", Value("SELECT [PassWord] FROM [Password]").c_str()));
}

// The other process of the kill test: PLOV_RESTORE_KILL_STEP says after which step of its
// restore it stops itself, PLOV_RESTORE_KILL_DIR where the installation is.
TEST(RestoreKillHelper, Run) {
  // In an ordinary run of the tests neither variable is set and this case is skipped.
  const char* step = std::getenv("PLOV_RESTORE_KILL_STEP");
  const char* dir = std::getenv("PLOV_RESTORE_KILL_DIR");
  if (!step || !dir) GTEST_SKIP() << "only run as a helper process";
  // The planner uses paths relative to the current folder, such as .\Dbas, so the helper has to
  // stand in the installation.
  ASSERT_EQ(chdir(dir), 0);
  // Static, so that the hook below can use it without capturing anything.
  static int s_step;
  s_step = std::atoi(step);
  SetRestoreStepHook([](int n) {
    // SIGKILL cannot be caught: no destructor runs and no buffer is flushed, so the disk is left
    // as a crash at this step would leave it.
    if (n == s_step) ::kill(::getpid(), SIGKILL);
  });
  AfxEnableControlContainer();
  AfxSetFileDialogHook(&FileDialogs::Hook);
  FileDialogs::Answers() = {std::string(dir) + "/Dbas/Old.Tlx"};
  Boxes boxes({IDNO});
  auto* doc = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
  doc->RestoreDBas();
  // An ordinary exit status and not a signal, so the parent's check fails if the step was never
  // reached.
  _exit(3);  // the restore ended without the stop it was told of
}

// Runs this test program again for the helper above; the exit status it ended with.
int RunKilledRestore(const std::string& dir, int step) {
  char exe[4096];
  // readlink does not end the text with a zero, so one byte is kept free for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return -1;
  exe[n] = 0;
  pid_t pid = fork();
  // The child only sets its variables and then becomes a new run of the program, so it shares no
  // open database or window with the test.
  if (pid == 0) {
    setenv("PLOV_RESTORE_KILL_STEP", std::to_string(step).c_str(), 1);
    setenv("PLOV_RESTORE_KILL_DIR", dir.c_str(), 1);
    execl(exe, exe, "--gtest_filter=RestoreKillHelper.Run", static_cast<char*>(nullptr));
    // Reached only if execl failed; returning instead would let the child go on with the parent's
    // tests.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The raw status from waitpid, which the caller takes apart with WIFSIGNALED and WTERMSIG.
  return status;
}

// A restore stopped at any of its steps leaves, after the next start, the old pair or the
// restored pair, whole; the database passes its integrity check every time.
TEST_F(BackupTest, ARestoreKilledAtAnyStepLeavesOneWholePair) {
  MakeSaved("Old", "Restored", std::string("restored journal\0", 17));
  // No document is made in this process, so only the helper works on the pair while it is being
  // replaced.
  const std::string oldDb = Bytes("Baks/Telvo.Tlx"), oldJrn = Bytes("Baks/Telvo.jrn");
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE("killed after step " + std::to_string(step));
    // Each round starts from the same old pair without a marker, so what one step left behind
    // cannot help or harm the next.
    install().write("Baks/Telvo.Tlx", oldDb);
    install().write("Baks/Telvo.jrn", oldJrn);
    std::remove(install().path("Baks/Telvo.restoring").c_str());
    int status = RunKilledRestore(install().dir(), step);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // the next start
    RecoverInterruptedRestore();
    EXPECT_FALSE(install().exists("Baks/Telvo.restoring"));
    EXPECT_EQ(Value("PRAGMA integrity_check"), "ok");
    std::string contacts = Contacts(), jrn = Bytes("Baks/Telvo.jrn");
    // Database and journal are judged together: new contacts beside the old journal, or the
    // reverse, are neither old nor restored and fail.
    bool old = contacts == "Working;" && jrn == oldJrn;
    bool restored = contacts.find("Restored") != std::string::npos && jrn == std::string("restored journal\0", 17);
    EXPECT_TRUE(old || restored) << contacts << " / " << jrn.size() << " bytes of journal";
    if (restored) EXPECT_TRUE(SecretMatches("current", Value("SELECT [PassWord] FROM [Password]").c_str()));
    // Step 7 comes after the marker has gone, so there the restored pair may stand.
    if (step <= 6) EXPECT_TRUE(old) << "until the marker goes, the next start puts the old pair back";
  }
}

}  // namespace
