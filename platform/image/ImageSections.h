#pragma once

#include <cstdint>
#include <functional>

// Work on a large picture split into sections of rows, run side by side on the processor's
// cores by worker threads that the library keeps (made on first use, ended at unload).
// Sections are for pure pixel work that touches no shared state but its own rows.

// How many sections `rows` rows of `pixels` pixels of work are worth: four per core (of at
// most eight cores), none smaller than about 64K pixels, never more than the rows.
int SectionCount(int rows, std::int64_t pixels);

// Runs work(index, first, last) for each section, rows [first, last) of `rows`, the calling
// thread taking its share, and returns once every section has ended. An exception of
// a section is raised here after all have ended (the first one, when several fail).
void RunSections(int sections, int rows, const std::function<void(int index, int first, int last)>& work);
