// Text colours, formatted text and the one-line text entry.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "windows.h"

// Sets text colours, draws formatted text and runs a one-line entry field step by step. Each
// TextEntryStep applies g_nLastKey to the caller's buffer at g_nTextCaret and redraws the line. It
// does not clear the key, so a key left in place acts again on the next step.
int g_nTextCaret;

void SetTextColors(HDC dc, COLORREF text, COLORREF background) {
  SetTextColor(dc, text);
  // The value 1 stands for no background, so it cannot be used as a colour.
  if (background == 1) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, background);
  }
}

void DrawTextFmt(HDC dc, int x, int y, int width, int height, UINT flags, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  va_end(args);
  RECT rc = {x, y, x + width - 1, y + height - 1};
  DrawTextA(dc, text, -1, &rc, flags);
}

void TextEntryStep(HDC dc, char* buffer, int size, int x, int y, int width, int height,
                   COLORREF text, COLORREF background) {
  int len = static_cast<int>(std::strlen(buffer));
  // A size of -1 only moves the caret to the end of the text; nothing is drawn.
  if (size == -1) {
    g_nTextCaret = len;
    return;
  }
  SetTextColors(dc, text, background);
  // The caret is shared between fields and may not fit this text.
  if (g_nTextCaret > len || g_nTextCaret < 0) g_nTextCaret = 0;
  int key = g_nLastKey;
  if (key == 37) {
    if (g_nTextCaret > 0) --g_nTextCaret;
  } else if (key == 39) {
    if (g_nTextCaret < len) ++g_nTextCaret;
  } else if (key == 36) {
    g_nTextCaret = 0;
  } else if (key == 35) {
    g_nTextCaret = len;
  } else if (key == 8) {
    if (g_nTextCaret > 0) {
      // The count includes the terminator: in ABC with the caret at 2, C and the null move left
      // over B.
      std::memmove(buffer + g_nTextCaret - 1, buffer + g_nTextCaret, len - g_nTextCaret + 1);
      --g_nTextCaret;
      --len;
    }
  } else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    // With a size of 10, typing stops at 8 characters.
    if (len < size - 2) {
      std::memmove(buffer + g_nTextCaret + 1, buffer + g_nTextCaret, len - g_nTextCaret + 1);
      buffer[g_nTextCaret] = static_cast<char>(key);
      ++g_nTextCaret;
      ++len;
    }
  }
  // The caret mark is drawn from a copy, so a buffer filled to the brim by its owner is
  // never written past.
  std::string shown(buffer, len);
  shown.insert(static_cast<size_t>(g_nTextCaret), "_");
  DrawTextFmt(dc, x, y, width, height, DT_CENTER | DT_VCENTER | DT_SINGLELINE, "%s", shown.c_str());
}
