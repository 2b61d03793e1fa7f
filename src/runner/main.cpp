// Placeholder until the window lands.
#include <cstdio>

int main() {
    std::puts("The sleep diary window is not built yet.");
    return 1;
}
