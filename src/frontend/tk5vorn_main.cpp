#include <cstdio>

int main() {
  std::fputs("tk5vorn: the terminal front end is not built yet\n", stderr);
  return 1;
}
