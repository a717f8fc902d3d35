/*
 * Draws profile questions at random without repeats until a type is used up. PickProfQues chooses
 * an ID, marks that record used, and then reads the picture number and voice handle from the
 * record the marking left current. All functions move the document's one question recordset.
 */
#include "planner/dialogs/PickProfQues.h"

#include <vector>

#include "engine/sound/shuffle_bag.h"
#include "planner/data/PlovDoc.h"
#include "planner/lines/char_lines.h"

CString g_strProfPicName;

namespace {

// Tested before every MoveFirst, which throws on an empty recordset.
bool Empty(PersProfQuesRcrd& rs) { return !rs.IsOpen() || (rs.IsBOF() && rs.IsEOF()); }

// Every unused question of the type, in table order.
std::vector<int> UnusedOfType(PersProfQuesRcrd& rs, int nType) {
  std::vector<int> ids;
  CString filter;
  filter.Format("Type = %d AND Used = 0", nType);
  rs.MoveFirst();
  for (BOOL found = rs.FindFirst(filter); found; found = rs.FindNext(filter)) ids.push_back((int)rs.m_ID);
  return ids;
}

}  // namespace

BOOL ResetProfQuesUsed(int nType, CPlovDoc* pDocu) {
  if (!pDocu || Empty(pDocu->m_PersProfQuesRcrd)) return FALSE;
  PersProfQuesRcrd& rs = pDocu->m_PersProfQuesRcrd;
  CString filter;
  filter.Format("Type = %d", nType);
  BOOL any = FALSE;
  rs.MoveFirst();
  // The search goes by Type alone, so clearing Used does not disturb it.
  for (BOOL found = rs.FindFirst(filter); found; found = rs.FindNext(filter)) {
    any = TRUE;
    rs.Edit();
    rs.SetFieldValue("Used", "0");
    rs.Update();
  }
  return any;
}

int PickUnusedProfQues(int nType, CPlovDoc* pDocu) {
  if (!pDocu || Empty(pDocu->m_PersProfQuesRcrd)) return -1;
  PersProfQuesRcrd& rs = pDocu->m_PersProfQuesRcrd;
  std::vector<int> ids = UnusedOfType(rs, nType);
  if (ids.empty()) {
    // a round of this type is over: it starts again
    if (!ResetProfQuesUsed(nType, pDocu)) return -1;
    // Read again after the reset: with three questions of the type, all used, the first list was
    // empty and this one holds all three.
    ids = UnusedOfType(rs, nType);
    if (ids.empty()) return -1;
  }
  ShuffleInts(ids.data(), (int)ids.size());
  return ids[0];
}

BOOL MarkProfQuesUsed(int nID, CPlovDoc* pDocu) {
  if (nID == -1 || !pDocu || Empty(pDocu->m_PersProfQuesRcrd)) return FALSE;
  PersProfQuesRcrd& rs = pDocu->m_PersProfQuesRcrd;
  CString filter;
  filter.Format("ID = %d", nID);
  rs.MoveFirst();
  if (!rs.FindFirst(filter)) return FALSE;
  rs.Edit();
  rs.SetFieldValue("Used", "1");
  rs.Update();
  // Makes the edited record current, as PickProfQues reads m_ID and m_Handle from it.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  return TRUE;
}

int PickProfQues(int nType, CPlovDoc* pDocu) {
  // Cleared first, so a failed draw cannot leave the previous question's picture name behind.
  g_strProfPicName.Empty();
  int id = PickUnusedProfQues(nType, pDocu);
  if (!MarkProfQuesUsed(id, pDocu)) return -1;
  PersProfQuesRcrd& rs = pDocu->m_PersProfQuesRcrd;
  g_strProfPicName.Format(rs.m_ID < 10 ? "0%d.bmp" : "%d.bmp", (int)rs.m_ID);
  PlayCharLine(".\\audio", 2, (int)rs.m_Handle, 0);
  return id;
}
