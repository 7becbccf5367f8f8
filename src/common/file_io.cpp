// The platform-independent half of the file layer: messages, the set replacement and the cleaning
// of stale temporaries. The system calls are in file_io_posix.cpp and file_io_win.cpp.
#include "common/file_io.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <system_error>

#include "common/file_io_internal.h"

namespace vornak {

namespace file_detail {

void ThrowReadReason(const std::string& path, const std::string& reason) {
    throw FileError("Datoteku \"" + path + "\" nije moguće pročitati: " + reason + ".", path);
}

void ThrowWriteReason(const std::string& path, const std::string& reason) {
    throw FileError("Datoteku \"" + path + "\" nije moguće spremiti: " + reason + ".", path);
}

void ThrowNotRegular(const std::string& path) {
    ThrowReadReason(path, "to nije obična datoteka");
}

void ThrowTooLarge(const std::string& path, std::size_t max_bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    ThrowReadReason(path, "veća je od " + (max_bytes >= kMiB ? std::to_string(max_bytes / kMiB) + " MB"
                                                             : std::to_string(max_bytes) + " bajtova"));
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos) return ".";
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

}  // namespace file_detail

namespace {

using namespace file_detail;

struct TErrnoText {
    int Err;
    const char* Text;
};

// The errors a user meets when opening and saving files, in Croatian.
constexpr TErrnoText kErrnoTexts[] = {
    {ENOENT, "Datoteka ne postoji"},
    {EACCES, "Pristup je odbijen"},
    {EPERM, "Radnja nije dopuštena"},
    {EEXIST, "Datoteka već postoji"},
    {ENOTDIR, "Dio putanje nije mapa"},
    {EISDIR, "To je mapa, a ne datoteka"},
    {ENOSPC, "Na disku nema dovoljno mjesta"},
    {EROFS, "Datotečni sustav je samo za čitanje"},
    {EIO, "Greška pri čitanju ili pisanju diska"},
    {ENAMETOOLONG, "Naziv datoteke je predugačak"},
    {EMFILE, "Otvoreno je previše datoteka"},
    {ENFILE, "Otvoreno je previše datoteka"},
    {EBUSY, "Datoteka je zauzeta"},
    {EXDEV, "Datoteka se ne može premjestiti na drugi disk"},
    {EINVAL, "Neispravan naziv ili argument"},
    {EFBIG, "Datoteka je prevelika"},
    {ENOMEM, "Nema dovoljno memorije"},
    {EAGAIN, "Datoteka trenutačno nije dostupna"},
    {ENXIO, "Uređaj ne postoji"},
    {ENODEV, "Uređaj ne postoji"},
    {EBADF, "Neispravan opisnik datoteke"},
#ifdef ELOOP
    {ELOOP, "Previše razina simboličkih veza"},
#endif
#ifdef ETXTBSY
    {ETXTBSY, "Datoteku koristi drugi program"},
#endif
#ifdef EDQUOT
    {EDQUOT, "Prekoračena je kvota diska"},
#endif
#ifdef ESTALE
    {ESTALE, "Mrežna datoteka više nije dostupna"},
#endif
};

// The errno value of an error code; on Windows the system category holds Windows error numbers,
// which the errno texts do not name.
int ErrnoOf(const std::error_code& code) {
    if (code.category() == std::generic_category()) return code.value();
    const std::error_condition condition = code.default_error_condition();
    if (condition.category() == std::generic_category()) return condition.value();
    return code.value();
}

bool IsTemporaryLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A UTF-8 path as the file system library takes it (on Windows a narrow string would be read in the
// ANSI code page).
std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

const char* file_detail::CroatianErrnoText(int err) {
    for (const TErrnoText& t : kErrnoTexts) {
        if (t.Err == err) return t.Text;
    }
    return nullptr;
}

std::string SystemErrorText(int err) {
    // The C library's own text is in the language of the process locale, English on most machines:
    // the engineer reads Croatian only, with the number for an error the table does not name.
    const char* croatian = CroatianErrnoText(err);
    return croatian != nullptr ? std::string(croatian) : "Greška sustava " + std::to_string(err);
}

std::string ErrorMessage(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "Nema dovoljno memorije.";
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        const std::u8string path8 = fs->path1().u8string();
        const std::string path(path8.begin(), path8.end());
        const std::string reason = SystemErrorText(ErrnoOf(fs->code()));
        return path.empty() ? "Greška datotečnog sustava: " + reason + "."
                            : "Greška datotečnog sustava (\"" + path + "\"): " + reason + ".";
    }
    if (const auto* sys = dynamic_cast<const std::system_error*>(&e))
        return "Greška sustava: " + SystemErrorText(ErrnoOf(sys->code())) + ".";
    return e.what();
}

bool IsOwnTemporaryName(std::string_view file_name) {
    if (file_name.size() != kTemporaryPrefix.size() + kTemporarySuffixLength) return false;
    if (file_name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return false;
    const std::string_view suffix = file_name.substr(kTemporaryPrefix.size());
    return std::all_of(suffix.begin(), suffix.end(), IsTemporaryLetter);
}

int RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(FsPath(folder), ec);
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::u8string name8 = entry.path().filename().u8string();
        if (!IsOwnTemporaryName(std::string_view(reinterpret_cast<const char*>(name8.data()), name8.size())))
            continue;
        // Only regular files: a folder or a link with our name is somebody else's.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const auto written = entry.last_write_time(ec);
        if (ec || now - written < age) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    CommitTemporary(WriteTemporary(path, bytes));
}

void WriteFileSetAtomic(const std::vector<TFileBytes>& files) {
    std::vector<TPendingFile> pending;
    pending.reserve(files.size());
    auto discard_from = [&pending](std::size_t first) {
        for (std::size_t i = first; i < pending.size(); ++i)
            DiscardTemporary(pending[i]);
    };
    try {
        for (const TFileBytes& f : files)
            pending.push_back(WriteTemporary(f.Path, f.Bytes));
    } catch (...) {
        discard_from(0);
        throw;
    }
    // One lock per folder, always taken in the same order, so two sets over the same folders cannot
    // wait for each other.
    std::set<std::string> folders;
    for (const TPendingFile& p : pending)
        folders.insert(FolderOf(p.Target));
    std::vector<std::unique_ptr<TFolderLock>> locks;
    for (const std::string& folder : folders)
        locks.push_back(std::make_unique<TFolderLock>(folder));
    for (std::size_t i = 0; i < pending.size(); ++i) {
        try {
            CommitTemporary(pending[i]);
        } catch (...) {
            discard_from(i + 1);
            throw;
        }
    }
}

}  // namespace vornak
