// Ends the session for the game's window as Windows does at log-off: it sends
// (not posts) WM_QUERYENDSESSION and then WM_ENDSESSION to the visible SDL
// window, and waits for the game's process to end by itself.
//   end_session [end-only]
// end-only sends WM_ENDSESSION alone. Prints the answer to the query, how long
// the process took to end from the first message, and its exit status; the
// helper's own status is 0 when the process ended, else 1.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

BOOL CALLBACK TakeGameWindow(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (IsWindowVisible(window) && std::wcscmp(name, L"SDL_app") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool endOnly = argc > 1 && std::strcmp(argv[1], "end-only") == 0;
  HWND window = nullptr;
  EnumWindows(TakeGameWindow, reinterpret_cast<LPARAM>(&window));
  if (!window) {
    std::printf("no game window\n");
    return 1;
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) {
    std::printf("the game's process cannot be opened\n");
    return 1;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  DWORD_PTR answer = 0;
  if (!endOnly) {
    // Windows waits five seconds for an answer before it calls a program hung.
    const LRESULT sent = SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                             SMTO_NORMAL, 5000, &answer);
    std::printf("query answered: %s\n", sent ? (answer ? "yes" : "no") : "not at all");
  }
  // The window may be gone already: the program ended on the query.
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr);
  // Only catches a program that does not end at all.
  const bool ended = WaitForSingleObject(process, 20000) == WAIT_OBJECT_0;
  QueryPerformanceCounter(&end);
  DWORD status = 0;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  if (!ended) {
    std::printf("the game did not end\n");
    return 1;
  }
  std::printf("ended after %.3f s with status %lu\n",
              double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart), status);
  return 0;
}
