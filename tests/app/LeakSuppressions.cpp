// Qt keeps its session bus connection and the fonts it loaded until the process
// ends; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
