#pragma once
// The personal-profile wizard's question picker over [Personal Profile Questions]: each
// question of a type is drawn once, in random order, before the questions of that type are all
// drawn again; the Used flags keep the round across runs.
#include <afxwin.h>

class CPlovDoc;

// The picture file of the last question drawn ("07.bmp", "12.bmp"); empty when the last draw
// found no question.
extern CString g_strProfPicName;

// Draws a question of the type, marks it used, names its picture in g_strProfPicName and has
// the title character speak it (the voice line of its Handle). With no question of the type,
// or no questions at all, nothing is drawn, marked or spoken and the picture name is empty.
// Returns the question's ID, -1 for none.
int PickProfQues(int nType, CPlovDoc* pDocu);

// The ID of an unused question of the type, drawn at random; when every question of the type
// has been used, all of them are made unused first. -1 when the type has none.
int PickUnusedProfQues(int nType, CPlovDoc* pDocu);
// Makes every question of the type unused again; FALSE when the type has none.
BOOL ResetProfQuesUsed(int nType, CPlovDoc* pDocu);
// Marks the question used and leaves the recordset on it; FALSE when there is no such question.
BOOL MarkProfQuesUsed(int nID, CPlovDoc* pDocu);
