// The print dialog and the print set-up over Qt's, on the application's printer; or, when the
// setting "print_folder" names a folder, no dialog and every job a numbered PDF file there.
#include <afxdlgs.h>

#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <memory>

#include <win_qt.h>
#include <win_settings.h>

#include "afx_impl.h"

// Turns a print request into a printer DC in m_pd.hDC. DoModal goes one of four ways: the
// installed hook, the page set-up on the shared printer, the print folder, or Qt's print dialog on
// a fresh printer that starts from the shared settings. What the user accepts in the print dialog
// goes back to the shared printer and also travels in m_pChosen to CreatePrinterDC. Without such a
// choice, CreatePrinterDC makes a printer from the shared settings or for the folder.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

// The reference lets the setter assign through it; while it is null, DoModal takes one of its own
// ways.
AFX_PRINTDIALOG_HOOK& Hook() {
  static AFX_PRINTDIALOG_HOOK hook = nullptr;
  return hook;
}

// The printer, paper and colour the user chose last; every job starts from them.
QPrinter& AppPrinter() {
  // Made at the first call rather than at program start, and never deleted, so no destructor runs
  // for it at exit.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

// Jobs into the print folder are drawn at a laser printer's resolution.
const int kFolderDpi = 600;

// A QPrinter cannot be copied, so the settings are carried over one by one; page range and copy
// count start at their defaults. The caller owns the result.
QPrinter* NewJobPrinter() {
  const QPrinter& app = AppPrinter();
  auto* p = new QPrinter(QPrinter::HighResolution);
  if (!app.printerName().isEmpty()) p->setPrinterName(app.printerName());
  p->setPageLayout(app.pageLayout());
  p->setColorMode(app.colorMode());
  p->setDuplex(app.duplex());
  return p;
}

void KeepChoice(const QPrinter& chosen) {
  QPrinter& app = AppPrinter();
  // A job sent to a file does not replace the remembered printer; its layout, colour and duplex
  // are still kept.
  if (chosen.outputFileName().isEmpty() && !chosen.printerName().isEmpty()) app.setPrinterName(chosen.printerName());
  app.setPageLayout(chosen.pageLayout());
  app.setColorMode(chosen.colorMode());
  app.setDuplex(chosen.duplex());
}

// The folder's next file: one past the highest numbered print-NNNN.pdf in it.
QString NextFolderFile(const QString& folder) {
  QDir dir(folder);
  // A folder made here for printed pages is private, as the data folders are.
  if (!dir.exists() && QDir().mkpath(folder))
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  static const QRegularExpression name(QStringLiteral("^print-(\\d+)\\.pdf$"));
  // With print-0001.pdf and print-0007.pdf present the result is print-0008.pdf: gaps are not
  // filled. An empty folder gives print-0001.pdf, and 9999 is followed by print-10000.pdf, which
  // the pattern still reads.
  int last = 0;
  for (const QString& f : dir.entryList(QDir::Files)) {
    QRegularExpressionMatch m = name.match(f);
    if (m.hasMatch()) last = std::max(last, m.captured(1).toInt());
  }
  return dir.filePath(QString::asprintf("print-%04d.pdf", last + 1));
}

QPrinter* NewFolderPrinter(const std::string& folder) {
  auto* p = new QPrinter(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setResolution(kFolderDpi);
  p->setPageLayout(AppPrinter().pageLayout());
  p->setOutputFileName(NextFolderFile(QString::fromStdString(folder)));
  return p;
}

// The first window found owns the dialog: the explicit handle, the parent's, then the main
// window's. With none the dialog has no owner.
QWidget* OwnerWidget(HWND hwndOwner, CWnd* pParent) {
  HWND owner = hwndOwner ? hwndOwner : pParent ? pParent->m_hWnd : nullptr;
  if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
  return owner ? WinWidget(owner) : nullptr;
}

}  // namespace

void AFXAPI AfxSetPrintDialogHook(AFX_PRINTDIALOG_HOOK pfnHook) { Hook() = pfnHook; }

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd{}, m_bPrintSetupOnly(bPrintSetupOnly) {
  m_pParentWnd = pParentWnd;
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = dwFlags | PD_RETURNDC | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nFromPage = m_pd.nToPage = 0xFFFF;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() { delete static_cast<QPrinter*>(m_pChosen); }

int CPrintDialog::DoModal() {
  delete static_cast<QPrinter*>(m_pChosen);
  // Cleared as well as deleted, or the destructor would delete the same printer again.
  m_pChosen = nullptr;
  const std::string folder = WinSetting("print_folder");
  BOOL ok = FALSE;
  if (Hook()) {
    ok = Hook()(this);
  } else if (m_bPrintSetupOnly) {
    // The set-up edits the shared printer itself, so there is nothing to pass to KeepChoice.
    QPageSetupDialog dlg(&AppPrinter(), OwnerWidget(m_pd.hwndOwner, m_pParentWnd));
    ok = dlg.exec() == QDialog::Accepted;
  } else if (!folder.empty()) {
    m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION);  // the whole job, as a person would print it
    ok = TRUE;
  } else {
    std::unique_ptr<QPrinter> printer(NewJobPrinter());
    QPrintDialog dlg(printer.get(), OwnerWidget(m_pd.hwndOwner, m_pParentWnd));
    QAbstractPrintDialog::PrintDialogOptions options = dlg.options();
    // The flags say what to leave out and Qt's options what to offer, hence the negations.
    options.setFlag(QAbstractPrintDialog::PrintToFile, !(m_pd.Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE)));
    options.setFlag(QAbstractPrintDialog::PrintPageRange, !(m_pd.Flags & PD_NOPAGENUMS));
    options.setFlag(QAbstractPrintDialog::PrintSelection, !(m_pd.Flags & PD_NOSELECTION));
    dlg.setOptions(options);
    if (m_pd.nMinPage <= m_pd.nMaxPage) dlg.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
    if (dlg.exec() == QDialog::Accepted) {
      m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION);
      if (dlg.printRange() == QAbstractPrintDialog::PageRange) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = (WORD)printer->fromPage();
        m_pd.nToPage = (WORD)printer->toPage();
      } else if (dlg.printRange() == QAbstractPrintDialog::Selection) {
        m_pd.Flags |= PD_SELECTION;
      }
      m_pd.nCopies = (WORD)printer->copyCount();
      // The page loop keeps to the range; the printer must not pick pages out again.
      printer->setFromTo(0, 0);
      KeepChoice(*printer);
      // From here m_pChosen owns the printer; after a cancel the unique_ptr deletes it.
      m_pChosen = printer.release();
      ok = TRUE;
    }
  }
  if (!ok) {
    delete static_cast<QPrinter*>(m_pChosen);
    m_pChosen = nullptr;
    return IDCANCEL;
  }
  if (m_bPrintSetupOnly || !(m_pd.Flags & PD_RETURNDC)) return IDOK;
  // A DC that cannot be made is reported as a cancel, so a caller that sees IDOK for a print job
  // with PD_RETURNDC has a DC.
  return CreatePrinterDC() ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION);
  return CreatePrinterDC() != nullptr;
}

HDC CPrintDialog::CreatePrinterDC() {
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  QPrinter* printer = static_cast<QPrinter*>(m_pChosen);
  // A choice serves one DC only. The member is cleared so that the destructor does not delete the
  // printer given to WinCreatePrinterDC.
  m_pChosen = nullptr;
  if (!printer) {
    const std::string folder = WinSetting("print_folder");
    printer = folder.empty() ? NewJobPrinter() : NewFolderPrinter(folder);
  }
  m_pd.hDC = WinCreatePrinterDC(printer);
  return m_pd.hDC;
}

// A job that goes to a file is named by that file, otherwise by the shared printer.
CString CPrintDialog::GetDeviceName() const {
  if (m_pd.hDC) {
    std::string file = WinPrinterOutputFile(m_pd.hDC);
    if (!file.empty()) return CString(file.c_str());
  }
  return CString(AppPrinter().printerName().toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------
// The application's side

int CWinApp::DoPrintDialog(CPrintDialog* pPD) { return pPD ? (int)pPD->DoModal() : IDCANCEL; }

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
  if (!pPrintDlg) return FALSE;
  CPrintDialog dlg(FALSE);
  if (!dlg.GetDefaults()) return FALSE;
  // The caller's old DC goes only after the new one exists, so a failure leaves the structure as
  // it was.
  if (pPrintDlg->hDC) ::DeleteDC(pPrintDlg->hDC);
  pPrintDlg->hDC = dlg.m_pd.hDC;
  dlg.m_pd.hDC = nullptr;
  return TRUE;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dlg(TRUE);
  DoPrintDialog(&dlg);
}
