/*
 * Thin wrappers over process-wide Win32 calls in their ANSI forms, plus OleSession, which keeps
 * OLE initialized while it lives.
 */
#include "platform/process.h"

#include <windows.h>
#include <ole2.h>

namespace platform {

std::string ModuleFileName() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  // GetModuleFileNameA returns MAX_PATH when it cuts the path short, so at most MAX_PATH
  // characters are kept.
  return std::string(buffer, n < MAX_PATH ? n : MAX_PATH);
}

bool ChangeCurrentDirectory(const std::string& path) { return SetCurrentDirectoryA(path.c_str()) != FALSE; }

std::string CommandLine() {
  const char* line = GetCommandLineA();
  return line ? std::string(line) : std::string();
}

OleSession::OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}

OleSession::~OleSession() {
  if (initialized_) OleUninitialize();
}

void ShowFatalError(const std::string& message) {
  MessageBoxA(nullptr, message.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace platform
