// A program that imports zlib1.dll, as Korvane.exe did when it was linked
// against MinGW's import library: the import check must refuse it.
#include <zlib.h>

#include <cstdio>

int main() {
  std::printf("%s\n", zlibVersion());
  return 0;
}
