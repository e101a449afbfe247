// The page locks of the emulator's archive, made into what they are in its
// later releases: nothing. The emulator runs one CPU on one thread, and
// locks no page, yet before each store of the module to memory (every
// store: it keeps no record of which pages have been written) it built an
// empty set of locked pages on the heap and freed it again, some 1,400 of
// the host's instructions a store. The archive's own are made weak in the
// copy the build links (drivers/CMakeLists.txt), so these take their
// place; its callers only hand the set back to the unlocking.
#include <cstdint>

struct uc_struct;
struct page_collection;

extern "C" {

page_collection* page_collection_lock_x86_64(uc_struct*, uint64_t, uint64_t) { return nullptr; }

void page_collection_unlock_x86_64(page_collection*) {}

}  // extern "C"
