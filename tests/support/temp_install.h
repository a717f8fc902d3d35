#pragma once
// A throw-away installation folder for one test: its own registry file, drive root
// (the folder itself) and drive letters (C: = C/, E: = CD/), all set through the
// settings' environment entries; the test runs inside it. Documents and URLs handed to
// the desktop (ShellExecute) go to a recorder instead, whose lines opened() returns. Print
// jobs go, without a dialog, into the folder prints/ as numbered PDF files.
// Everything is undone and removed when the object goes.
#include <string>
#include <vector>

class TempInstall {
 public:
  TempInstall();
  ~TempInstall();
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  const std::string& dir() const { return dir_; }
  // dir + "/" + relative ('/'-separated).
  std::string path(const std::string& relative) const;
  std::string registryFile() const { return path("registry.txt"); }
  // Writes a file below the folder, making the folders on the way.
  void write(const std::string& relative, const std::string& content) const;
  void mkdirs(const std::string& relative) const;
  // Whole file, or "" when it cannot be read.
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // What the desktop was asked to open, one argument a line, waiting up to timeoutMs for
  // at least one line (the opener runs detached).
  std::string opened(int timeoutMs = 5000) const;

 private:
  std::string dir_;
  std::string oldCwd_;
  std::vector<std::pair<std::string, std::string>> savedEnv_;  // name, value ("\1" = unset)
};
