// The few things the operating system does differently: the command line's text, the standard
// streams, the local time, the folder of the running program and handing over to another program.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace vornak {

// The program's arguments as UTF-8. On Windows they are taken from the UTF-16 command line (argv
// there is in the ANSI code page, which loses every letter it does not hold); elsewhere argv as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry bytes: on Windows no LF is turned into CR LF, so a report that ends
// its lines in CR LF stays byte for byte what it is on the other systems.
void SetBinaryStandardStreams();

// The broken-down local time of `t` (localtime_r / localtime_s).
std::tm LocalTime(std::time_t t);

// The folder of the running program's executable (from the system, never from the environment),
// "" when the system cannot tell.
std::string ExecutableFolder();

// Replaces the running program with `program`, given `args` (args[0] is the name it sees). Returns
// only when that cannot start, with the reason (SystemErrorText).
std::string ExecuteInstead(const std::string& program, const std::vector<std::string>& args);

#ifdef _WIN32
// UTF-8 <-> UTF-16 for the Windows API; an empty result for text that is not valid in its encoding.
std::wstring Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::wstring& utf16);
#endif

}  // namespace vornak
