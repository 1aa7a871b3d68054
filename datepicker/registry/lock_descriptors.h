// The descriptors of the registry's lock file that this process holds open: a change's own,
// and the one a thread waits for the lock on, also once its change has given the wait up.
// The lock belongs to the open file, and a child that a host forks without exec gets a copy
// of each descriptor, which keeps the open file, and with it the lock, for as long as the
// child lives: every later change of the user's registry would wait for that child to end,
// long after the change that took the lock, or the program that held it, had gone. So each
// one is closed in such a child as it starts: neither the change nor the thread that owns it
// goes on there.
#pragma once

#include <functional>

namespace dayplate {

// The descriptor `open` gives (a new open of the lock file, or a copy of one), kept in the
// list from its first moment, so that no fork falls between its making and its keeping; -1,
// with errno, when `open` failed or there was no memory to keep it.
int OpenLockDescriptor(const std::function<int()>& open);

// Closes one of them and leaves it out of the list at once, so that a fork never closes a
// number that has since been given to another file.
void CloseLockDescriptor(int descriptor);

// Marks the descriptor a thread waits on as a wait its change gave up; the caller makes sure
// the thread has not closed it yet. Counted until the thread closes it.
void MarkWaitGivenUp(int descriptor);
int WaitsGivenUp();

}  // namespace dayplate
