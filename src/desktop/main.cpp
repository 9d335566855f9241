// The tirvo program: everything lives in the library; this only hands over the arguments.
#include <iostream>

#include "desktop/DesktopMain.h"

int main(int argc, char** argv) {
  return tirvo::desktop::RunTirvo({argv + 1, argv + argc}, std::cout, std::cerr);
}
