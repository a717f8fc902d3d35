/*
 * Gives the exception classes their message texts, shows them to the user and throws them. The
 * AfxThrow functions throw objects made with new, so a handler catches a pointer and must end by
 * calling Delete. In between it may call ReportError, which asks the virtual GetErrorMessage for a
 * text and puts it in a message box.
 */
#include <afx.h>

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
BOOL CopyMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError) {
  if (lpszError && nMaxError > 0) {
    // strncpy adds no terminator when it cuts the text, so the last byte is set by hand: with
    // nMaxError 4, "Out of memory." becomes "Out". A null buffer or zero size writes nothing.
    std::strncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = '\0';
  }
  return TRUE;
}
}  // namespace

// An object with m_bAutoDelete off belongs to someone else and is left alone, so handlers can call
// this on either kind.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// FALSE says there is no text, which sends ReportError to its fallbacks.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) *lpszError = '\0';
  return FALSE;
}

// The exception's own text wins, then the caller's nMessageID, then a fixed sentence. The result
// is the button chosen in the box.
int CException::ReportError(UINT nType, UINT nMessageID) {
  char text[512];
  if (GetErrorMessage(text, sizeof text)) return AfxMessageBox(text, nType);
  if (nMessageID) return AfxMessageBox(nMessageID, nType);
  return AfxMessageBox("No error message is available.", nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("A required resource was unavailable.", lpszError, nMaxError);
}

// With sharingViolation and the name "a.txt" the text is "a.txt is in use."; without a name it is
// "A file is in use.". Causes not listed get a general sentence that leaves out the name.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  const char* what = nullptr;
  switch (m_cause) {
    case fileNotFound: what = "was not found"; break;
    case badPath: what = "contains an invalid path"; break;
    case accessDenied: what = "could not be accessed"; break;
    case sharingViolation: what = "is in use"; break;
    case diskFull: what = "could not be written: the disk is full"; break;
    case endOfFile: what = "ended unexpectedly"; break;
    default: break;
  }
  char text[512];
  if (!what)
    std::snprintf(text, sizeof text, "An unexpected file error has occurred.");
  else if (m_strFileName.IsEmpty())
    std::snprintf(text, sizeof text, "A file %s.", what);
  else
    std::snprintf(text, sizeof text, "%s %s.", (LPCTSTR)m_strFileName, what);
  return CopyMessage(text, lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
