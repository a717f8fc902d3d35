// Backup and restore of the working pair: the database and its journal text file. A restore
// checks everything it can before it changes anything, keeps a safety pair and a marker while it
// works (restore_guard.h), and carries the current password over into the restored data.
#include <afxdao.h>
#include <afxdlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/engine_log.h"
#include "planner/data/PassWordRcrd_Set.h"
#include "planner/data/PlovDbas.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/restore_guard.h"
#include "planner/dialogs/AskDilg.h"
#include "planner/dialogs/MsgDilg.h"

// The working database's password row, held across a restore. The password and the hint answer
// are the stored one-way hashes, carried as they are.
CString g_strKeepPassWord;
CString g_strKeepHint;
CString g_strKeepHintAnsr;
CString g_strKeepPassWordSet;
CString g_strKeepRememberPassWord;

namespace {

const char kDbasFolder[] = ".\\Dbas";
const char kNotMine[] = "That's not my kind of file!";

void Tell(const CString& strText) {
  MsgDilg dlg;
  dlg.SetText(strText);
  dlg.DoModal();
}

// The file dialogs of backup and restore: they start in .\Dbas and keep the working folder.
CString ChooseDbasFile(BOOL bOpen) {
  CFileDialog dlg(bOpen, _T("tlx"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                  _T("Telvo databases (*.Tlx)|*.Tlx||"));
  dlg.m_ofn.lpstrInitialDir = kDbasFolder;
  if (dlg.DoModal() != IDOK) return CString();
  return dlg.GetPathName();
}

// ".\Dbas\<name without its extension>.jrn": a saved database's journal is always in .\Dbas.
CString JournalOf(const CString& strDbasPath) {
  CString strName = strDbasPath;
  int slash = std::max(strName.ReverseFind('\\'), strName.ReverseFind('/'));
  strName = strName.Mid(slash + 1);
  int dot = strName.ReverseFind('.');
  if (dot >= 0) strName = strName.Left(dot);
  return CString(kDbasFolder) + "\\" + strName + ".jrn";
}

CString Extension(const CString& strPath) {
  int slash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
  int dot = strPath.ReverseFind('.');
  return dot > slash ? strPath.Mid(dot + 1) : CString();
}

// The same file under two names: our copies replace their target through a rename, which would
// cut an open database loose from its file.
BOOL SameFile(const CString& a, const CString& b) {
  char fa[4096], fb[4096];
  if (!::GetFullPathNameA(a, sizeof fa, fa, nullptr) || !::GetFullPathNameA(b, sizeof fb, fb, nullptr)) return FALSE;
  char* ra = realpath(fa, nullptr);
  char* rb = realpath(fb, nullptr);
  BOOL same = ra && rb && std::string(ra) == rb;
  free(ra);
  free(rb);
  return same;
}

// Whether the file opens read-only as a database with every table and column the document and
// the password dialog use.
template <class Set>
void OpenOn(CDaoDatabase& db) {
  Set rs(&db);
  rs.Open();
  rs.Close();
}

BOOL IsPlannerDatabase(const CString& strPath) {
  try {
    CDaoDatabase db;
    db.Open(strPath, FALSE, TRUE);
    OpenOn<AdrsRcrd_Set>(db);
    OpenOn<PlnrRcrd_Set>(db);
    OpenOn<JrnlRcrd_Set>(db);
    OpenOn<CaldViewRcrd_Set>(db);
    OpenOn<PersProfQuesRcrd>(db);
    OpenOn<VrelFactsRcrd_Set>(db);
    OpenOn<DalyQuesRcrd_Set>(db);
    OpenOn<PassWordRcrd_Set>(db);
    db.Close();
    return TRUE;
  } catch (CDaoException* e) {
    char why[512] = "";
    e->GetErrorMessage(why, sizeof why);
    LogMessage("%s is not a database of ours: %s\n", (LPCTSTR)strPath, why);
    e->Delete();
    return FALSE;
  }
}

}  // namespace

BOOL CPlovDoc::BackupDBas() {
  CString strPath = ChooseDbasFile(FALSE);
  if (strPath.IsEmpty()) return FALSE;
  if (SameFile(strPath, DbasFnam)) {
    Tell("That's the data you're working on! Pick another name for the backup.");
    return FALSE;
  }
  MakeDataFolder(kDbasFolder);
  CString strJournal = JournalOf(strPath);
  if (!CopyDataFile(DbasFnam, strPath, FALSE)) {
    Tell("I couldn't save your data to " + strPath + ". Nothing was backed up.");
    return FALSE;
  }
  // A journal not yet written is saved as an empty one, so the saved pair is whole.
  BOOL bJournal = FALSE;
  if (::GetFileAttributesA(kWorkJournal) != INVALID_FILE_ATTRIBUTES) {
    bJournal = CopyDataFile(kWorkJournal, strJournal, FALSE);
  } else if (FILE* f = OpenDataFile(strJournal, "wb")) {
    bJournal = std::fclose(f) == 0;
  }
  if (!bJournal) {
    Tell("I couldn't save your journal to " + strJournal + ". The backup is not whole.");
    return FALSE;
  }
  return TRUE;
}

void CPlovDoc::CopyWorkToBak() { CopyWorkPairToSafety(); }

BOOL CPlovDoc::CopyIntoWork(CString DBasName, CString strJournal) {
  if (!CopyDataFile(DBasName, DbasFnam, FALSE)) {
    ::MessageBoxA(nullptr, "CopyFile(DBasName,DbasFnam) Failed", "", MB_OK);
    return FALSE;
  }
  RestoreStep(3);
  // Only after the database: the journal alone would pair the old [Journal] rows with it.
  if (!CopyDataFile(strJournal, kWorkJournal, FALSE)) return FALSE;
  RestoreStep(4);
  return TRUE;
}

void CPlovDoc::LoadPassWord() {
  PassWordRcrd_Set rs;
  rs.Open();
  if (!rs.IsEOF()) {
    rs.MoveFirst();
    g_strKeepPassWord = rs.m_PassWord;
    g_strKeepHintAnsr = rs.m_Hint_Ansr;
    g_strKeepHint = rs.m_Hint;
    g_strKeepPassWordSet.Format("%d", int(rs.m_Password_Set));
    g_strKeepRememberPassWord.Format("%d", int(rs.m_Remember_Password));
  }
  rs.Close();
}

void CPlovDoc::SavePassWord() {
  PassWordRcrd_Set rs;
  rs.Open();
  if (rs.IsBOF() && rs.IsEOF()) {
    // A restored file without its row gets one, with no default question.
    rs.AddNew();
    rs.m_DefaultDailyQuestion = -1;
  } else {
    rs.MoveFirst();
    rs.Edit();
  }
  rs.m_PassWord = g_strKeepPassWord;
  rs.m_Hint = g_strKeepHint;
  rs.m_Password_Set = 1;
  rs.m_Hint_Ansr = g_strKeepHintAnsr;
  rs.m_Remember_Password = atoi(g_strKeepRememberPassWord);
  rs.Update();
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  rs.Close();
}

void CPlovDoc::CloseAllRcrdSets() {
  m_AdrsRcrdSet.Close();
  m_PlnrRcrdSet.Close();
  m_JrnlRcrdSet.Close();
  m_CaldViewRcrdSet.Close();
  m_PersProfQuesRcrd.Close();
  m_VrelFactsRcrdSet.Close();
  m_DalyQuesRcrdSet.Close();
}

void CPlovDoc::OpenAllRcrdSets() {
  m_AdrsRcrdSet.Open();
  m_PlnrRcrdSet.Open();
  m_JrnlRcrdSet.Open();
  m_CaldViewRcrdSet.Open();
  m_PersProfQuesRcrd.Open();
  m_VrelFactsRcrdSet.Open();
  m_DalyQuesRcrdSet.Open();
  RestoreStep(5);
  SavePassWord();
}

BOOL CPlovDoc::RestoreDBas() {
  AskDilg ask;
  ask.SetText("This will overwrite your current data!\nDo you wish to save it first?");
  const int nAnswer = int(ask.DoModal());  // Yes 1, No 7, Cancel 2
  if (nAnswer != 1 && nAnswer != IDNO) return FALSE;
  if (!CopyWorkPairToSafety()) {
    Tell(CString("I couldn't keep a safety copy of your data in ") + kSafetyDbas + ". Nothing was restored.");
    return FALSE;
  }
  if (nAnswer == 1) BackupDBas();  // the restore goes on whether or not this was saved

  CString strPath = ChooseDbasFile(TRUE);
  if (strPath.IsEmpty()) return FALSE;
  if (Extension(strPath).CompareNoCase("Tlx") != 0) {
    Tell(kNotMine);
    return FALSE;
  }
  if (SameFile(strPath, DbasFnam) || SameFile(strPath, kSafetyDbas)) {
    Tell("That's the data you're working on already!");
    return FALSE;
  }
  if (!IsPlannerDatabase(strPath)) {
    Tell(kNotMine);
    return FALSE;
  }
  CString strJournal = JournalOf(strPath);
  if (::GetFileAttributesA(strJournal) == INVALID_FILE_ATTRIBUTES) {
    Tell("I can't find its journal, " + strJournal.Mid(strJournal.ReverseFind('\\') + 1) +
         ", in the Dbas folder, so nothing was restored.");
    return FALSE;
  }

  LoadPassWord();
  UpdateAllViews(nullptr, DOCHINT_BEFORE_RESTORE, nullptr);
  if (!BeginRestore()) {
    Tell("I couldn't get ready to restore. Nothing was restored.");
    return FALSE;
  }
  RestoreStep(1);
  CloseAllRcrdSets();
  RestoreStep(2);
  BOOL bCopied = CopyIntoWork(strPath, strJournal);
  BOOL bOpen = FALSE;
  if (bCopied) {
    try {
      OpenAllRcrdSets();
      bOpen = TRUE;
      RestoreStep(6);
    } catch (CDaoException* e) {
      char why[512] = "";
      e->GetErrorMessage(why, sizeof why);
      LogMessage("The restored data would not open: %s\n", why);
      e->Delete();
      CloseAllRcrdSets();
    }
  }
  if (!bOpen) {
    // Back to the data as it was before the restore began.
    PutSafetyPairBack();
    OpenAllRcrdSets();
    Tell("The restore didn't work out, so your data is just as it was.");
  }
  EndRestore();
  RestoreStep(7);
  UpdateAllViews(nullptr, DOCHINT_AFTER_RESTORE, nullptr);
  return bOpen;
}
