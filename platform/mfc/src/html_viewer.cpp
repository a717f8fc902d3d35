/*
 * Fetches one page at a time over HTTP or HTTPS, turns the answer into a Page and shows it in a
 * rich-text widget, with pictures following the text. Fetch and Local drop what is running, take a
 * new serial and leave their result in fetched_; done then gets that serial, and the owner reads
 * Fetched() and hands the page to Show or scrolls to an anchor. Laying out the shown page calls
 * loadResource, which answers from pictures_ or starts a request. PictureArrived stores the
 * picture and sets the text again.
 */
#include "platform/mfc/src/html_viewer.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextDocument>

namespace afxhtml {
namespace {

// Both pages and pictures must pass this test before a request is made, so file: and data:
// addresses are turned down here.
bool Fetchable(const QUrl& url) {
  const QString s = url.scheme().toLower();
  return s == QLatin1String("http") || s == QLatin1String("https");
}

bool IsBlank(const QUrl& url) { return url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0; }

// The text of a fetched body: the charset the server named, else the one the page names, else
// UTF-8.
QString Decode(const QByteArray& body, const QString& charset, bool html) {
  std::optional<QStringConverter::Encoding> enc;
  if (!charset.isEmpty()) enc = QStringConverter::encodingForName(charset.toLatin1().constData());
  if (!enc && html) enc = QStringConverter::encodingForHtml(body);
  QStringDecoder decoder(enc ? *enc : QStringConverter::Utf8);
  // The conversion to QString does the decoding, so hasError() has an answer only after this line.
  QString text = decoder(body);
  // Latin-1 maps every byte to a character, so it serves when no charset was found and the bytes
  // are not UTF-8: in plain text, 0xE9 before a space becomes an e with an acute accent.
  return decoder.hasError() && !enc ? QString::fromLatin1(body) : text;
}

// Scripts are never run, so they are not kept either.
QString WithoutScripts(QString html) {
  static const QRegularExpression block(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression open(QStringLiteral("<script\\b[^>]*>.*"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  // Closed blocks have to go first: the second pattern removes everything from a script tag to the
  // end, and would take the text after a closed block with it.
  html.remove(block);
  html.remove(open);  // one never closed runs to the end
  return html;
}

// Both values go in with one arg() call. Chained calls would take the "%2" of a "%2F" in the
// address for the second marker.
QString FailureText(const QUrl& url, const QString& reason) {
  return QStringLiteral(
             "<html><head><title>Cannot open the page</title></head><body>"
             "<h3>This page could not be opened.</h3><p>%1</p><p>%2</p></body></html>")
      .arg(url.toString().toHtmlEscaped(), reason.toHtmlEscaped());
}

}  // namespace

Viewer::Viewer(QWidget* parent) : QTextBrowser(parent), net_(new QNetworkAccessManager(this)) {
  // With this off the widget only reports a click through anchorClicked and does not load the
  // target itself, so the owner decides on each navigation.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  // Redirects from https down to http are refused.
  net_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (linked) linked(url);
  });
}

Viewer::~Viewer() {
  done = nullptr;
  linked = nullptr;
  Abort();
}

// QNetworkReply::abort() emits finished() at once. Each reply is therefore disconnected first, and
// reply_ cleared, so that Finished does not run and done is not called for a dropped request.
void Viewer::Abort() {
  if (reply_) {
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
  }
  for (QPointer<QNetworkReply>& p : pictureReplies_)
    if (p) {
      p->disconnect(this);
      p->abort();
      p->deleteLater();
    }
  pictureReplies_.clear();
}

// Ends like a fetch, but done runs before the serial is returned. An owner that compares serials
// must put off handling the call, as CHtmlView does by posting a message.
unsigned Viewer::Local(const Page& page) {
  Abort();
  fetched_ = page;
  unsigned serial = ++serial_;
  if (done) done(serial);
  return serial;
}

void Viewer::Fail(const QUrl& url, const QString& reason) {
  fetched_ = Page{};
  fetched_.url = url;
  fetched_.base = url;
  fetched_.text = FailureText(url, reason);
}

unsigned Viewer::Fetch(const QUrl& url, const QByteArray& post, const Headers& headers) {
  Abort();
  unsigned serial = ++serial_;
  if (IsBlank(url) || !Fetchable(url)) {
    if (IsBlank(url)) {
      fetched_ = Page{};
      fetched_.url = fetched_.base = url;
      fetched_.ok = true;
    } else {
      Fail(url, QStringLiteral("Addresses of this kind cannot be opened here."));
    }
    if (done) done(serial);
    return serial;
  }
  QNetworkRequest req(url);
  // Limits the time without any data moving, not the length of the whole transfer.
  req.setTransferTimeout(kTimeoutMs);
  req.setMaximumRedirectsAllowed(8);
  for (const auto& h : headers) req.setRawHeader(h.first, h.second);
  // Must follow the loop over the headers, so that a Content-Type given by the caller is kept.
  if (!post.isEmpty() && !req.hasRawHeader("Content-Type"))
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  tooLarge_ = false;
  QNetworkReply* reply = post.isEmpty() ? net_->get(req) : net_->post(req, post);
  reply_ = reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 got, qint64) {
    if (got > kMaxPage && reply == reply_) {
      tooLarge_ = true;
      // The reply is still connected here, so aborting leads straight into Finished, which finds
      // tooLarge_ set and writes the failure page.
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, serial, reply] { Finished(serial, reply); });
  return serial;
}

void Viewer::Finished(unsigned serial, QNetworkReply* reply) {
  // Deleted later because this runs inside the reply's own signal.
  reply->deleteLater();
  if (serial != serial_ || reply != reply_) return;
  reply_ = nullptr;
  const QUrl url = reply->request().url();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Tested before error(), since the abort for size also leaves an error on the reply.
  if (tooLarge_) {
    Fail(url, QStringLiteral("The page is too large to be shown."));
  } else if (reply->error() != QNetworkReply::NoError && status < 400) {
    Fail(url, reply->errorString());
  } else if (status >= 400) {
    QString why = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    Fail(url, why.isEmpty() ? QStringLiteral("The server answered %1.").arg(status)
                            : QStringLiteral("The server answered %1 %2.").arg(status).arg(why));
  } else {
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QString mime = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    QString charset;
    static const QRegularExpression cs(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = cs.match(type);
    if (m.hasMatch()) charset = m.captured(1);
    fetched_ = Page{};
    fetched_.url = url;
    // The address reached after redirects, against which relative links have to be resolved.
    fetched_.base = reply->url();
    // An answer without a content type is taken for HTML.
    if (mime.isEmpty() || mime == QLatin1String("text/html") || mime == QLatin1String("application/xhtml+xml")) {
      fetched_.ok = true;
      fetched_.text = WithoutScripts(Decode(body, charset, true));
    } else if (mime.startsWith(QLatin1String("text/"))) {
      fetched_.ok = true;
      fetched_.plain = true;
      fetched_.text = Decode(body, charset, false);
    } else if (mime.startsWith(QLatin1String("image/")) && !QImage::fromData(body).isNull()) {
      fetched_.ok = true;
      // Stored under the address the img tag below names, so loadResource finds it without a
      // second request; Show carries this one entry over.
      pictures_.insert(fetched_.base, QImage::fromData(body));
      fetched_.text = QStringLiteral("<html><body><img src=\"%1\"></body></html>")
                          .arg(fetched_.base.toString().toHtmlEscaped());
    } else {
      Fail(url, QStringLiteral("Pages of the kind %1 cannot be shown here.").arg(mime));
    }
  }
  if (done) done(serial);
}

void Viewer::Show(const Page& page) {
  Abort();
  // pictures of the page before are of no use any more, except the one a picture page shows
  QImage keep = pictures_.value(page.base);
  pictures_.clear();
  asked_.clear();
  if (!keep.isNull()) pictures_.insert(page.base, keep);
  // Has to be set before the text, because laying that out can call loadResource, which resolves
  // names against shown_.base.
  shown_ = page;
  document()->setBaseUrl(page.base);
  if (page.plain)
    setPlainText(page.text);
  else
    setHtml(page.text);
}

QString Viewer::Title() const { return document()->metaInformation(QTextDocument::DocumentTitle).trimmed(); }

QVariant Viewer::loadResource(int type, const QUrl& name) {
  // Nothing but pictures, and only from the web: a page never reaches files of this machine.
  // Every answer is a value, even an empty one: for no answer at all the document would read
  // local files itself.
  if (type != QTextDocument::ImageResource) return QVariant(QString());
  static const QImage none = [] {
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
  }();
  const QUrl url = shown_.base.resolved(name);
  auto it = pictures_.constFind(url);
  if (it != pictures_.constEnd()) return *it;
  // Each new layout asks for the same pictures again, so asked_ keeps one that failed or is still
  // on its way from being requested twice. Its size also caps a page at 64 requested addresses.
  if (!Fetchable(url) || asked_.contains(url) || asked_.size() >= kMaxPictures) return none;
  asked_.insert(url);
  QNetworkRequest req(url);
  req.setTransferTimeout(kTimeoutMs);
  QNetworkReply* reply = net_->get(req);
  pictureReplies_.push_back(reply);
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 got, qint64) {
    // Aborting ends in PictureArrived with an error; the address stays in asked_ and the
    // placeholder stays in the page.
    if (got > kMaxPicture) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, url, reply] { PictureArrived(url, reply); });
  return none;
}

void Viewer::PictureArrived(const QUrl& url, QNetworkReply* reply) {
  reply->deleteLater();
  QImage picture;
  if (reply->error() == QNetworkReply::NoError) picture = QImage::fromData(reply->readAll());
  // Show clears asked_, so a picture of an earlier page is dropped here.
  if (picture.isNull() || !asked_.contains(url)) return;
  // Must come before setHtml below, whose layout looks the picture up in pictures_.
  pictures_.insert(url, picture);
  // Laid out again with the picture in place, where the reader was.
  int at = verticalScrollBar()->value();
  if (shown_.plain)
    return;
  setHtml(shown_.text);
  verticalScrollBar()->setValue(at);
}

}  // namespace afxhtml
