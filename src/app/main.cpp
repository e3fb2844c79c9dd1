#include <cstdio>

int main() {
    std::puts("Zentrel: the game is not playable yet.");
    return 0;
}
