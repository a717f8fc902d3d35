// The start-up gate. Kept in a file of its own so a test program can stand in its own gate
// while still linking the password dialog.
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/data/PassWordRcrd_Set.h"

#include <afxdao.h>

int RunStartupPasswordDialog() {
  // Checked before the dialog opens: start-up must not pass the gate without a password record.
  const char* problem = nullptr;
  try {
    PassWordRcrd_Set check;
    check.Open();
    if (check.IsEOF()) problem = "Your data has no password record!";
    check.Close();
  } catch (CDaoException* e) {
    problem = "Can't open your planner's data!";
    e->Delete();
  }
  if (problem) {
    MsgDilg msg;
    msg.SetText(problem);
    msg.DoModal();
    return -1;
  }
  PassWordDilg dlg;
  dlg.SetMode(0);
  return dlg.DoModal();
}
