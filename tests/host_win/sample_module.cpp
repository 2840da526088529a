// A tiny shared object for the module loading tests.
extern "C" __attribute__((visibility("default"))) int sample_answer() { return 42; }
extern "C" __attribute__((visibility("default"))) int ordinal_3() { return 3; }
