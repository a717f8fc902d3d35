#pragma once
// The HTML view's browser: a read-only rich-text widget that fetches one page at a time over
// HTTP(S), shows it without running anything in it and fetches its pictures afterwards. It
// never reads local files. The view drives it; its callbacks only hand events on.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace afxhtml {

// What a fetch gave: the page to show, the fetched one or one that says why there is none.
struct Page {
  QUrl url;   // as asked for
  QUrl base;  // where relative links and pictures lead (after redirects)
  bool ok = false;
  bool plain = false;         // text holds plain text, not HTML
  bool sameDocument = false;  // a move to an anchor of the page shown
  QString text;
};

typedef std::vector<std::pair<QByteArray, QByteArray>> Headers;

class Viewer : public QTextBrowser {
 public:
  explicit Viewer(QWidget* parent);
  ~Viewer() override;

  // Starts getting the page (a new request drops the one before) and returns the request's
  // number; done() gets that number once it has ended, successfully or not. Addresses other
  // than http, https and about:blank end at once with a page that says they cannot be opened.
  unsigned Fetch(const QUrl& url, const QByteArray& post, const Headers& headers);
  // A request that needs no fetching (a move within the page shown).
  unsigned Local(const Page& page);
  void Abort();
  const Page& Fetched() const { return fetched_; }
  // Shows the page; its pictures are fetched afterwards and appear as they come.
  void Show(const Page& page);
  QString Title() const;

  std::function<void(unsigned)> done;
  std::function<void(const QUrl&)> linked;

  static const qint64 kMaxPage = 8 << 20;
  static const qint64 kMaxPicture = 4 << 20;
  static const int kMaxPictures = 64;
  static const int kTimeoutMs = 30000;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void Finished(unsigned serial, QNetworkReply* reply);
  void PictureArrived(const QUrl& url, QNetworkReply* reply);
  void Fail(const QUrl& url, const QString& reason);
  QNetworkAccessManager* net_;
  QPointer<QNetworkReply> reply_;
  bool tooLarge_ = false;
  unsigned serial_ = 0;
  Page fetched_;
  Page shown_;
  QHash<QUrl, QImage> pictures_;
  QSet<QUrl> asked_;
  std::vector<QPointer<QNetworkReply>> pictureReplies_;
};

}  // namespace afxhtml
