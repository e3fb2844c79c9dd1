// The synthesiser is built as a program, not a library, so its units are compiled into this test
// program directly; main.cpp stays out.
#include "../../../tools/sfxgen/ClipCheck.cpp"
#include "../../../tools/sfxgen/Echo.cpp"
#include "../../../tools/sfxgen/Envelope.cpp"
#include "../../../tools/sfxgen/Filter.cpp"
#include "../../../tools/sfxgen/Oscillator.cpp"
#include "../../../tools/sfxgen/Random.cpp"
#include "../../../tools/sfxgen/RecipeReader.cpp"
#include "../../../tools/sfxgen/Renderer.cpp"
#include "../../../tools/sfxgen/Reverb.cpp"
#include "../../../tools/sfxgen/WavFile.cpp"
