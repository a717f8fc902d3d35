// plov_rc: compiles a resource script into C++ tables for the resource runtime.
//   plov_rc [-I dir]... [--pre header]... --symbol name -o out.cpp [--depfile out.d] script.rc
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/rc/rc_model.h"

namespace {

// Returns 2, so a bad command line can be told from a failed compile or write, which exits with 1.
int usage() {
  std::cerr << "usage: plov_rc [-I dir]... [--pre header]... --symbol name -o out.cpp [--depfile out.d] script.rc\n";
  return 2;
}

std::string depEscape(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Leaves an identical file untouched, so the build need not compile it again.
bool writeFile(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == text) return true;
    }
  }
  // The text goes to a temporary file that is renamed only after a successful flush, so a failed
  // write leaves the old file in place. The inner block closes the stream before the rename.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  rc::Options options;
  std::string output, depfile, symbol, script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it. When none is left it returns false, so the
    // option matches no branch below and ends in usage().
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "-I" && value(&v)) options.includeDirs.push_back(v);
    else if (a.size() > 2 && a.compare(0, 2, "-I") == 0) options.includeDirs.push_back(a.substr(2));
    else if (a == "--pre" && value(&v)) options.preincludes.push_back(v);
    else if (a == "-o" && value(&output)) {}
    else if (a == "--depfile" && value(&depfile)) {}
    else if (a == "--symbol" && value(&symbol)) {}
    else if (!a.empty() && a[0] != '-' && script.empty()) script = a;
    else return usage();
  }
  // A second script name has already been refused in the loop; this catches the required arguments
  // that were never given.
  if (script.empty() || output.empty() || symbol.empty()) return usage();

  rc::Script s;
  try {
    s = rc::compileScript(script, options);
  } catch (const rc::CompileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (!writeFile(output, rc::emitCpp(s, symbol))) {
    std::cerr << output << ": error: cannot write the generated file\n";
    return 1;
  }
  if (!depfile.empty()) {
    std::string deps = depEscape(output) + ":";
    // Each file read becomes a prerequisite on its own continued line, so a change to any of them
    // makes the output out of date.
    for (const std::string& f : s.filesRead) deps += " \\\n  " + depEscape(f);
    deps += "\n";
    if (!writeFile(depfile, deps)) {
      std::cerr << depfile << ": error: cannot write the dependency file\n";
      return 1;
    }
  }
  return 0;
}
