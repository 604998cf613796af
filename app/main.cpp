#include <cstdio>

int main() {
    std::puts("pileplate");
    return 0;
}
