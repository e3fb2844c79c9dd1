// The level tool is built as a program, not a library, so its units are compiled into this test
// program directly; main.cpp stays out.
#include "../../../tools/leveltool/Analysis.cpp"
#include "../../../tools/leveltool/Design.cpp"
#include "../../../tools/leveltool/Glyphs.cpp"
#include "../../../tools/leveltool/Search.cpp"
