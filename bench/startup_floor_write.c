/* The least a run of the program can cost: the same two write calls and no
   language runtime beyond the C library's start-up. */
#include <unistd.h>

int main(void) {
  write(1, "21\n", 3);
  write(1, "2\n", 2);
  return 0;
}
