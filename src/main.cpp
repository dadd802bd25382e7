#include <cstdio>

int main() {
    std::puts("Lantrens: the game's window comes with its screens; for now, try lantrens-tool.");
    return 0;
}
