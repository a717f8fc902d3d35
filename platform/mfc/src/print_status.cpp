// The "Printing" window shown while a job runs: the document, the page being printed and a
// Cancel button, which the page loop asks after every page.
#include <afxwin.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <win_qt.h>

#include "afx_impl.h"

// Keeps a small modeless window on screen while a job runs. The constructor builds and shows it,
// SetPage changes the page label, and Cancelled reads a flag that the button or closing the dialog
// sets and nothing clears. No event loop runs here, so the constructor and both methods process
// pending events themselves; a click is noticed only then.
struct AfxPrintStatus::Window {
  QDialog dialog;
  QLabel* page = nullptr;
  bool cancelled = false;
};

AfxPrintStatus::AfxPrintStatus(LPCTSTR lpszDocName, CWnd* pOwner) : m_pWindow(new Window) {
  QWidget* owner = pOwner && pOwner->m_hWnd ? WinWidget(pOwner->m_hWnd) : nullptr;
  QDialog& d = m_pWindow->dialog;
  // Qt::Dialog keeps it a window of its own; with a parent and no such flag it would be embedded
  // in the owner.
  if (owner) d.setParent(owner->window(), Qt::Dialog);
  d.setWindowTitle(QStringLiteral("Printing"));
  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(new QLabel(QString::fromUtf8(lpszDocName ? lpszDocName : ""), &d));
  m_pWindow->page = new QLabel(&d);
  layout->addWidget(m_pWindow->page);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &d);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  Window* w = m_pWindow;
  QObject::connect(cancel, &QPushButton::clicked, [w] { w->cancelled = true; });
  QObject::connect(&d, &QDialog::rejected, [w] { w->cancelled = true; });
  d.show();
  QCoreApplication::processEvents();
}

AfxPrintStatus::~AfxPrintStatus() { delete m_pWindow; }

void AfxPrintStatus::SetPage(UINT nPage) {
  m_pWindow->page->setText(QString::asprintf("Page %u", nPage));
  QCoreApplication::processEvents();
}

BOOL AfxPrintStatus::Cancelled() {
  QCoreApplication::processEvents();
  return m_pWindow->cancelled;
}
