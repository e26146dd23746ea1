// The kit's lines on stderr, each with the program's prefix: a plain
// complaint, and the line of a failed image or sound load or of one that
// went on past damage, each said once per file name.
#pragma once

#include <string>

namespace kit {

// One line on stderr: "pobbin-park: <line>".
void Complain(const std::string& line);
// "cannot load "<name>": <reason>", the first time for that name.
void ReportLoadFailure(const char* name, const std::string& reason);
// ""<name>": <warning>", the first time for that name.
void ReportLoadWarning(const char* name, const std::string& warning);
// Forgets the names said so far; StartKit calls it.
void ResetLoadComplaints();

} // namespace kit
