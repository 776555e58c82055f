// Dropped files: the drop handle that a WM_DROPFILES message carries.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Win_types.h"

using HDROP = struct HDROP__*;

// index 0xFFFFFFFF: the number of files. buffer null: the length of file index (without the
// NUL). Else copies at most size - 1 characters and a NUL and returns the count copied.
// 0 for an unknown handle or index.
PLATFORM_API UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size);
// Releases the drop handle.
PLATFORM_API void DragFinish(HDROP drop);

namespace Win {
// A drop of the files (full names), as the window layer hands it to a form.
PLATFORM_API HDROP CreateDropHandle(const std::vector<std::u16string>& files);
// Whether the handle is still held (for tests).
PLATFORM_API bool IsDropHandle(HDROP drop);
}  // namespace Win
