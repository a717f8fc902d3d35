// Printer DCs: a document of pages drawn through a Qt printer, on paper or into a PDF file.
// The DC measures with the printer at all times; it draws only while a page is open, through
// the painter that stays open on the printer for the whole document.
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "platform/win/gdi/gdi_internal.h"

namespace wingdi {

namespace {

struct PrinterDC : DC {
  enum State { Idle, InDoc, InPage };
  std::unique_ptr<QPrinter> printer;
  QPainter painter;  // after the printer: it ends before the printer goes
  State state = Idle;
  int pages = 0;
  std::string failure;

  ~PrinterDC() override {
    if (state != Idle) Drop();
  }

  bool ToFile() const { return !printer->outputFileName().isEmpty(); }

  // Ends the job without printing it: paper is cancelled, a file removed.
  void Drop() {
    external = nullptr;
    if (ToFile()) {
      if (painter.isActive()) painter.end();
      QFile::remove(printer->outputFileName());
    } else {
      printer->abort();
      if (painter.isActive()) painter.end();
    }
    state = Idle;
  }
};

int g_nJobs = 0;

PrinterDC* Printer(HDC hdc) { return dynamic_cast<PrinterDC*>(GetDC(hdc)); }

// Whether a file can be written there, without leaving it behind when it was not there.
bool CanWrite(const QString& path, std::string* why) {
  bool existed = QFileInfo::exists(path);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
    *why = "The file " + path.toStdString() + " cannot be written: " + f.errorString().toStdString() + ".";
    return false;
  }
  f.close();
  if (!existed) QFile::remove(path);
  return true;
}

}  // namespace

}  // namespace wingdi

using namespace wingdi;

HDC WinCreatePrinterDC(QPrinter* printer) {
  if (!printer) return nullptr;
  auto* dc = new PrinterDC();
  dc->type = DC::PainterDC;
  dc->printer.reset(printer);
  dc->device = printer;
  InitDC(dc);
  return HDC(Add(dc));
}

std::string WinPrinterFailure(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  return dc ? dc->failure : std::string();
}

std::string WinPrinterOutputFile(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  return dc ? dc->printer->outputFileName().toStdString() : std::string();
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
  PrinterDC* dc = Printer(hdc);
  if (!dc || dc->state != PrinterDC::Idle) return SP_ERROR;
  dc->failure.clear();
  if (info && info->lpszDocName) dc->printer->setDocName(QString::fromUtf8(info->lpszDocName));
  if (info && info->lpszOutput && *info->lpszOutput) {
    dc->printer->setOutputFormat(QPrinter::PdfFormat);
    dc->printer->setOutputFileName(QString::fromUtf8(info->lpszOutput));
  }
  if (dc->ToFile() && !CanWrite(dc->printer->outputFileName(), &dc->failure)) return SP_ERROR;
  if (!dc->painter.begin(dc->printer.get())) {
    dc->failure = dc->ToFile() ? "The file " + dc->printer->outputFileName().toStdString() + " cannot be written."
                               : "The printer " + dc->printer->printerName().toStdString() + " cannot start a job.";
    return SP_ERROR;
  }
  // A printed page holds the user's own data: the file is the owner's alone, as the data files are.
  if (dc->ToFile()) QFile::setPermissions(dc->printer->outputFileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  dc->state = PrinterDC::InDoc;
  dc->pages = 0;
  return ++g_nJobs;
}

int StartPage(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  if (!dc || dc->state != PrinterDC::InDoc) return SP_ERROR;
  if (dc->pages > 0 && !dc->printer->newPage()) {
    dc->failure = "The printer could not begin another page.";
    return SP_ERROR;
  }
  dc->external = &dc->painter;
  dc->state = PrinterDC::InPage;
  return 1;
}

int EndPage(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  if (!dc || dc->state != PrinterDC::InPage) return SP_ERROR;
  dc->external = nullptr;
  dc->state = PrinterDC::InDoc;
  dc->pages++;
  if (dc->printer->printerState() == QPrinter::Error) {
    dc->failure = "The printer reported an error.";
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  if (!dc || dc->state == PrinterDC::Idle) return SP_ERROR;
  if (dc->state == PrinterDC::InPage) EndPage(hdc);
  if (dc->pages == 0) {
    dc->Drop();
    return 1;
  }
  dc->state = PrinterDC::Idle;
  if (!dc->painter.end() || dc->printer->printerState() == QPrinter::Error) {
    dc->failure = dc->ToFile() ? "The file " + dc->printer->outputFileName().toStdString() + " could not be finished."
                               : "The printer could not finish the job.";
    return SP_ERROR;
  }
  return 1;
}

int AbortDoc(HDC hdc) {
  PrinterDC* dc = Printer(hdc);
  if (!dc) return SP_ERROR;
  if (dc->state != PrinterDC::Idle) dc->Drop();
  return 1;
}
