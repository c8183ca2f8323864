#include <cstdio>

int main() {
  std::puts("VENTARO");
  return 0;
}
