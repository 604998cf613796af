// Under X11, SDL's video opens a D-Bus connection that lives until SDL_Quit; the GL backend
// keeps video up for the whole run, so the leak checker would report D-Bus's buffers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
