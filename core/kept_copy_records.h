#pragma once
// The program's account of the kept copies its writes in place made (atomic_file_writer.h): a
// file of the user's that only carries a kept copy's name is never taken for one, never offered
// as what a file held before, and never deleted with the file's own copies.
//
// Each copy is recorded in a small file of its own in the record folder (beside the program's
// settings) before any of the old content goes into it, and its record goes once the copy has.
// A kill between the two leaves a record of a copy that is gone, which is dropped when found;
// never a copy holding the only whole content without a record.

#include <string>
#include <vector>

namespace zov {

// Where the records are kept; made when missing. Until it is set (or when set empty), writes
// record nothing and no copy is recorded.
void set_kept_copy_record_folder(std::string folder);
std::string kept_copy_record_folder();

struct kept_copy_record {
    std::string copy;   // the kept copy
    std::string target; // the file it was taken from, links followed, as written then
    bool told = false;  // the user was told of it once
};

// Records `copy`, which holds nothing yet, as the kept copy of `target`, and puts the record on
// the disk. True when done or when nothing is recorded (no folder).
bool record_kept_copy(const std::string& copy, const std::string& target);
// Drops the record of `copy` (removed, or moved to where it is no kept copy). A copy moved to be
// another file's is recorded under its new name first, then forgotten under the old.
void forget_kept_copy(const std::string& copy);
// Every record whose copy is still a regular file; those whose copy is gone are dropped.
std::vector<kept_copy_record> kept_copy_records();
// Notes that the user was told of these copies.
void mark_kept_copies_told(const std::vector<std::string>& copies);

} // namespace zov
