// Compiled only so that the shared precompiled header of the test programs is
// made (tests/CMakeLists.txt); it defines nothing.
