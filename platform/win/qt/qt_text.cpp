// The system's text (UTF-8) in Qt's strings, and window captions.
#include <QString>
#include <QWidget>

#include <cstring>

#include "win_qt.h"
#include "win_text.h"

QString WinQString(const char* text, int bytes) {
  if (!text) return QString();
  if (bytes < 0) bytes = int(std::strlen(text));
  return QString::fromUtf8(text, bytes);
}

QString WinQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string WinString(const QString& text) {
  QByteArray b = text.toUtf8();
  return std::string(b.constData(), size_t(b.size()));
}

void WinSetWidgetTitle(QWidget* widget, const std::string& text) {
  if (widget) widget->setWindowTitle(WinQString(text));
}
