// The file layer over the Windows API: UTF-16 paths, ReplaceFileW and MoveFileExW with write-through.
#ifdef _WIN32

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>

#include "common/file_io.h"
#include "common/file_io_internal.h"
#include "common/platform.h"

namespace vornak {

namespace file_detail {

namespace {

// The errno value whose Croatian text fits a Windows error; 0 for one without a text of its own.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
            return EINVAL;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return EIO;
        default:
            return 0;
    }
}

// The system's own text of a Windows error, in the language of the system, as UTF-8.
std::string WindowsText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
    if (buffer != nullptr) ::LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    std::string utf8 = text.empty() ? "" : Utf16ToUtf8(text);
    return utf8.empty() ? "kod " + std::to_string(error) : utf8;
}

// Croatian, as for errno on the other systems; an error without a Croatian text keeps the system's
// own (in the language of the installed Windows) beside its number.
std::string ReasonOf(DWORD error) {
    const char* croatian = CroatianErrnoText(ErrnoOf(error));
    if (croatian != nullptr) return croatian;
    return "Greška sustava " + std::to_string(error) + " (" + WindowsText(error) + ")";
}

[[noreturn]] void ThrowRead(const std::string& path, DWORD error) {
    ThrowReadReason(path, ReasonOf(error));
}

[[noreturn]] void ThrowWrite(const std::string& path, DWORD error) {
    ThrowWriteReason(path, ReasonOf(error));
}

// A path the system can take, or the message why not (text that is not UTF-8).
std::wstring WidePath(const std::string& path, bool for_write) {
    std::wstring wide = Utf8ToUtf16(path);
    if (wide.empty() && !path.empty()) {
        if (for_write) ThrowWriteReason(path, "naziv datoteke nije ispravan UTF-8 tekst");
        ThrowReadReason(path, "naziv datoteke nije ispravan UTF-8 tekst");
    }
    return wide;
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (valid()) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }

  private:
    HANDLE h_;
};

char RandomLetter(std::mt19937& engine) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return kLetters[std::uniform_int_distribution<std::size_t>(0, sizeof kLetters - 2)(engine)];
}

}  // namespace

TPendingFile WriteTemporary(const std::string& path, std::string_view bytes) {
    const std::wstring wide_target = WidePath(path, true);
    const DWORD attributes = ::GetFileAttributesW(wide_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ThrowWriteReason(path, SystemErrorText(EISDIR));
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            ThrowWriteReason(path, "datoteka je zaštićena od pisanja");
    }

    const std::string folder = FolderOf(path);
    RemoveStaleTemporaries(folder);
    static std::mt19937 engine(std::random_device{}() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
    std::string tmp;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = folder + "/" + std::string(kTemporaryPrefix);
        for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
            tmp += RandomLetter(engine);
        created = ::CreateFileW(WidePath(tmp, true).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            ThrowWrite(path, ::GetLastError());
    }
    if (created == INVALID_HANDLE_VALUE) ThrowWrite(path, ERROR_FILE_EXISTS);
    Handle file(created);
    auto fail = [&](DWORD error) {
        ::CloseHandle(file.release());
        ::DeleteFileW(WidePath(tmp, true).c_str());
        ThrowWrite(path, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr)) fail(::GetLastError());
        done += written;
    }
    if (!::FlushFileBuffers(file.get())) fail(::GetLastError());
    if (!::CloseHandle(file.release())) fail(::GetLastError());
    return {path, path, tmp};
}

void CommitTemporary(const TPendingFile& file) {
    const std::wstring target = WidePath(file.Target, true);
    const std::wstring tmp = WidePath(file.Temporary, true);
    // ReplaceFileW keeps what belongs to the file rather than its content (attributes, security,
    // creation time); a target that does not exist yet, or a file system that cannot replace, takes
    // the plain move. Both write through to the disk before they return.
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(target.c_str(), tmp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr))
        return;
    if (::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return;
    const DWORD error = ::GetLastError();
    ::DeleteFileW(tmp.c_str());
    ThrowWrite(file.Path, error);
}

void DiscardTemporary(const TPendingFile& file) noexcept {
    const std::wstring tmp = Utf8ToUtf16(file.Temporary);
    if (!tmp.empty()) ::DeleteFileW(tmp.c_str());
}

// A named mutex for the folder (its full path, case folded, hashed): it belongs to no file in the
// folder and ends with the process.
TFolderLock::TFolderLock(const std::string& folder) {
    std::wstring wide = Utf8ToUtf16(folder);
    wchar_t full[32768];
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 32768, full, nullptr);
    if (n > 0 && n < 32768) wide.assign(full, n);
    ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    std::uint64_t hash = 1469598103934665603ULL;
    for (const wchar_t c : wide) {
        hash ^= static_cast<std::uint64_t>(c);
        hash *= 1099511628211ULL;
    }
    const std::wstring name = L"Local\\vornak-folder-" + std::to_wstring(hash);
    handle_ = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (handle_ != nullptr) ::WaitForSingleObject(handle_, INFINITE);
}

TFolderLock::~TFolderLock() {
    if (handle_ != nullptr) {
        ::ReleaseMutex(handle_);
        ::CloseHandle(handle_);
    }
}

}  // namespace file_detail

std::string ReadFileBytes(const std::string& path, std::size_t max_bytes) {
    using namespace file_detail;
    const std::wstring wide = WidePath(path, false);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) ThrowRead(path, ::GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ThrowReadReason(path, SystemErrorText(EISDIR));
    Handle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) ThrowRead(path, ::GetLastError());
    // A pipe, a console or a device is refused, as on the other systems.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) ThrowNotRegular(path);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) ThrowRead(path, ::GetLastError());
    if (static_cast<std::uint64_t>(size.QuadPart) > max_bytes) ThrowTooLarge(path, max_bytes);

    std::string data;
    data.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    while (true) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buf, sizeof buf, &n, nullptr)) ThrowRead(path, ::GetLastError());
        if (n == 0) break;
        if (n > max_bytes - data.size()) ThrowTooLarge(path, max_bytes);
        data.append(buf, n);
    }
    return data;
}

}  // namespace vornak

#endif  // _WIN32
