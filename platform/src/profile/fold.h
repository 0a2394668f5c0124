// Folding a large file's journal (journal.h) into the file: the file written whole with the
// journal's records, on a thread of its own, while writers go on appending to the journal. Only
// the last step holds the writers' lock: checking that the file is still the one folded, the
// rename, and a new journal for the records committed meanwhile (or none).
#pragma once

#include <cstdint>

#include "profile/fd.h"
#include "profile/location.h"

namespace profile {

// Notes that the location's journal holds records: it is folded once no commit was noted for
// about a second, or soon when the journal has grown past a few megabytes.
void ScheduleFold(const Location& where, std::uint64_t journal_size);

// Closes a file of ours that was replaced, on the folding thread when it is large and gone from
// its folder: the last close of such a file frees its blocks, which takes a while.
void CloseReplaced(Fd fd);

// Stops the folding thread and folds every noted journal now, waiting for other writers and
// folders of the files; the process is ending.
void FoldAllNow();

enum class Folded {
  kDone,
  kNothing,  // no journal applies to the file: none, or one the file was replaced under
  kBusy,     // another fold of the file runs (only without wait)
  kFailed,   // the file or its journal could not be read, or the new file not written
};
// Folds the location's journal into its file now, in this thread. With wait a fold that another
// thread or process runs is waited for and this one made after it.
Folded FoldJournal(const Location& where, bool wait);

}  // namespace profile
