// The program's own file, as Windows names it.
#include "program_file.h"

#include <windows.h>

std::string programFileName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means the call failed; a length of MAX_PATH means the path was cut short.
    if (length == 0 || length >= MAX_PATH) return "megachow";
    std::wstring name(path, length);
    // Without a separator, npos + 1 wraps to 0 and the whole name stays.
    name = name.substr(name.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.rfind(L'.');
    // A dot in first place is no extension; cutting there would leave nothing.
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    // This first call only measures the UTF-8 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0) return "megachow";
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}
