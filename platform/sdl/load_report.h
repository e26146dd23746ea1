// The one line a failed image or sound load prints, once per file name.
#pragma once

#include <string>

namespace kit {

void ReportLoadFailure(const char* name, const std::string& reason);

} // namespace kit
