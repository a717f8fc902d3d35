/*
 * Takes HTTP requests from the code under test and answers them from replies set beforehand. Each
 * connection's socket feeds Read, which gathers bytes per socket until a whole request is there,
 * adds it to requests, then looks up the route and writes the reply. The route is read when the
 * request arrives, so a test can change a reply between two requests. All of this is driven by
 * signals: the event loop has to run before a request shows up in requests.
 */
#pragma once
// A web server inside the test, on a free port of 127.0.0.1: it answers each path from a table
// (status, type, body, extra headers; or never, for a page that hangs) and keeps every request
// it got. It runs on the test's own event loop, which the window system pumps.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Reply {
  int status = 200;
  std::string type = "text/html";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool hang = false;  // never answers
};

struct Request {
  std::string method;
  std::string path;  // with its query
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
};

class LocalServer {
 public:
  LocalServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // One newConnection signal can stand for several waiting sockets, so the queue is emptied.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, [this, s] { Read(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  int port() const { return server_.serverPort(); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
  void page(const std::string& path, Reply r) { routes_[path] = std::move(r); }
  void html(const std::string& path, const std::string& body) {
    Reply r;
    r.body = body;
    routes_[path] = r;
  }
  std::vector<Request> requests;
  int count(const std::string& path) const {
    int n = 0;
    for (const Request& r : requests) n += r.path == path;
    return n;
  }

 private:
  // Runs at each readyRead and parses the gathered bytes from the start, so a request split over
  // several packets is recorded once, when it is whole.
  void Read(QTcpSocket* s) {
    QByteArray& buf = pending_[s];
    buf += s->readAll();
    int end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    Request req;
    QList<QByteArray> lines = buf.left(end).split('\n');
    QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0).toStdString();
    req.path = first.value(1).toStdString();
    size_t length = 0;
    for (int i = 1; i < lines.size(); ++i) {
      QByteArray line = lines[i].trimmed();
      int colon = line.indexOf(':');
      if (colon <= 0) continue;
      std::string name = line.left(colon).trimmed().toLower().toStdString();
      std::string value = line.mid(colon + 1).trimmed().toStdString();
      req.headers[name] = value;
      if (name == "content-length") length = std::stoul(value);
    }
    // The 4 is the blank-line mark itself: with end at 100 and a length of 20, 124 bytes must have
    // come.
    if ((size_t)buf.size() < (size_t)end + 4 + length) return;
    req.body = buf.mid(end + 4, (int)length).toStdString();
    pending_.erase(s);
    requests.push_back(req);
    auto it = routes_.find(req.path);
    Reply r;
    if (it != routes_.end()) {
      r = it->second;
    } else {
      r.status = 404;
      r.body = "<html><body>none</body></html>";
    }
    // The request is recorded by now, so count() includes a page that hangs.
    if (r.hang) return;
    const char* reason = r.status == 200 ? "OK" : r.status == 302 ? "Found" : r.status == 404 ? "Not Found" : "Error";
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + reason + "\r\n";
    if (!r.type.empty()) head += "Content-Type: " + r.type + "\r\n";
    for (const auto& h : r.headers) head += h.first + ": " + h.second + "\r\n";
    head += "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    s->write(head.data(), (qint64)head.size());
    s->write(r.body.data(), (qint64)r.body.size());
    // Closes only after the bytes written above have gone out.
    s->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<std::string, Reply> routes_;
  std::map<QTcpSocket*, QByteArray> pending_;
};
