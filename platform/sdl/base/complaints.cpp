// The kit's lines on stderr, and the file names already reported.
#include "complaints.h"

#include <cstdio>
#include <set>

namespace kit {

namespace {

std::set<std::string>& ReportedNames()
{
    static std::set<std::string> names;
    return names;
}

std::set<std::string>& WarnedNames()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

void Complain(const std::string& line)
{
    std::fprintf(stderr, "pobbin-park: %s\n", line.c_str());
    std::fflush(stderr);
}

void ReportLoadFailure(const char* name, const std::string& reason)
{
    // Twenty-five creatures load the same files: say it once per file.
    if (ReportedNames().insert(name).second) {
        Complain("cannot load \"" + std::string(name) + "\": " + reason);
    }
}

void ReportLoadWarning(const char* name, const std::string& warning)
{
    if (WarnedNames().insert(name).second) {
        Complain("\"" + std::string(name) + "\": " + warning);
    }
}

void ResetLoadComplaints()
{
    ReportedNames().clear();
    WarnedNames().clear();
}

} // namespace kit
