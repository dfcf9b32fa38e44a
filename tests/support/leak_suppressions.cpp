// Leaks the leak checker leaves out of the test binary's report. libdbus keeps
// a buffer it never frees once SDL's joystick start-up has reached the session
// bus through the X display (under Xvfb); it is the library's own, once per
// process, and not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
