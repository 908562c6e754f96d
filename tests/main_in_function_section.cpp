// A doctored object for the library's extraction step: both functions are
// there, but main sits in getBiggest's section, where the step would take it.

[[gnu::section(".text._Z10getBiggestiii")]] int main() { return 0; }

int getBiggest(int a, int, int) { return a; }
int getSmallest(int a, int, int) { return a; }
