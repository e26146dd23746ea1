// One copy of the game per user, by an advisory lock on a file.
#pragma once

namespace kit {

// false (with a line on stderr) when another copy holds the lock.
bool AcquireInstanceLock();
void ReleaseInstanceLock();

} // namespace kit
