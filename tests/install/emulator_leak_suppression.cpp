// Under LeakSanitizer: the emulator library keeps the bitmap it makes for a
// page of code that rewrites itself when the engine is closed. That is the
// library's own, not ours to free, so it is not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:tb_invalidate_phys_page_fast\n"; }
