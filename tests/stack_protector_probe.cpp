// A function with an array on its stack: any stack protector from
// -fstack-protector-strong up guards it with a canary.

void fill(char* buffer);

void guardedByStackProtector() {
  char buffer[64];
  fill(buffer);
}
