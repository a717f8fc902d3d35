#pragma once
// Shared pieces of the file layer.
#include <string>

#include "win_types.h"

namespace winfile {

// base joined with the components of rest ('\' or '/' separated), each matched exactly or
// else without regard to case. relative: base is the working folder and ".." may climb it.
std::string ResolveBelow(const std::string& base, const std::string& rest, bool relative);

// Sets the last error from errno.
void SetErrorFromErrno(int err);

// Open handles of this layer (files and searches), so a stale handle is refused.
struct HandleObject {
  virtual ~HandleObject() = default;
};
HANDLE AddHandle(HandleObject* object);
HandleObject* FindHandle(HANDLE handle);
bool RemoveHandle(HANDLE handle);  // deletes the object

// Case-blind wildcard match of '*' and '?'.
bool WildcardMatch(const char* pattern, const char* name);

}  // namespace winfile
