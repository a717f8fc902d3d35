// mkmedia <outdir> [--sql <starter database script>]: draws the placeholder media into outdir.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/mkmedia/src/media.h"

int main(int argc, char** argv) {
  std::string outDir, sql = PLOV_STARTER_SQL_DEFAULT;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sql") == 0 && i + 1 < argc)
      sql = argv[++i];
    else if (outDir.empty())
      outDir = argv[i];
    else
      outDir.clear(), i = argc;
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: mkmedia <outdir> [--sql <script.sql>]\n");
    return 2;
  }
  // Pictures are drawn off screen; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  std::string error;
  if (!mkmedia::GenerateAll(outDir, sql, &error)) {
    std::fprintf(stderr, "mkmedia: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
