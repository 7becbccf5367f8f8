// The operating system's differences behind common/platform.h.
#include "common/platform.h"

#include <cerrno>
#include <cstdio>

#include "common/file_io.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h before shellapi.h
#include <shellapi.h>
#else
#include <unistd.h>
#include <climits>
#endif

namespace vornak {

#ifdef _WIN32

// Measures first with a null buffer, then converts into a string of exactly that many wide
// characters. The explicit length means no terminator is counted. With MB_ERR_INVALID_CHARS a
// malformed byte sequence makes the count 0, and so the result is empty.
std::wstring Utf8ToUtf16(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), n);
    return wide;
}

// Uses the same two passes in the other direction, and an unpaired surrogate likewise gives an
// empty string.
std::string Utf16ToUtf8(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(),
                                        static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), static_cast<int>(utf16.size()),
                          utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The wide array is used only when the system splits the command line into as many arguments as
// the runtime did, so that positions in argv and in the result match. It is released with
// LocalFree on both paths.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    if (wide == nullptr || count != argc) {
        // Should the system's split differ from the runtime's, the runtime's arguments stand.
        if (wide != nullptr) ::LocalFree(wide);
        for (int i = 0; i < argc; ++i)
            args.emplace_back(argv[i]);
        return args;
    }
    for (int i = 0; i < count; ++i)
        args.push_back(Utf16ToUtf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

void SetBinaryStandardStreams() {
    // Flushes first so that output already buffered is written before the translation mode
    // changes.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    // localtime_s takes the destination first, the reverse of localtime_r, and fills a struct
    // owned here rather than a shared static one.
    localtime_s(&local, &t);
    return local;
}

std::string ExecutableFolder() {
    std::wstring path(32768, L'\0');
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A count equal to the buffer size means the path was cut off, so nothing is returned rather
    // than a wrong folder.
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Utf16ToUtf8(path.substr(0, slash));
}

std::string ExecuteInstead(const std::string&, const std::vector<std::string>&) {
    // Not needed on Windows: every command of this build is in the one program.
    return SystemErrorText(ENOSYS);
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void SetBinaryStandardStreams() {}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string ExecutableFolder() {
    std::string path(PATH_MAX, '\0');
    // readlink writes no terminator and returns the byte count, so the string is resized to it. A
    // count that fills the buffer may be truncated and is rejected.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.find_last_of('/');
    // A program at /tool has its slash at position 0, so the folder is kept as "/" instead of
    // becoming empty.
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string ExecuteInstead(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers borrow from args, which must outlive the execv call. execv does not write
    // through them, so const_cast only fits its signature.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Buffered output would be lost with the replaced process image, so it is written out first.
    // execv returns only on failure, and errno then holds the reason.
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(program.c_str(), argv.data());
    return SystemErrorText(errno);
}

#endif

}  // namespace vornak
