#include <cstdio>

int main() {
    std::puts("pindrift " PINDRIFT_VERSION);
    return 0;
}
