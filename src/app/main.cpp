#include <cstdio>

int main() {
    std::puts("Dice Worlds");
    return 0;
}
