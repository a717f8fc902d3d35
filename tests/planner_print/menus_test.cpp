// Every page's Print items: each prints what it names, whichever page is shown.
#include <afxwin.h>

#include <string>
#include <vector>

#include "tests/planner_print/print_fixture.h"

using namespace printtest;

namespace {

// Sends seven print commands from each of four shown pages, 28 jobs in all, and reads each job
// back before the next command, because LastJob expects exactly one new file per call.
class PrintMenus : public PrintTest {};

struct PrintItem {
  UINT id;
  const char* what;
  std::string shows;  // a text of the job's first page
};

TEST_F(PrintMenus, EveryPagesItemsPrintWhatTheyName) {
  // Both tables need a row: with no tasks the planner's menu item shows a message box and prints
  // nothing. The task falls on the fixture's stopped day.
  Exec("INSERT INTO [Address] ([Last Name], [First Name]) VALUES ('Brown', 'Ann')");
  AddTask(20000305, "Dentist");
  Open();
  const std::vector<PrintItem> items = {
      {ID_PRINT_ADBK, "Print Addressbook", "Brown, Ann"},
      {ID_PRINT_CALD, "Print Calendar", "Task Description"},
      {ID_PRINT_PLNR, "Print Planner", "Things to do"},
      {ID_LETTERHEAD_TELVO, "Telvo", "Page 1"},
      {ID_LETTERHEAD_MIRT, "Mirt", "Page 1"},
      {ID_LETTERHEAD_QRB, "QRB", "Page 1"},
      {ID_LETTERHEAD_GRELK, "Grelk", "Page 1"},
  };
  for (UINT page : {ID_FRAME_ADBK, ID_FRAME_JRNL, ID_FRAME_PLNR, ID_FRAME_CALD}) {
    Command(page);
    for (const PrintItem& item : items) {
      SCOPED_TRACE(std::to_string(page) + " " + item.what);
      EXPECT_FALSE(frame_.MenuState("&File", item.id) & MF_GRAYED);
      Command(item.id);
      PdfDoc doc = LastJob();
      // Stops the test before pageText[0] is read from a job without pages.
      ASSERT_GE(doc.pages, 1);
      EXPECT_NE(doc.pageText[0].find(item.shows), std::string::npos) << doc.pageText[0];
      // Letterheads are told apart by their expected text. A planner page also contains "Page 1",
      // so only the exact match proves nothing else was printed.
      if (item.shows == "Page 1") {
        EXPECT_EQ(doc.pages, 1);
        EXPECT_EQ(doc.Words(1), "Page 1");
      }
    }
  }
}

}  // namespace
