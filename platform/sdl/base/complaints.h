// The one line a failed image or sound load prints, and the one line of a
// load that went on past damage, each once per file name.
#pragma once

#include <string>

namespace kit {

void ReportLoadFailure(const char* name, const std::string& reason);
void ReportLoadWarning(const char* name, const std::string& warning);

} // namespace kit
